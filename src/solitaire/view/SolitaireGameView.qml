import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Solitaire

// The one screen on which Klondike, FreeCell and Spider are played and watched: top bar and
// pills, the board, the toolbar, the watch bar; over them the win overlay, the help sheet, the
// leave confirmation and the new-game panel. Everything it shows comes from `game`; it decides
// nothing about the rules. exitRequested() asks the app to leave the screen.
Item {
    id: root
    property SolitaireGameModel game
    signal exitRequested()

    property bool showHelp: false
    property bool confirmExit: false
    property bool showNew: false
    // False makes every change of the board instant (tests and scripted drags).
    property bool animationsEnabled: true

    readonly property var st: game ? game.state : ({})
    readonly property bool watching: st.watching === true
    readonly property bool recording: st.recording === true

    objectName: "solitaireScreen"
    Component.onCompleted: if (game) game.start()
    Component.onDestruction: if (game) game.stop()

    function leave() {
        if (st.leaveAsks === true) {
            confirmExit = true
            leaveDialog.isPresented = true
        }
        else
            exitRequested()
    }

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }

    GameFrame {
        id: frame
        anchors.fill: parent
        maxWidth: 760
        game: ColumnLayout {
            id: column
            spacing: 0

            GameTopBar {
                objectName: "topBar"
                Layout.fillWidth: true
                visible: !root.recording
                title: root.st.title === undefined ? "" : root.st.title
                subtitle: root.st.subtitle === undefined ? "" : root.st.subtitle
                onLeave: root.leave()
                onHelp: root.showHelp = true
            }
            Row {
                objectName: "statusRow"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                visible: !root.recording
                spacing: 8
                InfoPill {
                    objectName: "scorePill"
                    visible: root.st.showsScore === true
                    text: root.st.scoreText === undefined ? "" : root.st.scoreText
                    icon: "star.fill"
                    tint: Qt.rgba(1, 0.96, 0.75, 1)
                }
                InfoPill {
                    objectName: "movesPill"
                    text: root.st.movesText === undefined ? "" : root.st.movesText
                    icon: "arrow.left.arrow.right"
                    tint: "white"
                }
                InfoPill {
                    objectName: "clockPill"
                    text: root.st.clockText === undefined ? "" : root.st.clockText
                    icon: "clock.fill"
                    tint: "white"
                }
            }
            Item {
                visible: root.recording
                Layout.fillHeight: true
            }
            SolitaireBoard {
                id: board
                game: root.game
                animationsEnabled: root.animationsEnabled
                Layout.fillWidth: true
                Layout.fillHeight: !root.recording
                Layout.minimumHeight: 380
                Layout.maximumHeight: root.recording ? 1.35 * column.width : Number.POSITIVE_INFINITY
                Layout.preferredHeight: root.recording ? 1.35 * column.width : -1
                Layout.leftMargin: 6
                Layout.rightMargin: 6

                StatusLine {
                    objectName: "noticeLine"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 4
                    z: 20000
                    // A sheet or dialog over the board hides it: its bright capsule would
                    // otherwise show through their veil.
                    visible: !root.recording && text.length > 0 && !root.showNew && !root.showHelp && !root.confirmExit
                    text: root.st.notice === undefined ? "" : root.st.notice
                    warning: false
                    maxWidth: Math.min(400, parent.width - 12)
                }
            }
            Item {
                visible: root.recording
                Layout.fillHeight: true
            }
            RowLayout {
                objectName: "toolbar"
                visible: !root.recording
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 6
                Layout.bottomMargin: 10
                spacing: 10
                PrimaryButton {
                    objectName: "undoButton"
                    visible: !root.watching
                    kind: "quiet"
                    text: UiKit.tr("Undo")
                    icon: "arrow.uturn.backward"
                    enabled: root.st.canUndo === true
                    opacity: enabled ? 1 : 0.45
                    horizontalPadding: 6
                    fontSize: parent.width < 520 ? 13 : 15
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 42
                    onClicked: root.game.undo()
                }
                PrimaryButton {
                    objectName: "hintButton"
                    visible: !root.watching
                    kind: "quiet"
                    text: UiKit.tr("Hint")
                    icon: "lightbulb.fill"
                    enabled: root.st.hinting !== true && root.st.won !== true
                    horizontalPadding: 6
                    fontSize: parent.width < 520 ? 13 : 15
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 42
                    onClicked: root.game.askHint()
                }
                PrimaryButton {
                    objectName: "watchButton"
                    visible: !root.watching
                    kind: "quiet"
                    text: UiKit.tr("Watch")
                    icon: "eye.fill"
                    enabled: root.st.won !== true
                    horizontalPadding: 6
                    fontSize: parent.width < 520 ? 13 : 15
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 42
                    onClicked: root.game.watchThisDeal()
                }
                PrimaryButton {
                    objectName: "newGameButton"
                    kind: "gold"
                    text: UiKit.tr("New Game")
                    icon: "plus"
                    horizontalPadding: 6
                    fontSize: parent.width < 520 ? 13 : 15
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 42
                    onClicked: root.showNew = true
                }
            }
            WatchInset {
                objectName: "watchInset"
                visible: shown && !root.recording
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.bottomMargin: 8
                watch: root.game ? root.game.watch : null
                cleanAction: function () { root.game.setClean(true) }
                takeSeat: function () { root.game.stopWatching() }
            }
        }
    }

    SolitaireWinOverlay {
        objectName: "winOverlay"
        anchors.fill: parent
        shown: root.st.won === true && !root.recording
        state_: root.st
        onMenu: root.exitRequested()
        onNewGame: root.game.winNewGame()
    }

    MouseArea {
        objectName: "recordingCatcher"
        anchors.fill: parent
        visible: root.recording
        enabled: root.recording
        onClicked: root.game.setClean(false)
    }

    HelpSheet {
        objectName: "helpLayer"
        anchors.fill: parent
        kind: root.game ? root.game.kind : "solitaire"
        shown: root.showHelp
        onDismissed: root.showHelp = false
    }

    GameDialog {
        id: leaveDialog
        objectName: "leaveDialog"
        anchors.fill: parent
        title: UiKit.tr("Leave this game?")
        message: UiKit.tr("Your game is saved. You can pick it up where you left off.")
        confirm: UiKit.tr("Leave Game")
        cancel: UiKit.tr("Keep Playing")
        onIsPresentedChanged: root.confirmExit = isPresented
        onConfirmed: root.exitRequested()
    }

    NewGamePanel {
        objectName: "newGamePanel"
        anchors.fill: parent
        shown: root.showNew
        rows: root.st.newGameRows === undefined ? [] : root.st.newGameRows
        onClose: root.showNew = false
        onChosen: (key) => {
            root.showNew = false
            root.game.chooseRow(key)
        }
    }
}
