import QtQuick
import Parlorix.Ui

// The small way-back pill of the nearby screens: a chevron and a word on white glass.
Item {
    id: root
    property string text
    signal clicked()

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 16
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onSpacePressed: clicked()

    CandyShape {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, mouse.pressed ? 0.2 : 0.1)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Symbol { name: "chevron.left"; size: 14; color: "white"; anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: root.text
            color: "white"
            font.family: UiKit.rounded
            font.weight: Font.DemiBold
            font.pixelSize: 15
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea { id: mouse; anchors.fill: parent; onClicked: root.clicked() }
}
