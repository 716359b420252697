import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Table

// The poker table screen: the top bar, the table with its banner and emote tray, the status
// strip and the controls under it, the seat question, the sheets and the leave question. It
// draws what its bridge (TableScreenModel over the table's driver) publishes and hands every
// choice back to it; the keys f, c, r and Return press the buttons on screen.
Item {
    id: screen
    objectName: "tableView"
    // TableScreenModel, made by whoever opens the table.
    property var model
    // The table scene: the living stage the bridge feeds, on this screen's felt.
    property Component stage: livingStage
    // The effects' published values the screen reads: {dealing, held, tableBanner}.
    readonly property var effects: model ? model.effects : null
    // Sheets the app provides (the how-to-play sheet; the hand-history sheet, whose "lines" the
    // screen keeps bound to the table's log); the table's own log sheet stands in for the
    // history when none is given.
    property Component helpSheet: null
    property Component historySheet: null
    property string feltStyle: "jade"
    // Leaves the screen: "Leave Game" in the question and the leave buttons of the end panels.
    signal exit()

    property bool showLog: false
    property bool showHelp: false
    property bool confirmExit: false
    property bool showInfo: false
    property bool showEmotes: false

    readonly property var view: model ? model.view : ({})
    // The action area waits (no input, dimmed) while cards fly and while a new board card is
    // still face down.
    readonly property bool dealing: effects !== null && effects !== undefined && effects.held === true
    // The player is in the game and may be asked to act: the controls keep the room the action
    // bar takes, so the table keeps one size from turn to turn.
    readonly property bool playing: view.hasSeat === true && view.watched !== true
                                    && ["actionBar", "preActions", "placeholder", "countdown", "empty"]
                                       .indexOf(view.area || "placeholder") >= 0
    readonly property bool overlay: showLog || showHelp || confirmExit || showInfo
                                    || (model !== undefined && model !== null && model.seats.hasPrompt === true)

    focus: true
    Component.onCompleted: if (model) model.show()
    Component.onDestruction: if (model) model.hide()

    Keys.onPressed: (event) => {
        if (!model) return;
        const mods = (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0;
        let key = "";
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) key = "return";
        else if (event.key === Qt.Key_F) key = "f";
        else if (event.key === Qt.Key_C) key = "c";
        else if (event.key === Qt.Key_R) key = "r";
        if (key.length > 0 && model.key(key, mods, !screen.dealing, screen.overlay)) event.accepted = true;
    }

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TableTopBar {
            objectName: "topBar"
            Layout.fillWidth: true
            view: screen.view
            showEmotes: screen.showEmotes
            canHelp: screen.helpSheet !== null
            onLeave: screen.confirmExit = true
            onInfo: screen.showInfo = true
            onEmotes: screen.showEmotes = !screen.showEmotes
            onHelp: screen.showHelp = true
            onHistory: screen.showLog = true
        }

        Item {
            id: tableArea
            objectName: "tableArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 280

            Loader {
                id: stageLoader
                anchors.fill: parent
                sourceComponent: screen.stage
            }
            TableBannerView {
                id: tableBanner
                objectName: "tableBanner"
                readonly property var current: screen.effects ? screen.effects.tableBanner : null
                visible: current !== null && current !== undefined
                banner: current || ({})
                // At the top of the table, clear of the seats, the dealer and a progress toast
                // that shows at the same time (a Sit & Go's last hand brings the finishing
                // place and a milestone together): beside them, or as little below as can be.
                property rect resting: Qt.rect(0, 0, 0, 0) // in the window
                function place() {
                    if (!visible) return;
                    const origin = tableArea.mapToItem(null, 0, 0);
                    resting = UiKit.noticePlace(width, height, Qt.rect(origin.x + 12, origin.y + 6, tableArea.width - 24,
                                                                       tableArea.height / 2), [UiKit.toastRect]);
                    x = resting.x - origin.x;
                    y = resting.y - origin.y;
                }
                x: (tableArea.width - width) / 2
                y: 6
                onVisibleChanged: place()
                onWidthChanged: Qt.callLater(place)
                onHeightChanged: Qt.callLater(place)
                Connections {
                    target: UiKit
                    function onToastRectChanged() { tableBanner.place() }
                    // The seats take new places with the table's size.
                    function onKeepClearMoved() { tableBanner.place() }
                }
                Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
                Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
            }
            Loader {
                objectName: "emoteTrayLoader"
                active: screen.showEmotes
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                width: Math.min(360, parent.width - 24)
                sourceComponent: emoteTray
                onLoaded: item.width = Qt.binding(() => width)
            }
        }

        Item {
            id: bottom
            objectName: "bottomArea"
            Layout.fillWidth: true
            implicitHeight: bottomColumn.implicitHeight + 20

            Rectangle {
                anchors.fill: parent
                anchors.topMargin: -24
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(0.36, 0.26, 0.70, 0) }
                    GradientStop { position: 0.35; color: Qt.rgba(0.36, 0.26, 0.70, 0.9) }
                    GradientStop { position: 1; color: Qt.rgba(0.36, 0.26, 0.70, 1) }
                }
            }
            ColumnLayout {
                id: bottomColumn
                x: 16
                y: 8
                width: bottom.width - 32
                spacing: 8
                StatusArea {
                    objectName: "statusArea"
                    Layout.fillWidth: true
                    view: screen.view
                    clock: screen.model ? screen.model.clock : ({})
                    reserve: screen.playing && screen.view.coachOn === true
                    onUseTimeBank: screen.model.useTimeBank()
                }
                ActionArea {
                    objectName: "actionArea"
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    model: screen.model
                    view: screen.view
                    raise: screen.model ? screen.model.raise : ({})
                    countdown: screen.model ? screen.model.countdown : ({})
                    seats: screen.model ? screen.model.seats : ({})
                    preAction: screen.model ? screen.model.preAction : ""
                    reserve: screen.playing
                    enabled: !screen.dealing
                    opacity: screen.view.clean ? 0 : screen.dealing ? 0.55 : 1
                    onLeave: screen.exit()
                }
            }
        }
    }

    // The seat question, over everything while someone asks for the player's seat.
    Item {
        anchors.fill: parent
        visible: opacity > 0
        opacity: screen.model && screen.model.seats.hasPrompt ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
        MouseArea { anchors.fill: parent }
        SeatRequestCard {
            objectName: "seatRequest"
            anchors.centerIn: parent
            width: Math.min(360, parent.width - 48)
            scale: parent.opacity > 0 ? 0.6 + 0.4 * parent.opacity : 0.00001
            prompt: screen.model ? screen.model.seats.prompt : ""
            onAnswer: (accept) => screen.model.answerSeatPrompt(accept)
        }
    }

    // Sheets, over the backdrop.
    Backdrop {
        anchors.fill: parent
        visible: screen.showInfo || screen.showLog || (screen.showHelp && screen.helpSheet !== null)
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
        MouseArea { anchors.fill: parent; onWheel: (wheel) => { wheel.accepted = true } }
    }
    Loader {
        objectName: "infoSheet"
        anchors.fill: parent
        anchors.bottomMargin: screen.clockStrip
        active: screen.showInfo
        sourceComponent: TournamentInfoSheet {
            id: infoSheet
            info: screen.model ? screen.model.tournamentInfo() : ({})
            Connections {
                target: screen.model
                function onStateChanged() { infoSheet.info = screen.model.tournamentInfo() }
            }
            onDismissed: screen.showInfo = false
        }
    }
    Loader {
        objectName: "logSheet"
        anchors.fill: parent
        anchors.bottomMargin: screen.clockStrip
        active: screen.showLog
        sourceComponent: screen.historySheet !== null ? screen.historySheet : logSheet
        // Whatever sheet is given shows this table's log as it grows, and closes by its
        // "dismissed" or "done".
        onLoaded: {
            if (item.lines !== undefined) item.lines = Qt.binding(() => screen.model ? screen.model.log : [])
            const closed = item.dismissed || item.done
            if (closed) closed.connect(function () { screen.showLog = false })
        }
    }
    Loader {
        objectName: "helpSheet"
        anchors.fill: parent
        anchors.bottomMargin: screen.clockStrip
        active: screen.showHelp && screen.helpSheet !== null
        sourceComponent: screen.helpSheet
        onLoaded: if (item.dismissed) item.dismissed.connect(function () { screen.showHelp = false })
    }

    onConfirmExitChanged: leaveDialog.isPresented = confirmExit
    GameDialog {
        id: leaveDialog
        objectName: "leaveDialog"
        anchors.fill: parent
        title: QT_TR_NOOP("Leave this game?")
        message: screen.model ? screen.model.leaveWarning : ""
        confirm: QT_TR_NOOP("Leave Game")
        cancel: QT_TR_NOOP("Keep Playing")
        footer: screen.turnRunning ? turnClockPill : null
        onIsPresentedChanged: screen.confirmExit = isPresented
        onConfirmed: screen.exit()
    }

    // The player's turn runs on behind a sheet or the leave question: its clock stays in view,
    // so nobody is folded by a clock they cannot see. It covers nothing: under a sheet it stands
    // in a strip of its own (the sheet ends above it), and the leave question holds it in its card.
    readonly property bool turnRunning: view.myTurn === true && model !== null && model !== undefined
                                        && model.clock.text !== undefined
    readonly property bool sheetShown: showInfo || showLog || (showHelp && helpSheet !== null)
    readonly property real clockStrip: sheetClock.active && sheetClock.item ? sheetClock.item.height + 28 : 0
    Loader {
        id: sheetClock
        active: screen.sheetShown && screen.turnRunning
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        sourceComponent: turnClockPill
    }
    Component {
        id: turnClockPill
        Item {
            objectName: "coveredTurnClock"
            implicitWidth: coveredRow.implicitWidth + 28
            implicitHeight: coveredRow.implicitHeight + 14
            CandyShape {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(0.227, 0.129, 0.329, 0.92)
            }
            CandyShape {
                anchors.fill: parent
                radius: height / 2
                ring: 1.2
                color: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.7)
            }
            Row {
                id: coveredRow
                anchors.centerIn: parent
                spacing: 10
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: UiKit.tr("Your turn")
                    textFormat: Text.PlainText
                    color: "white"
                    font.family: UiKit.rounded
                    font.weight: Font.Bold
                    font.pixelSize: 13
                }
                TurnClockRow {
                    anchors.verticalCenter: parent.verticalCenter
                    clock: screen.model ? screen.model.clock : ({})
                    view: screen.view
                    onUseTimeBank: screen.model.useTimeBank()
                }
            }
        }
    }

    Component {
        id: livingStage
        TableStage {
            stage: screen.model ? screen.model.stage : null
            showDealer: screen.view.showDealer !== false
            notices: tableBanner.visible ? [tableBanner.resting] : []
            still: screen.model !== null && screen.model !== undefined && screen.model.watch !== null
                   && screen.model.watch.paused === true
            surface: Component {
                TableSurface { feltStyle: screen.feltStyle }
            }
        }
    }
    Component {
        id: logSheet
        TableLogSheet {}
    }
    Component {
        id: emoteTray
        EmoteTray {
            objectName: "emoteTray"
            tipAmount: screen.view.tipAmount || 0
            canTip: screen.view.canTip === true
            onPick: function (code) { screen.model.sendEmote(code); screen.showEmotes = false }
            onTip: function () { screen.model.tipDealer(); screen.showEmotes = false }
        }
    }
}
