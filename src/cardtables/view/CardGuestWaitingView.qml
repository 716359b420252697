import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.CardTables

// What a guest sees until the host starts the game: connecting, the host's lobby, or the
// reason the guest was turned away with the way back to the tables. leaveRequested() is the
// header's "Leave" (the caller leaves the lobby first); backRequested() is "Back to Tables".
Item {
    id: root
    property var st: ({})
    signal leaveRequested()
    signal backRequested()

    readonly property string kind: st.waiting === undefined ? "connecting" : st.waiting
    objectName: "cardGuestWaiting"

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            width: Math.min(620, flick.width) - 40
            x: (flick.width - width) / 2
            y: 20
            spacing: 18

            RowLayout {
                Layout.fillWidth: true
                CardPillButton {
                    objectName: "leaveButton"
                    text: UiKit.tr("Leave")
                    onClicked: root.leaveRequested()
                }
                Item { Layout.fillWidth: true }
            }

            // Turned away, or lost before the game.
            Text {
                objectName: "waitingReason"
                Layout.fillWidth: true
                visible: root.kind === "closed"
                text: root.st.reason === undefined ? "" : root.st.reason
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: UiKit.palette.coral
                font.family: UiKit.rounded
                font.weight: Font.DemiBold
                font.pixelSize: 20
            }
            PrimaryButton {
                objectName: "backToTables"
                Layout.fillWidth: true
                visible: root.kind === "closed"
                kind: "gold"
                text: UiKit.tr("Back to Tables")
                minimumLabelHeight: 44
                onClicked: root.backRequested()
            }

            // The host's lobby.
            GoldText {
                objectName: "lobbyTableName"
                Layout.maximumWidth: column.width
                visible: root.kind === "lobby"
                text: root.st.tableName === undefined ? "" : root.st.tableName
                size: 32
            }
            Text {
                visible: root.kind === "lobby"
                text: root.st.gameTitle === undefined ? "" : root.st.gameTitle
                textFormat: Text.PlainText
                color: UiKit.palette.gold
                font.family: UiKit.rounded
                font.weight: Font.Bold
                font.pixelSize: 18
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: root.kind === "lobby"
                spacing: 8
                Repeater {
                    model: root.kind === "lobby" && root.st.seats !== undefined ? root.st.seats : []
                    delegate: CandyPanel {
                        id: seatRow
                        required property var modelData
                        required property int index
                        objectName: "lobbySeat" + index
                        Layout.fillWidth: true
                        radius: 14
                        padding: 12
                        tint: Qt.rgba(1, 1, 1, 0.1)
                        implicitHeight: seatLine.implicitHeight + 24
                        RowLayout {
                            id: seatLine
                            width: parent.width
                            spacing: 12
                            Item {
                                Layout.preferredWidth: 30
                                Layout.preferredHeight: 30
                                Symbol {
                                    anchors.centerIn: parent
                                    name: seatRow.modelData.icon
                                    size: 20
                                    color: seatRow.modelData.open ? Qt.rgba(1, 1, 1, 0.4) : UiKit.palette.gold
                                }
                            }
                            Text {
                                objectName: "lobbySeatName" + seatRow.index
                                Layout.fillWidth: true
                                text: seatRow.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: seatRow.modelData.open ? Qt.rgba(1, 1, 1, 0.55) : "white"
                                font.family: UiKit.rounded
                                font.weight: Font.Bold
                                font.pixelSize: 17
                            }
                        }
                    }
                }
            }
            Row {
                visible: root.kind !== "closed"
                Layout.topMargin: root.kind === "lobby" ? 6 : 0
                spacing: 10
                CardSpinner { anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "waitingLine"
                    text: root.kind === "lobby" ? UiKit.tr("Waiting for the host to start…") : UiKit.tr("Connecting…")
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.family: UiKit.rounded
                    font.pixelSize: 15
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
