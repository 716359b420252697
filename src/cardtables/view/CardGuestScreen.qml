import QtQuick
import Parlorix.Ui
import Parlorix.CardTables

// The guest's screens at a friends' card table. Until the game runs: the waiting view. Then
// the game's own table screen (gameView: a component whose root has `property
// CardSessionHandle session` and `signal exitRequested()`), the watch panel over its bottom
// edge while watching, the seat question, and the closed-table card when the table has ended.
// backRequested(): back to the list of tables (the caller leaves the lobby); exitRequested():
// leave the join screen (the lobby has been left). The guest model's connectionLost is the
// caller's cue to look for the table again.
Item {
    id: root
    property CardGuestModel guest
    property Component gameView
    signal backRequested()
    signal exitRequested()

    readonly property var st: guest ? guest.state : ({})
    readonly property bool playing: guest !== null && guest.session !== null

    objectName: "cardGuestScreen"

    function leaveTable() {
        if (guest) guest.leave()
        exitRequested()
    }

    CardGuestWaitingView {
        anchors.fill: parent
        visible: !root.playing
        st: root.st
        onLeaveRequested: {
            if (root.guest) root.guest.leave()
            root.backRequested()
        }
        onBackRequested: root.backRequested()
    }

    Item {
        id: stack
        anchors.fill: parent
        visible: root.playing

        Loader {
            id: game
            objectName: "guestGame"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: panel.top
            active: root.playing && root.gameView !== null
            sourceComponent: root.gameView
            onLoaded: item.session = root.guest.session
        }
        Connections {
            target: game.item
            ignoreUnknownSignals: true
            function onExitRequested() { root.leaveTable() }
        }
        CardWatchPanel {
            id: panel
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            watch: root.st.watch === undefined ? ({}) : root.st.watch
            notice: root.st.seatNotice === undefined ? "" : root.st.seatNotice
            onSitIn: root.guest.sitIn()
            onAskForSeat: (position) => root.guest.askForSeat(position)
        }
        CardSeatQuestion {
            anchors.fill: parent
            // The question stays written while it fades out.
            readonly property string current: root.st.seatPrompt === undefined ? "" : root.st.seatPrompt
            property string kept: ""
            onCurrentChanged: if (current.length > 0) kept = current
            question: kept
            opacity: current.length > 0 ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
            onAnswered: (accept) => root.guest.answerSeatPrompt(accept)
        }
        CardClosedTableCard {
            anchors.fill: parent
            visible: root.st.closed === true
            card: root.st.closedCard === undefined ? ({}) : root.st.closedCard
            onBackToMenu: root.leaveTable()
        }
    }
}
