import QtQuick
import Parlorix.Ui
import Parlorix.Table
import Parlorix.Table.Hosting
import Parlorix.History
import Parlorix.CardTables
import Parlorix.StayFold
import Parlorix.App

// Tables nearby: the list of tables found, then the lobby and table of the one joined, until
// "Back" on the list or "Back to Menu" at an ended table. A friends' 21 or Stay or Fold table
// shows the card-table guest screens with the game's own table screen.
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
            historySheet: Component { HistorySheet {} }
            cardTableScreen: cardTable
        }
    }

    // The guest screens of the card-table lobby joined; a new lobby (the table found again
    // after a lost connection) gets new screens.
    Component {
        id: cardTable
        Loader {
            readonly property var guest: builder.cards === null ? null : builder.cards.guest
            focus: true
            active: guest !== null
            sourceComponent: CardGuestScreen {
                guest: builder.cards.guest
                focus: true
                // By the game the host runs, known once it started.
                gameView: guest === null || guest.session === null ? null
                        : guest.session.kind === "blackjack" ? blackjackTable : stayFoldTable
                onBackRequested: builder.cards.backToTables()
                onExitRequested: builder.model.exit()
            }
        }
    }
    Component {
        id: stayFoldTable
        StayFoldTable {}
    }
    Component {
        id: blackjackTable
        FriendsBlackjackTable { models: builder.cards }
    }
}
