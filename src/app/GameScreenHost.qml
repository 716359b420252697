import QtQuick
import Parlorix.Ui
import Parlorix.App

// The game and multiplayer cases of the switch. Each case's screen is its own file under
// screens/ (ScreenCases names it); the file builds the case's objects and calls the way out
// (AppModel.leaveGame() or the case's own ending) itself. A case's root is a FocusScope: it
// gets the keys as soon as it is loaded. A case nobody has built, or a file that fails to load,
// shows "Table closed".
Item {
    id: root
    objectName: "gameScreen"

    // Taken once: the root view builds a new host for every new screen, and this one must not
    // follow the navigation into the next case while it is being replaced.
    property string file: ""
    property bool decided: false
    Component.onCompleted: {
        file = ScreenCases.fileOf(AppModel.screen, AppModel.game)
        decided = true
        if (file !== "") caseLoader.source = Qt.resolvedUrl("screens/" + file)
    }

    Loader {
        id: caseLoader
        objectName: "caseScreen"
        anchors.fill: parent
        focus: true
        onLoaded: item.forceActiveFocus()
    }
    Loader {
        anchors.fill: parent
        active: root.decided && (root.file === "" || caseLoader.status === Loader.Error)
        sourceComponent: TableClosed {}
    }
}
