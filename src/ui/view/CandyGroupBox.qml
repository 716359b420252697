import QtQuick
import Parlorix.Ui

// Every group box of the program: its label above its content, in a lavender candy panel
// that takes the full width offered.
CandyPanel {
    id: root
    property string label
    default property alias body: column.data
    tint: UiKit.palette.lavender
    radius: 20
    implicitHeight: labelText.implicitHeight * (label.length > 0 ? 1 : 0) + (label.length > 0 ? 10 : 0)
                    + column.implicitHeight + 28

    Text {
        id: labelText
        x: 14
        y: 14
        width: root.width - 28
        visible: root.label.length > 0
        text: root.label
        textFormat: Text.PlainText
        color: "white"
        font.family: UiKit.rounded
        font.weight: Font.Bold
        font.pixelSize: 15
    }
    Column {
        id: column
        x: 14
        y: root.label.length > 0 ? labelText.y + labelText.implicitHeight + 10 : 14
        width: root.width - 28
    }
}
