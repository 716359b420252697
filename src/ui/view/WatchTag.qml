import QtQuick
import Parlorix.Ui

// The small capsule that says the computers are playing.
Item {
    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 8

    CandyShape {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.45)
        strokeColor: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.4)
        strokeWidth: 1
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Symbol {
            name: "eye.fill"
            size: 11
            color: UiKit.palette.cream
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "watchTagText"
            text: UiKit.tr("Watching the computers").toUpperCase()
            textFormat: Text.PlainText
            color: UiKit.palette.cream
            font.family: UiKit.rounded
            font.weight: Font.Black
            font.pixelSize: 11
            font.letterSpacing: 0.8
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
