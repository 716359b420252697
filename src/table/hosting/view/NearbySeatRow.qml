import QtQuick
import Parlorix.Ui

// One seat of a lobby's list: a person or a computer player on a panel, or a dashed open seat.
Item {
    id: root
    property string symbol: "person.fill"
    property string name
    property string badge
    property bool open: false
    property string openNote
    property bool removable: false
    signal remove()

    implicitHeight: 46
    height: implicitHeight

    CandyPanel {
        anchors.fill: parent
        visible: !root.open
        tint: Qt.rgba(1, 1, 1, 0.1)
        radius: 12
    }
    CandyShape {
        anchors.fill: parent
        visible: root.open
        radius: 10
        strokeColor: Qt.rgba(1, 1, 1, 0.12)
        strokeWidth: 1
        dashPattern: [4, 3]
    }
    Symbol {
        id: icon
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        name: root.open ? "chair" : root.symbol
        size: 18
        color: root.open ? Qt.rgba(1, 1, 1, 0.4) : UiKit.palette.gold
    }
    Text {
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: tail.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.open ? UiKit.tr("Open seat") : root.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: root.open ? Qt.rgba(1, 1, 1, 0.5) : "white"
        font.family: UiKit.rounded
        font.weight: Font.Medium
        font.pixelSize: 16
    }
    Row {
        id: tail
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.open ? root.openNote : root.badge
            color: Qt.rgba(1, 1, 1, root.open ? 0.35 : 0.6)
            font.family: UiKit.rounded
            font.pixelSize: 12
        }
        Item {
            objectName: "removeGuest"
            visible: root.removable
            anchors.verticalCenter: parent.verticalCenter
            width: removeText.implicitWidth + 16
            height: removeText.implicitHeight + 8
            CandyShape {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(0.2, 0.05, 0.15, 0.3)
                strokeColor: UiKit.palette.coral
                strokeWidth: 1
            }
            Text {
                id: removeText
                anchors.centerIn: parent
                text: UiKit.tr("Remove")
                color: Qt.lighter(UiKit.palette.coral, 1.2)
                font.family: UiKit.rounded
                font.weight: Font.Bold
                font.pixelSize: 12
            }
            MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: root.remove() }
        }
    }
}
