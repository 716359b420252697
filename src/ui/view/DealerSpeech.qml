import QtQuick
import Parlorix.Ui

// The dealer's speech bubble, its tail on the right. The line is shown unchanged, on one line;
// the bubble grows with it. While `shown` turns on or off it grows out of its tail or shrinks
// back into it.
Item {
    id: root
    property string text
    property real unit: 60
    property bool shown: true
    readonly property real u: unit

    implicitWidth: line.implicitWidth + 22
    implicitHeight: line.implicitHeight + 10
    transformOrigin: Item.Right
    opacity: shown ? 1 : 0
    scale: shown ? 1 : 0.5
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
    Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutBack } }

    Shadow {
        target: bubble
        cornerRadius: 0.18 * root.u
        color: Qt.rgba(0, 0, 0, 0.4)
        blur: 4
        dy: 2
    }
    Rectangle {
        // The tail: a square turned 45 degrees, one corner sticking out on the right.
        width: 0.13 * root.u
        height: width
        rotation: 45
        color: UiKit.palette.cream
        x: root.width - width + 0.05 * root.u
        y: (root.height - height) / 2
        antialiasing: true
    }
    CandyShape {
        id: bubble
        anchors.fill: parent
        radius: 0.18 * root.u
        color: UiKit.palette.cream
    }
    Text {
        id: line
        objectName: "speechText"
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: Qt.rgba(0.12, 0.08, 0.08, 1)
        font.family: UiKit.rounded
        font.weight: Font.Black
        font.pixelSize: Math.max(11, 0.18 * root.u)
        wrapMode: Text.NoWrap
    }
}
