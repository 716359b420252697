import QtQuick
import Parlorix.Ui
// QtQuick has a TableView of its own: the table screen is named through its module.
import Parlorix.Table as Poker

// The screen of a Hold'em table this computer hosts: the lobby until the game runs, then the
// table itself. "Cancel" in the lobby and leaving the table both end hosting through exit().
// When the host's own link fails at the running table (the online service connection), a card
// says so with the sentence Settings shows; the host may play on with computer players.
Item {
    id: root
    objectName: "hostScreen"
    property var model
    property Component helpSheet: null
    property Component historySheet: null
    property string feltStyle: "jade"
    signal exit()

    readonly property bool running: root.model !== null && root.model.table !== null
    // The link problem the host has already read and chosen to play on after.
    property string dismissedWarning: ""

    Loader {
        anchors.fill: parent
        active: !root.running
        sourceComponent: HostLobbyView {
            model: root.model
            onExit: root.exit()
        }
    }
    Loader {
        anchors.fill: parent
        active: root.running
        focus: true
        sourceComponent: Poker.TableView {
            model: root.model.table
            focus: true
            feltStyle: root.feltStyle
            helpSheet: root.helpSheet
            historySheet: root.historySheet
            onExit: root.exit()
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: lostCard.visible
        color: Qt.rgba(0, 0, 0, 0.35)
        MouseArea { anchors.fill: parent }
    }
    CandyPanel {
        id: lostCard
        objectName: "linkLostCard"
        visible: root.running && root.model.warning !== "" && root.model.warning !== root.dismissedWarning
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        height: lostContent.implicitHeight + 56
        tint: Qt.rgba(1, 0.89, 0.48, 0.5)
        radius: 16

        Column {
            id: lostContent
            x: 28
            y: 28
            width: lostCard.width - 56
            spacing: 14
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.model ? root.model.warning : ""
                textFormat: Text.PlainText
                color: "white"
                font.family: UiKit.rounded
                font.weight: Font.DemiBold
                font.pixelSize: 20
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: UiKit.tr("Your friends can no longer reach this table. Computer players play their seats.")
                color: Qt.rgba(1, 1, 1, 0.75)
                font.family: UiKit.rounded
                font.pixelSize: 13
            }
            PrimaryButton {
                objectName: "keepPlayingButton"
                anchors.horizontalCenter: parent.horizontalCenter
                kind: "gold"
                text: UiKit.tr("Keep Playing")
                minimumLabelWidth: 200
                minimumLabelHeight: 44
                onClicked: root.dismissedWarning = root.model.warning
            }
            PrimaryButton {
                anchors.horizontalCenter: parent.horizontalCenter
                kind: "gold"
                text: UiKit.tr("Back to Menu")
                minimumLabelWidth: 200
                minimumLabelHeight: 44
                onClicked: root.exit()
            }
        }
    }
}
