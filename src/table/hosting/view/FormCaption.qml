import QtQuick
import Parlorix.Ui

// A row of a setup form: its caption above its controls.
Column {
    id: root
    property string text
    spacing: 4
    Text {
        text: root.text
        color: Qt.rgba(1, 1, 1, 0.6)
        font.family: UiKit.rounded
        font.pixelSize: 12
    }
}
