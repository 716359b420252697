import QtQuick

// A small white activity spinner: eight fading dots turning.
Item {
    id: root
    property real size: 18
    width: size
    height: size
    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
        running: root.visible
    }
    Repeater {
        model: 8
        delegate: Rectangle {
            required property int index
            width: root.size * 0.2
            height: width
            radius: width / 2
            color: "white"
            opacity: 0.25 + 0.75 * index / 7
            x: root.size / 2 + Math.cos(index * Math.PI / 4) * root.size * 0.4 - width / 2
            y: root.size / 2 + Math.sin(index * Math.PI / 4) * root.size * 0.4 - height / 2
        }
    }
}
