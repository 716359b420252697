import QtQuick
import QtQuick.Controls
import Parlorix.Ui

// A poker guest's screen: the waiting room until the host starts (connecting, the host's
// lobby and countdown, or why it ended), then the remote table. The model reports a lost
// connection to its owner by itself.
Item {
    id: root
    objectName: "guestLobbyScreen"
    property var model
    property Component helpSheet: null
    property Component historySheet: null
    property string feltStyle: "jade"

    Loader {
        anchors.fill: parent
        active: root.model.phase === "table" && root.model.table !== null
        focus: true
        sourceComponent: RemoteTableScreen {
            model: root.model
            helpSheet: root.helpSheet
            historySheet: root.historySheet
            feltStyle: root.feltStyle
        }
    }

    Item {
        anchors.fill: parent
        visible: root.model.phase !== "table"

        Backdrop {
            anchors.fill: parent
            topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
            bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
        }
        Flickable {
            id: flick
            anchors.fill: parent
            contentHeight: column.height + 40
            clip: true
            ScrollIndicator.vertical: ScrollIndicator {}

            Column {
                id: column
                width: Math.min(620, flick.width - 40)
                x: (flick.width - width) / 2
                y: 20
                spacing: 18

                NearbyPill {
                    objectName: "leaveButton"
                    text: UiKit.tr("Leave")
                    onClicked: root.model.back()
                }

                // Why the stay ended.
                Column {
                    visible: root.model.phase === "closed"
                    width: column.width
                    spacing: 18
                    Text {
                        objectName: "closedReason"
                        width: parent.width
                        text: root.model.closedReason
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: UiKit.palette.coral
                        font.family: UiKit.rounded
                        font.weight: Font.DemiBold
                        font.pixelSize: 20
                    }
                    PrimaryButton {
                        width: parent.width
                        kind: "gold"
                        text: UiKit.tr("Back to Tables")
                        minimumLabelHeight: 44
                        onClicked: root.model.back()
                    }
                }

                // The host's lobby.
                Column {
                    visible: root.model.phase === "lobby"
                    width: column.width
                    spacing: 18
                    // A long table name shrinks to the column rather than run off it.
                    TextMetrics {
                        id: titleWidth
                        font.family: UiKit.rounded
                        font.weight: Font.Black
                        font.pixelSize: 32
                        text: root.model.tableName
                    }
                    GoldText {
                        text: root.model.tableName
                        size: Math.max(18, Math.min(32, 32 * (column.width - 12) / Math.max(1, titleWidth.width)))
                    }
                    Text {
                        width: parent.width
                        text: root.model.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: Qt.rgba(1, 1, 1, 0.75)
                        font.family: UiKit.rounded
                        font.pixelSize: 15
                    }
                    Column {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: root.model.players
                            delegate: NearbySeatRow {
                                width: column.width
                                symbol: modelData.symbol
                                name: modelData.name
                                badge: modelData.tag
                            }
                        }
                    }
                    Text {
                        objectName: "guestCountdown"
                        width: parent.width
                        text: root.model.countdownLine
                        wrapMode: Text.WordWrap
                        color: root.model.countdownRunning ? UiKit.palette.gold : Qt.rgba(1, 1, 1, 0.7)
                        font.family: UiKit.rounded
                        font.weight: root.model.countdownRunning ? Font.DemiBold : Font.Normal
                        font.pixelSize: 15
                    }
                }

                // Not answered yet.
                Row {
                    visible: root.model.phase === "connecting"
                    spacing: 10
                    BusyIndicator {
                        width: 22
                        height: 22
                        running: parent.visible
                        palette.dark: "white"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.waitingText
                        color: Qt.rgba(1, 1, 1, 0.7)
                        font.family: UiKit.rounded
                        font.pixelSize: 15
                    }
                }
            }
        }
    }
}
