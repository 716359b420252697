import QtQuick
import Parlorix.Game2048
import Parlorix.App

// 2048 with cards, played from the room or watched: the game's own screen until its way out.
FocusScope {
    objectName: "game2048Case"

    Game2048ScreenBuilder {
        id: builder
        watching: AppModel.watching
    }
    Loader {
        anchors.fill: parent
        focus: true
        active: builder.model !== null
        sourceComponent: Game2048View {
            game: builder.model
            focus: true
            onExitRequested: AppModel.leaveGame()
        }
    }
}
