import QtQuick

// A white progress spinner: eight dots fading round.
Item {
    id: root
    property real size: 36
    implicitWidth: size
    implicitHeight: size
    property int step: 0

    Timer {
        interval: 100
        running: root.visible
        repeat: true
        onTriggered: root.step = (root.step + 1) % 8
    }
    Repeater {
        model: 8
        Rectangle {
            required property int index
            readonly property real angle: index * Math.PI / 4
            width: root.size * 0.2
            height: width
            radius: width / 2
            color: "white"
            opacity: 0.25 + 0.75 * (((index - root.step + 8) % 8) / 7)
            x: root.size / 2 + Math.cos(angle) * root.size * 0.38 - width / 2
            y: root.size / 2 + Math.sin(angle) * root.size * 0.38 - height / 2
        }
    }
}
