import QtQuick
import QtQuick.Controls
import Parlorix.Ui

// The tables found nearby: the player's name, and one row per table with what it is and the
// buttons it offers (join, sit in or rejoin, watch), or the note of another version.
Item {
    id: root
    property var model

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
                objectName: "backButton"
                text: UiKit.tr("Back")
                onClicked: root.model.exit()
            }
            GoldText {
                text: UiKit.tr("Join a Table")
                size: 32
            }
            Text {
                width: column.width
                text: UiKit.tr("Open tables nearby show up here. Both computers must be on the same network, and the system's discovery service (avahi-daemon) must be running.")
                wrapMode: Text.WordWrap
                color: Qt.rgba(1, 1, 1, 0.75)
                font.family: UiKit.rounded
                font.pixelSize: 15
            }
            NearbyField {
                objectName: "nameField"
                width: column.width
                label: UiKit.tr("Your name")
                placeholder: UiKit.tr("Name")
                text: root.model.playerName
                onEdited: (t) => root.model.setPlayerName(t)
            }
            Text {
                objectName: "browserError"
                visible: root.model.error !== ""
                width: column.width
                text: root.model.error
                wrapMode: Text.WordWrap
                color: UiKit.palette.coral
                font.family: UiKit.rounded
                font.pixelSize: 15
            }
            Row {
                visible: root.model.tables.length === 0
                topPadding: 24
                bottomPadding: 24
                spacing: 10
                BusyIndicator {
                    width: 22
                    height: 22
                    running: parent.visible
                    palette.dark: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: UiKit.tr("Looking for tables…")
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.family: UiKit.rounded
                    font.pixelSize: 15
                }
            }
            Repeater {
                model: root.model.tables
                delegate: Item {
                    width: column.width
                    height: Math.max(texts.implicitHeight, buttons.implicitHeight) + 28

                    CandyPanel {
                        anchors.fill: parent
                        tint: Qt.rgba(1, 0.89, 0.48, 0.25)
                        radius: 14
                    }
                    Symbol {
                        id: icon
                        x: 14
                        width: 36
                        anchors.verticalCenter: parent.verticalCenter
                        name: modelData.symbol
                        size: 24
                        color: UiKit.palette.gold
                    }
                    Column {
                        id: texts
                        anchors.left: icon.right
                        anchors.leftMargin: 14
                        anchors.right: buttons.left
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            width: parent.width
                            text: modelData.tableName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: "white"
                            font.family: UiKit.rounded
                            font.weight: Font.Bold
                            font.pixelSize: 17
                        }
                        Text {
                            width: parent.width
                            text: modelData.summary
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: Qt.rgba(1, 1, 1, 0.7)
                            font.family: UiKit.rounded
                            font.pixelSize: 13
                        }
                    }
                    Column {
                        id: buttons
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        DifferentVersionNote {
                            visible: modelData.otherVersion
                        }
                        Item {
                            objectName: "joinButton"
                            visible: modelData.canJoin
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.max(86, joinLabel.implicitWidth + 24)
                            height: joinLabel.implicitHeight + 12
                            CandyShape { anchors.fill: parent; radius: height / 2; color: UiKit.palette.green }
                            Text {
                                id: joinLabel
                                anchors.centerIn: parent
                                text: modelData.actionTitle
                                color: "black"
                                font.family: UiKit.rounded
                                font.weight: Font.DemiBold
                                font.pixelSize: 14
                            }
                            MouseArea { anchors.fill: parent; onClicked: root.model.join(modelData.id, false) }
                        }
                        Item {
                            objectName: "watchButton"
                            visible: modelData.canWatch
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.max(86, watchRow.implicitWidth + 24)
                            height: watchRow.implicitHeight + 12
                            CandyShape {
                                anchors.fill: parent
                                radius: height / 2
                                strokeColor: Qt.rgba(1, 1, 1, 0.5)
                                strokeWidth: 1
                            }
                            Row {
                                id: watchRow
                                anchors.centerIn: parent
                                spacing: 4
                                Symbol { name: "eye.fill"; size: 13; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                                Text {
                                    text: UiKit.tr("Watch")
                                    color: "white"
                                    font.family: UiKit.rounded
                                    font.weight: Font.DemiBold
                                    font.pixelSize: 14
                                }
                            }
                            MouseArea { anchors.fill: parent; onClicked: root.model.join(modelData.id, true) }
                        }
                    }
                }
            }
        }
    }
}
