import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile
import Parlorix.App

// Set up a Hold'em table: a sit-and-go in one of its structures or a cash table, and the number
// of seats; then play the computers now, open the table to friends nearby and wait for them, or
// watch. The computers play at the level chosen in the settings.
SetupSheetFrame {
    id: root
    property string format: "sng"
    property string structure: "standard"
    property int seats: 6
    // "Wait for Players" needs the hosting screen (a nearby transport).
    property bool canWait: false
    readonly property var structureList: AppModel.structures()
    signal playNow(string format, string structure, int seats)
    signal waitForPlayers(string format, string structure, int seats)
    signal watchComputers(string format, string structure, int seats)

    title: UiKit.tr("Texas Hold'em")
    line: UiKit.tr("Pick the game and the table size. Computer players take every other seat.")

    CandyGroupBox {
        width: parent.width
        Column {
            width: parent.width
            spacing: 14
            Column {
                width: parent.width
                spacing: 6
                Text { text: UiKit.tr("Game"); color: Qt.rgba(1, 1, 1, 0.6); font.pixelSize: 12 }
                Segmented {
                    objectName: "formatPicker"
                    width: parent.width
                    choices: [{value: "sng", label: UiKit.tr("Sit & Go")}, {value: "cash", label: UiKit.tr("Cash Table")}]
                    value: root.format
                    onPicked: function (v) { root.format = v }
                }
            }
            Column {
                visible: root.format === "sng"
                width: parent.width
                spacing: 6
                Text { text: UiKit.tr("Blinds"); color: Qt.rgba(1, 1, 1, 0.6); font.pixelSize: 12 }
                Segmented {
                    objectName: "structurePicker"
                    width: parent.width
                    choices: root.structureList.map(function (s) { return {value: s.raw, label: s.title} })
                    value: root.structure
                    onPicked: function (v) { root.structure = v }
                }
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: {
                        for (let i = 0; i < root.structureList.length; ++i)
                            if (root.structureList[i].raw === root.structure) return root.structureList[i].blurb
                        return ""
                    }
                    color: Qt.rgba(1, 1, 1, 0.6)
                    font.pixelSize: 12
                }
            }
            Column {
                width: parent.width
                spacing: 6
                Text { text: UiKit.tr("Players"); color: Qt.rgba(1, 1, 1, 0.6); font.pixelSize: 12 }
                Segmented {
                    objectName: "seatPicker"
                    width: parent.width
                    choices: [2, 4, 6, 9].map(function (n) { return {value: n, label: String(n)} })
                    value: root.seats
                    onPicked: function (v) { root.seats = v }
                }
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: UiKit.trf("Opponents: %@. Change it in the settings.", [AppModel.difficultyTitle()])
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 12
            }
        }
    }
    Column {
        width: parent.width
        spacing: 10
        SetupButton {
            objectName: "playNow"
            kind: "gold"
            headline: UiKit.tr("Play the Computer Now")
            line: UiKit.tr("Start right away. Nobody else can see this table.")
            onClicked: root.playNow(root.format, root.structure, root.seats)
        }
        SetupButton {
            objectName: "waitForPlayers"
            visible: root.canWait
            headline: UiKit.tr("Wait for Players")
            line: UiKit.tr("Open the table to people nearby. Start when you like.")
            onClicked: root.waitForPlayers(root.format, root.structure, root.seats)
        }
        SetupButton {
            objectName: "watchComputers"
            icon: "eye.fill"
            headline: UiKit.tr("Watch the Computers Play")
            line: UiKit.tr("Sit back. Pause, speed it up, or see every card.")
            onClicked: root.watchComputers(root.format, root.structure, root.seats)
        }
    }
}
