import QtQuick
import Parlorix.App
import Parlorix.Online

// The online case: the online table as host with the friends picked, or as guest with an
// accepted invitation. Leaving clears the matchmaker, closes the link and goes back to the room.
Item {
    id: root
    objectName: "onlineCase"
    anchors.fill: parent

    OnlineScreenBuilder { id: builder }

    Loader {
        anchors.fill: parent
        focus: true
        active: builder.model !== null
        sourceComponent: OnlineScreen {
            model: builder.model
            onExit: {
                builder.model.leave()
                AppModel.leaveGame()
            }
        }
    }
}
