import QtQuick
import Parlorix.Ui

// The small pill in the header of the lobby screens ("Cancel", "Leave"): a chevron and a
// label on white at 10 %.
Item {
    id: root
    property string text
    signal clicked()

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 14
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: clicked()

    CandyShape {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, mouse.pressed ? 0.2 : 0.1)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Symbol {
            name: "chevron.left"
            size: 13
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: root.text
            textFormat: Text.PlainText
            color: "white"
            font.family: UiKit.rounded
            font.weight: Font.DemiBold
            font.pixelSize: 15
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
