import QtQuick
import Parlorix.Ui
import Parlorix.Table
import Parlorix.Table.Hosting
import Parlorix.History
import Parlorix.App
import Parlorix.Online

// The online case: the online table as host with the friends picked, or as guest with an
// accepted invitation. Once the match is found the inviter gets the host's screen and the
// friends the guest lobby's, exactly as at a nearby table. Leaving closes the table (a host
// tells everyone first), the matchmaker and the link, and goes back to the room.
Item {
    id: root
    objectName: "onlineCase"
    anchors.fill: parent

    function leave() {
        builder.leave()
        AppModel.leaveGame()
    }

    OnlineScreenBuilder { id: builder }
    Connections {
        target: builder
        function onExitRequested() { root.leave() }
    }

    // Every table keeps the same history sheet: the kept hands and this table's log.
    Component {
        id: history
        HistorySheet {}
    }
    Component {
        id: help
        HowToPlayView {
            signal dismissed()
            onDone: dismissed()
        }
    }

    Loader {
        anchors.fill: parent
        focus: true
        active: builder.model !== null
        sourceComponent: OnlineScreen {
            model: builder.model
            onExit: root.leave()
            tableScreen: Component {
                Item {
                    Loader {
                        anchors.fill: parent
                        focus: true
                        active: builder.hostModel !== null
                        sourceComponent: HostScreen {
                            model: builder.hostModel
                            focus: true
                            feltStyle: UiSettings.feltStyle
                            helpSheet: help
                            historySheet: history
                            onExit: root.leave()
                        }
                    }
                    Loader {
                        anchors.fill: parent
                        focus: true
                        active: builder.lobbyModel !== null
                        sourceComponent: GuestLobbyScreen {
                            model: builder.lobbyModel
                            focus: true
                            feltStyle: UiSettings.feltStyle
                            helpSheet: help
                            historySheet: history
                        }
                    }
                }
            }
        }
    }
}
