import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Game2048
import Parlorix.Solitaire

// The 2048 screen: top bar, score pills, the board of card tiles, the value ladder and the
// tools; over them the "2048!" and "No more moves" panels, the new-game card, the leave dialog
// and the help sheet. Keys, touchpad swipes and drags on the board move the tiles.
// exitRequested() asks the app to leave the screen.
Item {
    id: root
    property Game2048Model game
    signal exitRequested()

    property bool showHelp: false
    property bool confirmExit: false
    property bool showNew: false
    property bool animationsEnabled: true

    readonly property var st: game ? game.state : ({})
    readonly property bool watching: st.watching === true

    objectName: "game2048Screen"
    Component.onCompleted: if (game) game.start()
    Component.onDestruction: if (game) game.close()

    function leave() {
        if (st.leaveAsks === true) {
            confirmExit = true
            leaveDialog.isPresented = true
        } else {
            exitRequested()
        }
    }
    function grouped(v) { return UiKit.groupedNumber(v === undefined ? 0 : v) }

    // Behind everything: keys and swipes, dropped while a panel is open or the computer plays.
    Game2048InputCatcher {
        objectName: "inputCatcher"
        enabled: !root.showNew && !root.confirmExit && !root.showHelp && !root.watching
        onMoved: (direction) => root.game.move(direction)
    }

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }

    GameFrame {
        anchors.fill: parent
        maxWidth: 760
        game: ColumnLayout {
            spacing: 0
            GameTopBar {
                Layout.fillWidth: true
                title: "2048"
                subtitle: root.st.subtitle === undefined ? "" : root.st.subtitle
                onLeave: root.leave()
                onHelp: root.showHelp = true
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 2
                spacing: 8
                InfoPill {
                    objectName: "scorePill"
                    text: UiKit.tr("Score ") + root.grouped(root.st.score)
                    icon: "star.fill"
                    tint: Qt.rgba(1, 0.96, 0.75, 1)
                }
                InfoPill {
                    objectName: "bestPill"
                    text: UiKit.tr("Best ") + root.grouped(root.st.best)
                    icon: "crown.fill"
                    tint: Qt.rgba(1, 0.725, 0.639, 1)
                }
                InfoPill {
                    objectName: "movesPill"
                    text: UiKit.tr("Moves ") + root.grouped(root.st.moves)
                    icon: "arrow.left.arrow.right"
                    tint: "white"
                }
            }
            Game2048Board {
                game: root.game
                animationsEnabled: root.animationsEnabled
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 300
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                Layout.topMargin: 6
            }
            RowLayout {
                objectName: "ladder"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 8
                spacing: 4
                Accessible.ignored: true
                Repeater {
                    model: 11
                    delegate: Item {
                        required property int index
                        readonly property int value: Math.pow(2, index + 1)
                        readonly property bool reached: (root.st.largest === undefined ? 0 : root.st.largest) >= value
                        readonly property color accent: TileFaces.face(value).accent
                        objectName: "ladder" + value
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: 22
                        CandyShape {
                            anchors.fill: parent
                            radius: 5
                            color: parent.reached ? Qt.rgba(parent.accent.r, parent.accent.g, parent.accent.b, 0.95)
                                                  : Qt.rgba(0, 0, 0, 0.2)
                        }
                        Text {
                            anchors.fill: parent
                            anchors.margins: 2
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: String(parent.value)
                            font.family: UiKit.rounded
                            font.weight: Font.Black
                            font.pixelSize: 10
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 5
                            color: parent.reached ? Qt.rgba(0.227, 0.129, 0.329, 1) : Qt.rgba(1, 1, 1, 0.55)
                        }
                    }
                }
            }
            RowLayout {
                objectName: "tools"
                visible: !root.watching
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 6
                Layout.bottomMargin: 10
                spacing: 10
                PrimaryButton {
                    objectName: "undoButton"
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
                    kind: "quiet"
                    text: UiKit.tr("Hint")
                    icon: "lightbulb.fill"
                    enabled: root.st.over !== true && root.st.showWin !== true
                    horizontalPadding: 6
                    fontSize: parent.width < 520 ? 13 : 15
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 42
                    onClicked: root.game.hint()
                }
                PrimaryButton {
                    objectName: "watchButton"
                    kind: "quiet"
                    text: UiKit.tr("Watch")
                    icon: "eye.fill"
                    enabled: root.st.over !== true && root.st.showWin !== true
                    horizontalPadding: 6
                    fontSize: parent.width < 520 ? 13 : 15
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 42
                    onClicked: root.game.startWatching()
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
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.bottomMargin: 8
                watch: root.game ? root.game.watch : null
                cleanAction: null
                takeSeat: function () { root.game.stopWatching() }
            }
        }
    }

    Game2048Panels {
        objectName: "panels"
        anchors.fill: parent
        st: root.st
        onNewGame: root.game.newGame(root.st.size, true)
        onKeepGoing: root.game.continueAfterWin()
        onMenu: root.exitRequested()
        onUndoLoss: root.game.undoAfterLoss()
    }

    NewGamePanel {
        objectName: "newGamePanel"
        anchors.fill: parent
        shown: root.showNew
        rows: [
            { key: "4", symbol: "square.grid.2x2.fill", title: UiKit.tr("Classic 4×4"),
              blurb: UiKit.tr("The original board. Merge your way to 2048."), style: "gold" },
            { key: "5", symbol: "square.grid.3x3.fill", title: UiKit.tr("Roomy 5×5"),
              blurb: UiKit.tr("More space to plan. A gentler climb."), style: "quiet" }
        ]
        onClose: root.showNew = false
        onChosen: (key) => {
            root.showNew = false
            root.game.newGame(Number(key), false)
        }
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

    HelpSheet {
        anchors.fill: parent
        kind: "twenty48"
        shown: root.showHelp
        onDismissed: root.showHelp = false
    }
}
