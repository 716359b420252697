import QtQuick
import QtQuick.Controls
import Parlorix.Ui

// The host's lobby before the start: the table's setup, who sits at it, the countdown and
// Start. Everything shown lives in the host model; the lobby keeps no state of its own.
Item {
    id: root
    property var model
    signal exit()

    Component.onCompleted: if (root.model) root.model.appear()

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }

    Flickable {
        id: flick
        objectName: "hostLobbyScroll"
        anchors.fill: parent
        contentHeight: column.height + 40
        clip: true
        ScrollIndicator.vertical: ScrollIndicator { active: true }

        Column {
            id: column
            width: Math.min(620, flick.width - 40)
            x: (flick.width - width) / 2
            y: 20
            spacing: 18

            NearbyPill {
                objectName: "cancelButton"
                text: UiKit.tr("Cancel")
                onClicked: root.exit()
            }
            GoldText {
                text: UiKit.tr("Host a Table")
                size: 32
            }
            Text {
                width: column.width
                text: root.model.intro
                wrapMode: Text.WordWrap
                color: Qt.rgba(1, 1, 1, 0.75)
                font.family: UiKit.rounded
                font.pixelSize: 15
            }

            CandyGroupBox {
                width: column.width
                Column {
                    width: column.width - 28
                    spacing: 12
                    NearbyField {
                        objectName: "nameField"
                        width: parent.width
                        label: UiKit.tr("Your name")
                        placeholder: UiKit.tr("Name")
                        text: root.model.playerName
                        onEdited: (t) => root.model.setPlayerName(t)
                    }
                    NearbyField {
                        objectName: "tableNameField"
                        width: parent.width
                        label: UiKit.tr("Table name")
                        placeholder: UiKit.tr("Table name")
                        text: root.model.tableName
                        onEdited: (t) => root.model.setTableName(t)
                    }
                    FormCaption {
                        text: UiKit.tr("Game")
                        NearbyChoices {
                            objectName: "gamePicker"
                            choices: [{ value: true, label: UiKit.tr("Sit & Go") },
                                      { value: false, label: UiKit.tr("Cash table") }]
                            value: root.model.tournament
                            onPicked: (v) => root.model.setTournament(v)
                        }
                    }
                    FormCaption {
                        visible: root.model.tournament
                        text: UiKit.tr("Pace")
                        NearbyChoices {
                            objectName: "pacePicker"
                            choices: root.model.structures
                            value: root.model.structure
                            onPicked: (v) => root.model.setStructure(v)
                        }
                        Text {
                            width: column.width - 28
                            text: root.model.structureBlurb
                            wrapMode: Text.WordWrap
                            color: Qt.rgba(1, 1, 1, 0.55)
                            font.family: UiKit.rounded
                            font.pixelSize: 12
                        }
                    }
                    FormCaption {
                        text: UiKit.tr("Seats")
                        Row {
                            spacing: 10
                            PrimaryButton {
                                objectName: "fewerSeats"
                                kind: "quiet"
                                icon: "minus"
                                minimumLabelHeight: 22
                                horizontalPadding: 10
                                opacity: root.model.seatCount > root.model.seatMinimum ? 1 : 0.4
                                onClicked: root.model.setSeats(root.model.seatCount - 1)
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 80
                                horizontalAlignment: Text.AlignHCenter
                                text: root.model.seatsTitle
                                color: "white"
                                font.family: UiKit.rounded
                                font.weight: Font.Bold
                                font.pixelSize: 16
                            }
                            PrimaryButton {
                                objectName: "moreSeats"
                                kind: "quiet"
                                icon: "plus"
                                minimumLabelHeight: 22
                                horizontalPadding: 10
                                opacity: root.model.seatCount < 9 ? 1 : 0.4
                                onClicked: root.model.setSeats(root.model.seatCount + 1)
                            }
                        }
                    }
                    FormCaption {
                        text: UiKit.tr("Start by itself after")
                        NearbyChoices {
                            objectName: "waitPicker"
                            spacing: 4
                            choices: root.model.waitChoices
                            value: root.model.waitMinutes
                            onPicked: (v) => root.model.setWaitMinutes(v)
                        }
                    }
                }
            }

            // Who sits at the table.
            Column {
                width: column.width
                spacing: 10
                Item {
                    width: parent.width
                    height: Math.max(headerText.implicitHeight, addBot.height)
                    Text {
                        id: headerText
                        objectName: "seatHeader"
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.right: botButtons.left
                        anchors.rightMargin: 8
                        text: root.model.header
                        elide: Text.ElideRight
                        color: "white"
                        font.family: UiKit.rounded
                        font.weight: Font.Bold
                        font.pixelSize: 17
                    }
                    Row {
                        id: botButtons
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        PrimaryButton {
                            id: addBot
                            objectName: "addBot"
                            kind: "quiet"
                            icon: "plus"
                            text: UiKit.tr("Add Bot")
                            fontSize: 13
                            horizontalPadding: 10
                            enabled: root.model.canAddBot
                            opacity: enabled ? 1 : 0.4
                            onClicked: root.model.addBot()
                        }
                        PrimaryButton {
                            objectName: "removeBot"
                            kind: "quiet"
                            icon: "minus"
                            text: UiKit.tr("Remove Bot")
                            fontSize: 13
                            horizontalPadding: 10
                            enabled: root.model.botCount > 0
                            opacity: enabled ? 1 : 0.4
                            onClicked: root.model.removeBot()
                        }
                    }
                }
                NearbySeatRow {
                    width: parent.width
                    name: root.model.hostName
                    badge: UiKit.tr("Host")
                }
                Repeater {
                    model: root.model.guests
                    delegate: NearbySeatRow {
                        width: column.width
                        name: modelData.name
                        badge: UiKit.tr("Joined")
                        removable: true
                        onRemove: root.model.removeGuest(modelData.id)
                    }
                }
                Repeater {
                    model: root.model.botCount
                    delegate: NearbySeatRow {
                        width: column.width
                        symbol: "cpu"
                        name: UiKit.tr("Bot")
                        badge: UiKit.tr("Bot")
                    }
                }
                Repeater {
                    model: root.model.openSeats
                    delegate: NearbySeatRow {
                        width: column.width
                        open: true
                        openNote: root.model.countdownRunning ? UiKit.tr("bot joins when the timer ends") : ""
                    }
                }
            }

            // The link's latest problem, as it reported it.
            Item {
                objectName: "warningLine"
                visible: root.model.warning !== ""
                width: column.width
                height: warningText.implicitHeight + 16
                CandyShape {
                    anchors.fill: parent
                    radius: 10
                    color: Qt.rgba(0.2, 0.05, 0.15, 0.35)
                }
                Symbol {
                    id: warningIcon
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    name: "exclamationmark.triangle.fill"
                    size: 15
                    color: UiKit.palette.coral
                }
                Text {
                    id: warningText
                    anchors.left: warningIcon.right
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.warning
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Qt.lighter(UiKit.palette.coral, 1.25)
                    font.family: UiKit.rounded
                    font.weight: Font.DemiBold
                    font.pixelSize: 15
                }
            }
            Text {
                objectName: "countdownLine"
                width: column.width
                text: root.model.countdownLine
                wrapMode: Text.WordWrap
                color: root.model.countdownRunning ? UiKit.palette.gold : Qt.rgba(1, 1, 1, 0.7)
                font.family: UiKit.rounded
                font.weight: root.model.countdownRunning ? Font.DemiBold : Font.Normal
                font.pixelSize: 15
            }
            PrimaryButton {
                objectName: "startButton"
                width: column.width
                kind: "gold"
                text: root.model.startTitle
                fontSize: 17
                minimumLabelHeight: 48
                onClicked: root.model.start()
            }
        }
    }
}
