import QtQuick
import Parlorix.Ui

// A row of choices ({value, label}) as capsules; the chosen one is gold.
Row {
    id: root
    property var choices: []
    property var value
    signal picked(var value)
    spacing: 6

    Repeater {
        model: root.choices
        delegate: PrimaryButton {
            objectName: "choice_" + modelData.value
            kind: modelData.value === root.value ? "gold" : "quiet"
            text: modelData.label
            fontSize: 14
            fontWeight: Font.Bold
            horizontalPadding: 12
            minimumLabelHeight: 22
            onClicked: root.picked(modelData.value)
        }
    }
}
