import QtQuick
import Parlorix.CardTables
import Parlorix.Blackjack

// 21 at a friends' table, hosted or joined: the 21 screen over the game the card-table screen
// hands in (its gameView). models: the case's object that makes the 21 model for a session
// (blackjackModel(session)); the model outlives this screen.
Item {
    id: table
    property CardSessionHandle session
    property var models
    signal exitRequested()

    objectName: "blackjackFriendsTable"

    Loader {
        anchors.fill: parent
        focus: true
        active: table.session !== null && table.models !== undefined && table.models !== null
        sourceComponent: BlackjackView {
            model: table.models.blackjackModel(table.session)
            focus: true
            onExitRequested: table.exitRequested()
        }
    }
}
