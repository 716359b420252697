import QtQuick
import Parlorix.Ui

// Rings and sparks over the avatar of a seat that went all in. Made anew for each all-in (the
// caller keys it on the session's count), so every burst plays from its start.
Item {
    id: root
    property int count: 0
    property bool go: false

    width: 90
    height: 90
    enabled: false
    Component.onCompleted: go = true

    Repeater {
        model: 2
        delegate: Rectangle {
            required property int index
            anchors.centerIn: parent
            width: 44
            height: 44
            radius: 22
            color: "transparent"
            border.color: UiKit.palette.gold
            border.width: 3 - index
            scale: root.go ? 1.5 + 0.3 * index : 0.4
            opacity: root.go ? 0 : 0.95
            Behavior on scale { SequentialAnimation { PauseAnimation { duration: 150 * index } NumberAnimation { duration: 900; easing.type: Easing.OutQuad } } }
            Behavior on opacity { SequentialAnimation { PauseAnimation { duration: 150 * index } NumberAnimation { duration: 900; easing.type: Easing.OutQuad } } }
        }
    }
    Repeater {
        model: 6
        delegate: Item {
            required property int index
            anchors.centerIn: parent
            width: 1
            height: 1
            rotation: index * 60
            Symbol {
                name: index % 2 === 0 ? "star.fill" : "sparkle"
                size: 11
                color: index % 2 === 0 ? UiKit.palette.gold : "white"
                x: -width / 2
                y: -height / 2 - (root.go ? 44 : 8)
                opacity: root.go ? 0 : 1
                Behavior on y { NumberAnimation { duration: 800; easing.type: Easing.OutQuad } }
                Behavior on opacity { NumberAnimation { duration: 800; easing.type: Easing.OutQuad } }
            }
        }
    }
}
