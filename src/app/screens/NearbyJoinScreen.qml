import QtQuick
import Parlorix.Ui
import Parlorix.Table
import Parlorix.App

// Tables nearby: the list of tables found, then the lobby and table of the one joined, until
// "Back" on the list or "Back to Menu" at an ended table.
Item {
    id: root
    objectName: "joinCase"

    NearbyJoinScreenBuilder {
        id: builder
    }
    Connections {
        target: builder.model
        function onExitRequested() { AppModel.leaveGame() }
    }
    Loader {
        anchors.fill: parent
        focus: true
        active: builder.model !== null
        sourceComponent: JoinScreen {
            model: builder.model
            focus: true
            feltStyle: UiSettings.feltStyle
            helpSheet: Component {
                HowToPlayView {
                    signal dismissed()
                    onDone: dismissed()
                }
            }
        }
    }
}
