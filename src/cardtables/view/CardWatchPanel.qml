import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The watcher's dock at the bottom of a friends' table: sit in for a computer player, or ask
// a person for their seat. Shows nothing while this guest holds a seat. watch: the guest
// model's watch face; notice: the host's answer to the last request.
Item {
    id: root
    property var watch: ({})
    property string notice
    signal sitIn()
    signal askForSeat(int position)

    readonly property bool shown: watch.shown === true
    readonly property var asks: watch.ask === undefined ? [] : watch.ask
    property bool menuOpen: false

    objectName: "cardWatchPanel"
    visible: shown
    implicitHeight: shown ? dock.implicitHeight : 0

    WatchDock {
        id: dock
        objectName: "watchDock"
        width: root.width
        y: root.shown ? 0 : height
        Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        notice: root.notice
        hasOptions: root.watch.hasOptions === true
        filled: true
        options: ColumnLayout {
            spacing: 8
            PrimaryButton {
                objectName: "sitInButton"
                Layout.fillWidth: true
                visible: root.watch.sitIn === true
                kind: "gold"
                icon: "chair.fill"
                text: UiKit.tr("Sit in for a computer player")
                minimumLabelHeight: 46
                onClicked: root.sitIn()
            }
            PrimaryButton {
                objectName: "askMenuButton"
                Layout.fillWidth: true
                visible: root.asks.length > 0
                kind: "quiet"
                icon: "hand.raised.fill"
                text: UiKit.tr("Ask for a seat")
                minimumLabelHeight: 46
                onClicked: root.menuOpen = !root.menuOpen
            }
            Repeater {
                model: root.menuOpen ? root.asks : []
                delegate: PrimaryButton {
                    required property var modelData
                    required property int index
                    objectName: "askItem" + index
                    Layout.fillWidth: true
                    kind: "quiet"
                    fontSize: 14
                    text: modelData.label
                    minimumLabelHeight: 36
                    onClicked: {
                        // Ask first: closing the menu removes this button.
                        const panel = root
                        panel.askForSeat(modelData.position)
                        panel.menuOpen = false
                    }
                }
            }
        }
    }
}
