import QtQuick
import Parlorix.Ui
import Parlorix.Table
import Parlorix.Table.Hosting
import Parlorix.History
import Parlorix.App

// A Hold'em table hosted for friends nearby (case "hostPoker"), set up or resumed from the poker
// room: the host's lobby, then the table. "Cancel" in the lobby and leaving the table both close
// the table for everyone before going back to the room.
FocusScope {
    id: root
    objectName: "hostPokerCase"

    HoldemHostScreenBuilder {
        id: builder
        app: AppModel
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
            historySheet: Component { HistorySheet {} }
            onExit: {
                builder.close()
                AppModel.leaveGame()
            }
        }
    }
}
