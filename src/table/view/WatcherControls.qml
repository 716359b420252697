import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// A viewer without a seat at a table of people: the watcher's dock with "Sit in for a
// computer player" and the "Ask for a seat" choices.
WatchDock {
    id: root
    property var model
    property var seats: ({})
    readonly property var askable: seats.askable || []
    notice: seats.notice || ""
    hasOptions: seats.canTakeSeat === true || askable.length > 0
    filled: false
    options: Component {
        ColumnLayout {
            spacing: 8
            PrimaryButton {
                objectName: "sitInButton"
                visible: root.seats.canTakeSeat === true
                Layout.fillWidth: true
                kind: "gold"
                icon: "chair.fill"
                text: UiKit.tr("Sit in for a computer player")
                minimumLabelHeight: 48
                onClicked: root.model.takeSeat()
            }
            PrimaryButton {
                id: ask
                objectName: "askButton"
                property bool menuOpen: false
                visible: root.askable.length > 0
                Layout.fillWidth: true
                kind: "quiet"
                icon: "hand.raised.fill"
                text: UiKit.tr("Ask for a seat")
                minimumLabelHeight: 48
                onClicked: menuOpen = !menuOpen
            }
            Repeater {
                model: ask.menuOpen ? root.askable : []
                PrimaryButton {
                    required property var modelData
                    Layout.fillWidth: true
                    kind: "quiet"
                    fontSize: 14
                    text: modelData.label
                    minimumLabelHeight: 36
                    onClicked: {
                        ask.menuOpen = false;
                        root.model.requestSeat(modelData.id);
                    }
                }
            }
        }
    }
}
