import QtQuick
import Parlorix.Ui
import Parlorix.App

// Set up a 21 or Stay or Fold table, then play the computer now, wait for people nearby or
// watch. The sheet only reports the choice; its opener closes it and carries it out.
SetupSheetFrame {
    id: root
    property string family: "twentyOne"
    // "Wait for Players" needs the hosting screen.
    property bool canWait: true
    // The poker room also sets up Texas Hold'em tables, in a sheet of their own.
    property bool offersHoldem: false
    readonly property string kind: family === "twentyOne" ? "blackjack" : "stayFold"
    signal playNow(string kind)
    // The player picked Texas Hold'em: its own set-up sheet takes over.
    signal pickHoldem()
    signal waitForPlayers(string kind)
    signal watchComputers(string kind)

    title: UiKit.tr("Set up a table")
    line: UiKit.tr("Pick the game. Then play the computer right away, or wait for people to join. Empty seats are played by the computer, and people who arrive later can take one of those seats or just watch.")

    // The game, as a choice: the games this room sets up, the one being set up picked. With
    // a single game the picker still names it, so "Pick the game." points at something.
    CandyGroupBox {
        width: parent.width
        Column {
            width: parent.width
            spacing: 6
            Text {
                text: UiKit.tr("Game")
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 12
            }
            Segmented {
                objectName: "gamePicker"
                width: parent.width
                choices: root.family === "twentyOne"
                         ? [{value: "blackjack", label: UiKit.tr("21")}]
                         : [{value: "stayFold", label: UiKit.tr("Stay or Fold")}].concat(
                               root.offersHoldem ? [{value: "holdem", label: UiKit.tr("Texas Hold'em")}] : [])
                value: root.kind
                onPicked: function (v) { if (v === "holdem") root.pickHoldem() }
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: root.family === "twentyOne"
                      ? UiKit.tr("Get closer to 21 than the dealer. One star a round, Hit, Stand or Go big. A natural 21 pays 2 \u2605.")
                      : UiKit.tr("Four players, six hands, 15\u2605 each. Friends nearby take the seats; computer players fill the rest.")
                color: Qt.rgba(1, 1, 1, root.family === "twentyOne" ? 0.55 : 0.8)
                font.pixelSize: root.family === "twentyOne" ? 12 : 14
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
            onClicked: root.playNow(root.kind)
        }
        SetupButton {
            objectName: "waitForPlayers"
            visible: root.canWait
            headline: UiKit.tr("Wait for Players")
            line: UiKit.tr("Open the table to people nearby. Start when you like.")
            onClicked: root.waitForPlayers(root.kind)
        }
        SetupButton {
            objectName: "watchComputers"
            icon: "eye.fill"
            headline: UiKit.tr("Watch the Computers Play")
            line: UiKit.tr("Sit back. Pause, speed it up, or take a seat any time.")
            onClicked: root.watchComputers(root.kind)
        }
    }
}
