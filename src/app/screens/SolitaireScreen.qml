import QtQuick
import Parlorix.Solitaire
import Parlorix.App

// Klondike, FreeCell or Spider, played from the room or watched: the game's own screen until its
// way out.
FocusScope {
    objectName: "solitaireCase"

    SolitaireScreenBuilder {
        id: builder
        kind: AppModel.game
        watching: AppModel.watching
    }
    Loader {
        anchors.fill: parent
        focus: true
        active: builder.model !== null
        sourceComponent: SolitaireGameView {
            game: builder.model
            focus: true
            onExitRequested: AppModel.leaveGame()
        }
    }
}
