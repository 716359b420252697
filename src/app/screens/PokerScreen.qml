import QtQuick
import Parlorix.Ui
import Parlorix.Profile
import Parlorix.Table
import Parlorix.History
import Parlorix.App

// The Hold'em table the poker room started (solo, resumed or watched): the table screen with the
// how-to-play sheet and the hand history, until "Leave Game", "Leave Table" or "Menu".
FocusScope {
    id: root
    objectName: "pokerCase"

    PokerScreenBuilder {
        id: builder
        app: AppModel
    }
    Loader {
        anchors.fill: parent
        focus: true
        active: builder.model !== null
        sourceComponent: TableView {
            id: table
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
            onExit: AppModel.leaveGame()
        }
    }
}
