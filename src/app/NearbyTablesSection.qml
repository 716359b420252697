import QtQuick
import Parlorix.Ui
import Parlorix.App

// The "Tables nearby" block of a room: a search button, the search in progress, the tables of
// this room found on the local network with their join and watch buttons, and what went wrong.
// Shown only where the program can play nearby.
Column {
    id: root
    property string room: "pokerRoom"
    // Test pictures set the model's state through the transport; the program leaves it alone.
    readonly property alias model: sectionModel
    readonly property color accent: room === "twentyOne" ? Qt.rgba(1, 0.89, 0.48, 1)
                                  : room === "solitaire" ? Qt.rgba(1, 0.725, 0.639, 1)
                                  : Qt.rgba(0.561, 0.89, 0.784, 1)
    readonly property color coral: Qt.rgba(0.94, 0.4, 0.36, 1)
    signal joined()

    objectName: "nearbyTablesSection"
    visible: sectionModel.available && room !== "solitaire"
    spacing: 10

    NearbySectionModel {
        id: sectionModel
        room: root.room
        onJoined: root.joined()
    }
    // Leaving the room ends the search.
    Component.onDestruction: sectionModel.stopSearch()

    // Header
    Row {
        width: parent.width
        spacing: 8
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "dot.radiowaves.left.and.right"
            size: 16
            bold: true
            color: root.accent
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24
            spacing: 1
            GradientText {
                text: UiKit.tr("Tables nearby")
                pixelSize: 18
                weight: Font.Black
                alignment: Text.AlignLeft
                singleLine: true
            }
            Text {
                width: parent.width
                text: UiKit.tr("Same network as the host. Join, sit in for a computer player, or watch.")
                wrapMode: Text.WordWrap
                color: Qt.rgba(1, 1, 1, 0.55)
                font.weight: Font.Medium
                font.pixelSize: 12
            }
        }
    }

    // The discovery service could not be reached: say so, and let the player try again once
    // it runs.
    CandyPanel {
        objectName: "nearbyError"
        visible: sectionModel.error !== ""
        width: parent.width
        height: errorText.implicitHeight + 24
        tint: root.coral
        radius: 14
        Symbol {
            x: 12
            y: 12
            name: "exclamationmark.triangle.fill"
            size: 16
            color: root.coral
        }
        Text {
            id: errorText
            x: 38
            y: 12
            width: parent.width - 50
            text: sectionModel.error
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Qt.rgba(1, 0.78, 0.74, 1)
            font.weight: Font.DemiBold
            font.pixelSize: 13
        }
    }

    // The tables of this room
    Repeater {
        model: sectionModel.error === "" ? sectionModel.tables : []
        delegate: CandyPanel {
            id: rowPanel
            objectName: "nearbyTable"
            required property var modelData
            width: root.width
            height: Math.max(rowBody.implicitHeight + 24, 62)
            tint: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.35)
            radius: 14
            Item {
                id: rowBody
                x: 12
                y: 12
                width: rowPanel.width - 24
                height: rowPanel.height - 24
                implicitHeight: Math.max(texts.implicitHeight, actions.implicitHeight)
                Item {
                    id: iconFrame
                    width: 30
                    height: parent.height
                    Symbol {
                        anchors.centerIn: parent
                        name: rowPanel.modelData.symbol
                        size: 20
                        bold: true
                        color: Qt.rgba(1, 0.89, 0.48, 1)
                    }
                }
                Column {
                    id: texts
                    anchors.verticalCenter: parent.verticalCenter
                    x: iconFrame.width + 12
                    width: actions.x - x - 12
                    spacing: 2
                    Text {
                        objectName: "nearbyTableName"
                        width: parent.width
                        text: rowPanel.modelData.tableName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: "white"
                        font.family: UiKit.rounded
                        font.weight: Font.Black
                        font.pixelSize: 15
                    }
                    Text {
                        width: parent.width
                        text: rowPanel.modelData.summary
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: Qt.rgba(1, 1, 1, 0.65)
                        font.weight: Font.Medium
                        font.pixelSize: 12
                    }
                }
                Column {
                    id: actions
                    anchors.verticalCenter: parent.verticalCenter
                    x: parent.width - width
                    spacing: 6
                    // Join and Watch stand one above the other at one width.
                    readonly property real buttonWidth: Math.max(70, joinButton.implicitWidth, watchButton.implicitWidth)
                    // A table of another version: the note instead of any button.
                    Column {
                        visible: !rowPanel.modelData.versionOk
                        width: Math.min(150, Math.max(noteTitle.implicitWidth, noteText.implicitWidth))
                        spacing: 2
                        Row {
                            id: noteTitle
                            anchors.right: parent.right
                            spacing: 4
                            Symbol {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "exclamationmark.triangle.fill"
                                size: 12
                                color: root.coral
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: UiKit.tr("Different version")
                                color: root.coral
                                font.weight: Font.Bold
                                font.pixelSize: 12
                            }
                        }
                        Text {
                            id: noteText
                            width: Math.min(150, implicitWidth)
                            anchors.right: parent.right
                            text: UiKit.tr("Update Parlorix on both computers.")
                            wrapMode: Text.WordWrap
                            horizontalAlignment: Text.AlignRight
                            color: Qt.rgba(1, 1, 1, 0.65)
                            font.weight: Font.Medium
                            font.pixelSize: 11
                        }
                    }
                    PrimaryButton {
                        id: joinButton
                        objectName: "nearbyJoinButton"
                        visible: rowPanel.modelData.showJoin && sectionModel.canJoin
                        width: actions.buttonWidth
                        kind: "gold"
                        text: rowPanel.modelData.joinTitle
                        fontSize: 13
                        fontWeight: Font.Bold
                        minimumLabelHeight: 18
                        onClicked: sectionModel.join(rowPanel.modelData.id, false)
                    }
                    PrimaryButton {
                        id: watchButton
                        objectName: "nearbyWatchButton"
                        visible: rowPanel.modelData.showWatch && sectionModel.canJoin
                        width: actions.buttonWidth
                        kind: "quiet"
                        icon: "eye.fill"
                        text: UiKit.tr("Watch")
                        fontSize: 13
                        fontWeight: Font.Bold
                        minimumLabelHeight: 18
                        onClicked: sectionModel.join(rowPanel.modelData.id, true)
                    }
                }
            }
        }
    }

    // Searching, nothing found yet
    Row {
        objectName: "nearbySearching"
        visible: sectionModel.error === "" && sectionModel.tables.length === 0 && sectionModel.searching
        width: parent.width
        height: 42
        spacing: 10
        // A small white spinner: eight dots fading round a circle.
        Item {
            id: spinner
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            Repeater {
                model: 8
                Rectangle {
                    required property int index
                    width: 4
                    height: 4
                    radius: 2
                    color: "white"
                    opacity: 0.2 + 0.8 * index / 7
                    x: spinner.width / 2 - 2 + 8 * Math.cos(index * Math.PI / 4)
                    y: spinner.height / 2 - 2 + 8 * Math.sin(index * Math.PI / 4)
                }
            }
            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                running: spinner.visible
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 22 - stopButton.width - 20
            text: UiKit.tr("Looking for tables…")
            color: Qt.rgba(1, 1, 1, 0.65)
            font.weight: Font.Medium
            font.pixelSize: 13
        }
        PrimaryButton {
            id: stopButton
            objectName: "nearbyStopButton"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(60, implicitWidth)
            kind: "quiet"
            text: UiKit.tr("Stop")
            fontSize: 13
            fontWeight: Font.Bold
            minimumLabelHeight: 18
            onClicked: sectionModel.stopSearch()
        }
    }

    // Idle (or the search could not start): the search button, after the reason it ended.
    Column {
        visible: sectionModel.error !== "" || (sectionModel.tables.length === 0 && !sectionModel.searching)
        width: parent.width
        spacing: 10
        Text {
            objectName: "nearbyTimedOut"
            visible: sectionModel.timedOut && sectionModel.error === ""
            width: parent.width
            text: UiKit.tr("No tables found nearby. Make sure the host has set one up and that both computers are on the same network.")
            wrapMode: Text.WordWrap
            color: Qt.rgba(1, 1, 1, 0.65)
            font.weight: Font.Medium
            font.pixelSize: 13
        }
        PrimaryButton {
            objectName: "nearbySearchButton"
            width: parent.width
            kind: "quiet"
            icon: "magnifyingglass"
            text: sectionModel.timedOut || sectionModel.error !== "" ? UiKit.tr("Search again")
                                                                    : UiKit.tr("Look for tables nearby")
            fontSize: 14
            fontWeight: Font.Bold
            minimumLabelHeight: 32
            onClicked: sectionModel.startSearch()
        }
    }
}
