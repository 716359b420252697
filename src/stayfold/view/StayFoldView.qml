import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.StayFold

// The Stay or Fold table screen, for every way of playing (solo, watching computers, hosting
// friends, as a guest): the top bar, the felt with the three opponents, the board and the
// player's seat, the panel under it, the controls at the bottom; the banner over the table,
// the watch bar, the rules sheet and the leave dialog. It keeps no game state: everything
// comes from the model. exitRequested() asks the caller to close the screen.
Item {
    id: root
    property StayFoldModel game
    property bool animationsEnabled: true
    signal exitRequested()

    property bool showHelp: false
    readonly property var st: game ? game.state : ({})
    readonly property var seats: st.seats === undefined ? [] : st.seats
    readonly property var leaveFace: st.leave === undefined ? ({}) : st.leave

    objectName: "stayFoldScreen"
    Component.onCompleted: if (game) game.start()
    Component.onDestruction: if (game) game.stop()

    function requestLeave() {
        if (leaveFace.asks === true) {
            leaveDialog.isPresented = true
        } else {
            exitRequested()
        }
    }
    function seat(i) { return i < seats.length ? seats[i] : ({}) }

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }

    GameFrame {
        anchors.fill: parent
        maxWidth: 760
        game: ColumnLayout {
            id: screenColumn
            spacing: 0
            readonly property var sizes: root.game ? root.game.sizes(width) : ({boardCard: 46, opponentCard: 30, localCard: 44})

            GameTopBar {
                Layout.fillWidth: true
                title: root.st.title === undefined ? "" : root.st.title
                subtitle: root.st.subtitle === undefined ? "" : root.st.subtitle
                onLeave: root.requestLeave()
                onHelp: root.showHelp = true
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                Flickable {
                    id: scroller
                    objectName: "tableScroller"
                    anchors.fill: parent
                    contentWidth: width
                    contentHeight: scrollContent.y + scrollContent.implicitHeight + 10
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    // The coach, a hand's result and the final standings stand below the table;
                    // should they not fit beside it, the view moves down to show them when they
                    // arrive (the coach's advice is what the player reads before choosing).
                    readonly property string panelKind: root.st.panel === undefined ? "none" : root.st.panel.kind
                    function wanted(kind) { return kind === "coach" || kind === "result" || kind === "gameOver" }
                    // A short window draws the felt a little tighter, so the table and the coach
                    // fit without scrolling where they can.
                    readonly property bool tight: height < 640
                    // The room kept under the table for the coach and a hand's result: their
                    // usual height, or the tallest either has been, so the table keeps its size
                    // from one hand to the next. At game over, the standings' height.
                    property real panelRoom: 100
                    readonly property real roomBelow: panelKind === "gameOver" ? panels.implicitHeight : panelRoom
                    // The banner has a strip of its own above the table, so that it covers
                    // nothing of the table when it comes.
                    readonly property real bannerStrip: banner.implicitHeight + 10
                    onPanelKindChanged: Qt.callLater(wanted(panelKind) ? showPanel : returnToBounds)
                    onContentHeightChanged: if (wanted(panelKind)) showPanel()
                    function showPanel() { contentY = Math.max(0, contentHeight - height) }

                    ColumnLayout {
                        id: scrollContent
                        x: 12
                        y: scroller.bannerStrip
                        width: scroller.width - 24
                        spacing: 10

                        // The table: opponents, board, the player's seat, on the felt. On a
                        // short window the whole table is drawn smaller, so that it and the panel
                        // under it fit: when the coach, a result or the standings come, the
                        // view need not scroll the opponents out of sight under the top bar.
                        Item {
                            id: tableFit
                            Layout.fillWidth: true
                            readonly property real room: scroller.height - scroller.bannerStrip - scroller.roomBelow - 30
                            readonly property real fit: tablePanel.natural > 0 && room > 0
                                                        ? Math.max(0.6, Math.min(1, room / tablePanel.natural)) : 1
                            implicitHeight: tablePanel.natural * fit
                            Item {
                                id: tablePanel
                                objectName: "tablePanel"
                                width: tableFit.width
                                height: natural
                                readonly property real natural: tableRows.implicitHeight + 2 * tableRows.y
                                // Shakes once per all-in: the value runs up to the session's count.
                                property real shakeValue: root.st.allInBurst === undefined ? 0 : root.st.allInBurst
                                property bool ready: false
                                Component.onCompleted: ready = true
                                Behavior on shakeValue {
                                    enabled: root.animationsEnabled && tablePanel.ready
                                    NumberAnimation { duration: 700; easing.type: Easing.OutQuad }
                                }
                                transform: [
                                    Scale { origin.x: tablePanel.width / 2; xScale: tableFit.fit; yScale: tableFit.fit },
                                    Translate { x: root.game ? root.game.shake(tablePanel.shakeValue) : 0 }
                                ]

                                FeltPanel {
                                    anchors.fill: parent
                                    radius: 26
                                }
                                ColumnLayout {
                                    id: tableRows
                                    x: 10
                                    y: scroller.tight ? 10 : 14
                                    width: parent.width - 20
                                    spacing: scroller.tight ? 8 : 14
                                    RowLayout {
                                        Layout.fillWidth: true
                                        spacing: 6
                                        Repeater {
                                            model: 3
                                            delegate: StayFoldSeat {
                                                required property int index
                                                objectName: "seat" + (index + 1)
                                                Layout.fillWidth: true
                                                Layout.preferredWidth: 1
                                                Layout.alignment: Qt.AlignTop
                                                seat: root.seat(index + 1)
                                                cardWidth: screenColumn.sizes.opponentCard
                                                burstCount: root.st.allInBurst === undefined ? 0 : root.st.allInBurst
                                                animate: root.animationsEnabled
                                            }
                                        }
                                    }
                                    StayFoldBoard {
                                        Layout.alignment: Qt.AlignHCenter
                                        st: root.st
                                        cardWidth: screenColumn.sizes.boardCard
                                        animate: root.animationsEnabled
                                    }
                                    StayFoldSeat {
                                        objectName: "seat0"
                                        Layout.fillWidth: true
                                        seat: root.seat(0)
                                        cardWidth: screenColumn.sizes.localCard
                                        burstCount: root.st.allInBurst === undefined ? 0 : root.st.allInBurst
                                        animate: root.animationsEnabled
                                    }
                                }
                            }
                        }

                        StayFoldPanels {
                            id: panels
                            Layout.fillWidth: true
                            Layout.bottomMargin: 10
                            panel: root.st.panel === undefined ? ({kind: "none"}) : root.st.panel
                            // The standings' picture takes what the table leaves at about seven
                            // tenths of its size. On a short window (the line saying the player is
                            // out takes a row) the table goes down to its smallest size first, then
                            // the picture shrinks, and it goes when it would be too small to show,
                            // so that the table and every row of the standings stay in view.
                            artHeight: {
                                if (!hasArt) return 0
                                const room = scroller.height - scroller.bannerStrip - gameOverRest - artMargins - 30
                                const usual = room - tablePanel.natural * 0.7
                                if (usual >= 48) return Math.min(110, usual)
                                const smallest = room - tablePanel.natural * 0.6
                                return smallest >= 28 ? Math.min(48, smallest) : 0
                            }
                            onImplicitHeightChanged: if (kind === "coach" || kind === "result") scroller.panelRoom = Math.max(scroller.panelRoom, implicitHeight)
                        }
                    }
                }
                BannerView {
                    id: banner
                    objectName: "banner"
                    readonly property var face: root.st.banner === undefined || root.st.banner === null ? null : root.st.banner
                    // The last banner stays written while it fades out.
                    property var kept: null
                    onFaceChanged: if (face !== null) kept = face
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 6
                    shown: face !== null
                    text: kept !== null ? kept.text : ""
                    icon: kept !== null ? kept.icon : ""
                    tint: kept !== null ? Qt.rgba(kept.tint[0], kept.tint[1], kept.tint[2], 1) : UiKit.palette.gold
                }
            }

            StayFoldControls {
                Layout.fillWidth: true
                Layout.maximumWidth: 560
                Layout.alignment: Qt.AlignHCenter
                Layout.leftMargin: 14
                Layout.rightMargin: 14
                Layout.topMargin: implicitHeight > 0 ? 8 : 0
                Layout.bottomMargin: implicitHeight > 0 ? 8 : 0
                controls: root.st.controls === undefined ? ({kind: "none"}) : root.st.controls
                onChoose: (choice) => root.game.choose(choice)
                onPeek: root.game.peek()
                onNextHand: root.game.advanceHand()
                onPlayAgain: root.game.newGame()
                onLeave: root.exitRequested()
            }

            WatchInset {
                objectName: "watchInset"
                Layout.fillWidth: true
                Layout.bottomMargin: shown ? 8 : 0
                watch: root.game ? root.game.watch : null
                takeSeat: function () { root.game.takeSeat() }
            }
        }
    }

    StayFoldHelp {
        anchors.fill: parent
        visible: root.showHelp
        rules: root.showHelp && root.game ? root.game.rules() : []
        onDone: root.showHelp = false
    }

    GameDialog {
        id: leaveDialog
        objectName: "leaveDialog"
        anchors.fill: parent
        title: root.leaveFace.title === undefined ? "" : root.leaveFace.title
        message: root.leaveFace.message === undefined ? "" : root.leaveFace.message
        confirm: root.leaveFace.confirm === undefined ? "" : root.leaveFace.confirm
        cancel: root.leaveFace.cancel === undefined ? "" : root.leaveFace.cancel
        onConfirmed: root.exitRequested()
    }
}
