import QtQuick
import Parlorix.CardTables
import Parlorix.StayFold
import Parlorix.App

// Hosting a friends' 21 or Stay or Fold table nearby (case "hostCards", the game is
// AppModel.game): the host's lobby, then the game's own table screen. "Cancel" in the lobby
// and leaving the game both close the table for everyone before going back to the room.
FocusScope {
    id: root
    objectName: "cardHostCase"

    CardHostScreenBuilder {
        id: builder
        game: AppModel.game
    }
    Loader {
        anchors.fill: parent
        focus: true
        active: builder.model !== null
        sourceComponent: CardHostScreen {
            host: builder.model
            focus: true
            gameView: AppModel.game === "blackjack" ? blackjackTable : stayFoldTable
            onExitRequested: AppModel.leaveGame()
        }
    }

    Component {
        id: stayFoldTable
        StayFoldTable {}
    }
    Component {
        id: blackjackTable
        FriendsBlackjackTable {
            objectName: "blackjackHostedTable"
            models: builder
        }
    }
}
