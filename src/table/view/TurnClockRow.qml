import QtQuick
import Parlorix.Ui

// The turn clock ("25s", then "Auto-check in 9s" in coral) and the time-bank button.
Row {
    id: root
    property var clock: ({})
    property var view: ({})
    signal useTimeBank()

    spacing: 8
    // The clock runs from the turn's own picture; it shows once the table shows the turn (a turn
    // that came after a card still face down waits for it).
    visible: root.clock.text !== undefined && root.view.myTurn !== false

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        readonly property color tint: root.clock.urgent ? UiKit.palette.coral : UiKit.palette.gold
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "clock"
            size: 12
            bold: true
            color: parent.tint
        }
        NumberText {
            objectName: "turnClock"
            anchors.verticalCenter: parent.verticalCenter
            text: root.clock.text || ""
            pixelSize: 12
            weight: Font.Bold
            color: parent.tint
        }
    }
    Item {
        objectName: "timeBankButton"
        visible: root.view.timeBank !== undefined
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: bankRow.implicitWidth + 16
        implicitHeight: bankRow.implicitHeight + 8
        Accessible.role: Accessible.Button
        Accessible.name: root.view.timeBankSpoken || ""
        CandyShape {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(1, 0.89, 0.48, 0.16)
        }
        CandyShape {
            anchors.fill: parent
            radius: height / 2
            ring: 1
            color: Qt.rgba(1, 0.89, 0.48, 0.6)
        }
        Row {
            id: bankRow
            anchors.centerIn: parent
            spacing: 4
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "plus.circle.fill"
                size: 11
                color: UiKit.palette.cream
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.view.timeBank || ""
                textFormat: Text.PlainText
                color: UiKit.palette.cream
                font.family: UiKit.rounded
                font.weight: Font.Bold
                font.pixelSize: 11
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.useTimeBank()
        }
    }
}
