import QtQuick
import Parlorix.Ui

// An emote beside a seat: a white bubble with the emoji or phrase, its tail toward the seat.
Item {
    id: root
    property string text
    property bool phrase: false
    property real unit: 60
    property bool seatOnLeft: true

    readonly property real u: unit
    width: label.implicitWidth + (phrase ? 24 : 20)
    height: label.implicitHeight + (phrase ? 14 : 8)
    Accessible.role: Accessible.StaticText
    Accessible.name: UiKit.trf("Says %@", [root.text])

    Shadow {
        target: bubble
        cornerRadius: 0.22 * root.u
        color: Qt.rgba(0, 0, 0, 0.4)
        blur: 4
        dy: 2
    }
    Rectangle {
        // The tail: a diamond sticking out toward the seat.
        width: 0.16 * root.u
        height: width
        rotation: 45
        antialiasing: true
        color: "white"
        x: (root.seatOnLeft ? -0.06 * root.u : root.width + 0.06 * root.u) - width / 2
        y: (root.height - height) / 2
    }
    CandyShape {
        id: bubble
        anchors.fill: parent
        radius: 0.22 * root.u
        color: "white"
    }
    Text {
        id: label
        objectName: "emoteText"
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: Qt.rgba(0.12, 0.12, 0.14, 1)
        font.family: root.phrase ? UiKit.rounded : UiKit.emoji
        font.weight: root.phrase ? Font.Black : Font.Normal
        font.pixelSize: root.phrase ? Math.max(12, 0.2 * root.u) : Math.max(26, 0.46 * root.u)
    }
}
