import QtQuick
import Parlorix.StayFold
import Parlorix.App

// Stay or Fold against three computer players, or four computers watched (case "stay", also
// "wqb.autostart" "stay"): the game's own screen until its way out.
Item {
    objectName: "stayFoldCase"

    StayFoldScreenBuilder {
        id: builder
        watching: AppModel.watching
    }
    Loader {
        anchors.fill: parent
        focus: true
        active: builder.model !== null
        sourceComponent: StayFoldView {
            game: builder.model
            focus: true
            onExitRequested: AppModel.leaveGame()
        }
    }
}
