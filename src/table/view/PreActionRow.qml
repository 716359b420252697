import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// While others act: "Check / Fold" and "Call any", toggles the table plays by itself when the
// turn comes. At most one is chosen; clicking the chosen one clears it.
RowLayout {
    id: root
    property var model
    property string chosen: ""
    spacing: 10
    Accessible.role: Accessible.Grouping

    PrimaryButton {
        objectName: "checkFoldToggle"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        kind: "fold"
        selected: root.chosen === "checkFold"
        icon: selected ? "checkmark.circle.fill" : "circle"
        text: UiKit.tr("Check / Fold")
        minimumLabelHeight: 48
        onClicked: root.model.togglePreAction("checkFold")
    }
    PrimaryButton {
        objectName: "callAnyToggle"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        kind: "call"
        selected: root.chosen === "callAny"
        icon: selected ? "checkmark.circle.fill" : "circle"
        text: UiKit.tr("Call any")
        minimumLabelHeight: 48
        onClicked: root.model.togglePreAction("callAny")
    }
}
