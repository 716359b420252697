import QtQuick
import Parlorix.Ui

// A small capsule with an optional symbol and a value, in a tint.
Item {
    id: root
    property string text
    property string icon
    property color tint: UiKit.palette.gold
    property real maxTextWidth: 160

    implicitWidth: row.implicitWidth + 18
    implicitHeight: row.implicitHeight + 8

    CandyShape {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.5)
        strokeColor: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, root.tint.a * 0.4)
        strokeWidth: 1
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: root.icon.length > 0 ? 4 : 0
        Symbol {
            visible: root.icon.length > 0
            width: visible ? implicitWidth : 0
            name: root.icon
            size: 10
            bold: true
            color: root.tint
            anchors.verticalCenter: parent.verticalCenter
        }
        NumberText {
            objectName: "pillText"
            text: root.text
            pixelSize: 11
            weight: Font.Bold
            color: root.tint
            maxWidth: root.maxTextWidth
            minimumScale: 0.7
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
