import QtQuick
import Parlorix.Ui

// The controls under the status strip. The bridge says which case applies (first match wins:
// watch bar, watcher's controls, end-of-game panels, the action bar, the countdown, the
// pre-actions, or a 48-point placeholder that keeps the area's height between turns).
// While the player plays (`reserve`), the area keeps the height of the whole action bar, raise
// control included, so that the table above does not shrink each time the turn comes; the
// content sits at the bottom, where the big buttons stand.
Item {
    id: root
    property var model
    property var view: ({})
    property var raise: ({})
    property var countdown: ({})
    property var seats: ({})
    property string preAction: ""
    property bool reserve: false
    signal leave()

    readonly property string area: view.area || "placeholder"
    readonly property real contentHeight: loader.item ? Math.max(loader.item.implicitHeight, area === "empty" ? 0 : 48)
                                                      : (area === "empty" ? 0 : 48)
    implicitHeight: reserve ? Math.max(contentHeight, fullBar.implicitHeight) : contentHeight

    Loader {
        id: loader
        anchors.bottom: parent.bottom
        width: root.width
        sourceComponent: root.area === "watchBar" ? watchBar
                       : root.area === "watcherControls" ? watcher
                       : root.area === "endPanel" ? endPanel
                       : root.area === "actionBar" ? actionBar
                       : root.area === "countdown" ? countdownRow
                       : root.area === "preActions" ? preActions
                       : null
    }

    Component {
        id: watchBar
        WatchBar {
            watch: root.model ? root.model.watch : null
            handsAction: function () { root.model.republish() }
            canTakeSeat: root.seats.canTakeSeat === true
            takeSeat: function () { root.model.takeSeat() }
        }
    }
    Component {
        id: watcher
        WatcherControls {
            model: root.model
            seats: root.seats
        }
    }
    Component {
        id: endPanel
        EndGamePanel {
            panel: root.view.panel || ({})
            onPressed: (id) => {
                if (id === "rebuy") root.model.rebuy();
                else if (id === "playAgain" || id === "rematch") root.model.restart();
                else root.leave();
            }
        }
    }
    Component {
        id: actionBar
        ActionBar {
            model: root.model
            raise: root.raise
        }
    }
    Component {
        id: countdownRow
        NextHandCountdown {
            countdown: root.countdown
            onDealNow: root.model.dealNow()
        }
    }
    Component {
        id: preActions
        PreActionRow {
            model: root.model
            chosen: root.preAction
        }
    }

    // The tallest action bar, to measure.
    MeasureLoader {
        id: fullBar
        active: root.reserve
        width: root.width
        sourceComponent: ActionBar {
            raise: ({canRaise: true, stepper: true, presets: [{title: "2\u00D7", highlighted: false}], checkCall: "Call",
                     raiseLabel: "Raise", amountText: "0"})
        }
    }
}
