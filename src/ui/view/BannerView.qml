import QtQuick
import Parlorix.Ui

// The capsule message that pops up over a casual game's table, glowing in its tint. While
// `shown` turns on or off it fades and scales from 0.7 about its centre.
Item {
    id: root
    property string text
    property string icon
    property color tint: UiKit.palette.gold
    property bool shown: true

    implicitWidth: row.implicitWidth + 36
    implicitHeight: row.implicitHeight + 18
    opacity: shown ? 1 : 0
    scale: shown ? 1 : 0.7
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

    Shadow {
        target: capsule
        cornerRadius: capsule.height / 2
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, root.tint.a * 0.5)
        blur: 12
    }
    CandyShape {
        id: capsule
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.92)
        strokeColor: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, root.tint.a * 0.8)
        strokeWidth: 2
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Symbol {
            visible: root.icon.length > 0
            name: root.icon
            size: 18
            bold: true
            color: root.tint
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "bannerText"
            text: root.text
            textFormat: Text.PlainText
            color: root.tint
            font.family: UiKit.rounded
            font.weight: Font.Black
            font.pixelSize: 17
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
