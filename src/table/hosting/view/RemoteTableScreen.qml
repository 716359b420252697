import QtQuick
import QtQuick.Controls
import Parlorix.Ui
// QtQuick has a TableView of its own: the table screen is named through its module.
import Parlorix.Table as Poker

// A guest's running table, with a card in front of it once the table has ended for the guest:
// closed by the host, or the connection lost (while the table is searched for, or not).
Item {
    id: root
    objectName: "remoteTableScreen"
    property var model
    property Component helpSheet: null
    property Component historySheet: null
    property string feltStyle: "jade"

    Poker.TableView {
        anchors.fill: parent
        model: root.model.table
        focus: true
        feltStyle: root.feltStyle
        helpSheet: root.helpSheet
        historySheet: root.historySheet
        onExit: root.model.exit()
    }

    Rectangle {
        anchors.fill: parent
        visible: card.visible
        color: Qt.rgba(0, 0, 0, 0.35)
        MouseArea { anchors.fill: parent }
    }
    CandyPanel {
        id: card
        objectName: "endedCard"
        visible: root.model.endedReason !== ""
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        height: content.implicitHeight + 56
        tint: Qt.rgba(1, 0.89, 0.48, 0.5)
        radius: 16

        readonly property bool searching: root.model.connectionLost && root.model.reconnecting

        Column {
            id: content
            x: 28
            y: 28
            width: card.width - 56
            spacing: 14
            BusyIndicator {
                visible: card.searching
                running: visible
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 32
                palette.dark: "white"
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: card.searching ? UiKit.tr("The connection was lost. Looking for the table…")
                                     : root.model.endedReason
                textFormat: Text.PlainText
                color: "white"
                font.family: UiKit.rounded
                font.weight: Font.DemiBold
                font.pixelSize: 20
            }
            Text {
                visible: card.searching
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: UiKit.tr("A computer player keeps your seat for a while. You are put back in it when the table is found.")
                color: Qt.rgba(1, 1, 1, 0.75)
                font.family: UiKit.rounded
                font.pixelSize: 13
            }
            Text {
                visible: root.model.connectionLost && !root.model.reconnecting && root.model.canReconnect
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: UiKit.tr("If the game is still going, a bot is playing your seat. Find the table again and tap Rejoin to take it back.")
                color: Qt.rgba(1, 1, 1, 0.75)
                font.family: UiKit.rounded
                font.pixelSize: 13
            }
            PrimaryButton {
                visible: root.model.connectionLost && !root.model.reconnecting && root.model.canReconnect
                anchors.horizontalCenter: parent.horizontalCenter
                kind: "gold"
                text: UiKit.tr("Find the table again")
                minimumLabelWidth: 200
                minimumLabelHeight: 44
                onClicked: root.model.reconnect()
            }
            PrimaryButton {
                anchors.horizontalCenter: parent.horizontalCenter
                kind: "gold"
                text: UiKit.tr("Back to Menu")
                minimumLabelWidth: 200
                minimumLabelHeight: 44
                onClicked: root.model.exit()
            }
        }
    }
}
