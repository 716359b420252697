import QtQuick
import Parlorix.Ui
// QtQuick has a TableView of its own: the table screen is named through its module.
import Parlorix.Table as Poker

// The screen of a Hold'em table this computer hosts: the lobby until the game runs, then the
// table itself. "Cancel" in the lobby and leaving the table both end hosting through exit().
Item {
    id: root
    objectName: "hostScreen"
    property var model
    property Component helpSheet: null
    property Component historySheet: null
    property string feltStyle: "jade"
    signal exit()

    readonly property bool running: root.model !== null && root.model.table !== null

    Loader {
        anchors.fill: parent
        active: !root.running
        sourceComponent: HostLobbyView {
            model: root.model
            onExit: root.exit()
        }
    }
    Loader {
        anchors.fill: parent
        active: root.running
        focus: true
        sourceComponent: Poker.TableView {
            model: root.model.table
            focus: true
            feltStyle: root.feltStyle
            helpSheet: root.helpSheet
            historySheet: root.historySheet
            onExit: root.exit()
        }
    }
}
