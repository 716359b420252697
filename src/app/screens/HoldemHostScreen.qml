import QtQuick
import Parlorix.Ui
import Parlorix.Table
import Parlorix.App

// A Hold'em table hosted for friends nearby: the host's lobby, then the table. Leaving closes the
// table for everyone.
Item {
    id: root
    objectName: "hostPokerCase"

    HoldemHostScreenBuilder {
        id: builder
    }
    Loader {
        anchors.fill: parent
        focus: true
        active: builder.model !== null
        sourceComponent: HostScreen {
            model: builder.model
            focus: true
            feltStyle: UiSettings.feltStyle
            helpSheet: Component {
                HowToPlayView {
                    signal dismissed()
                    onDone: dismissed()
                }
            }
            onExit: {
                builder.close()
                AppModel.leaveGame()
            }
        }
    }
}
