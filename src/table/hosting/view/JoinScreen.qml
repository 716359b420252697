import QtQuick
import QtQuick.Controls
import Parlorix.Ui

// The guest's screen for tables nearby: the lobby and table of the table joined, or the list of
// tables found with the player's name. "Back" leaves through exit().
Item {
    id: root
    objectName: "joinScreen"
    property var model
    property Component helpSheet: null
    property Component historySheet: null
    // A friends' card table joined from the list: its screen, given the join model's lobby.
    property Component cardTableScreen: null
    property string feltStyle: "jade"

    Loader {
        anchors.fill: parent
        active: root.model.lobby !== null
        focus: true
        sourceComponent: GuestLobbyScreen {
            model: root.model.lobby
            helpSheet: root.helpSheet
            historySheet: root.historySheet
            feltStyle: root.feltStyle
        }
    }
    Loader {
        anchors.fill: parent
        active: root.model.lobby === null && root.model.cardTable && root.cardTableScreen !== null
        focus: true
        sourceComponent: root.cardTableScreen
    }
    Loader {
        anchors.fill: parent
        active: root.model.lobby === null && !(root.model.cardTable && root.cardTableScreen !== null)
        sourceComponent: JoinListView {
            model: root.model
        }
    }
}
