import QtQuick
import Parlorix.Ui
import Parlorix.CardTables

// The host's screens of a friends' card table: the lobby until the host starts the game, then
// the game's own table screen for the rest of the table's life. gameView is that screen: a
// component whose root has `property CardSessionHandle session` and `signal exitRequested()`
// (Stay or Fold: StayFoldTable; 21 brings its own). Leaving either way closes the table first,
// then exitRequested() asks the caller to leave the screen.
Item {
    id: root
    property CardHostModel host
    property Component gameView
    signal exitRequested()

    readonly property bool started: host !== null && host.session !== null

    objectName: "cardHostScreen"

    function leave() {
        if (host) host.close()
        exitRequested()
    }

    CardHostLobbyView {
        anchors.fill: parent
        visible: !root.started
        host: root.host
        onCancelled: root.leave()
    }

    Loader {
        id: game
        objectName: "hostedGame"
        anchors.fill: parent
        active: root.started && root.gameView !== null
        sourceComponent: root.gameView
        onLoaded: item.session = root.host.session
    }
    Connections {
        target: game.item
        ignoreUnknownSignals: true
        function onExitRequested() { root.leave() }
    }
}
