import QtQuick
import Parlorix.Blackjack
import Parlorix.App

// 21 against the dealer, played from the 21 room or watched: the table screen until its way out.
Item {
    objectName: "blackjackCase"

    BlackjackScreenBuilder {
        id: builder
        watching: AppModel.watching
    }
    Loader {
        anchors.fill: parent
        focus: true
        active: builder.model !== null
        sourceComponent: BlackjackView {
            model: builder.model
            focus: true
            onExitRequested: AppModel.leaveGame()
        }
    }
}
