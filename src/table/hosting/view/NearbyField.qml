import QtQuick
import QtQuick.Controls
import Parlorix.Ui

// A labelled text field of the nearby screens: the caption above, the field on dark glass.
Column {
    id: root
    property string label
    property string placeholder
    property string text
    signal edited(string text)
    spacing: 4

    Text {
        text: root.label
        color: Qt.rgba(1, 1, 1, 0.6)
        font.family: UiKit.rounded
        font.pixelSize: 12
    }
    TextField {
        id: field
        objectName: root.objectName + "Input"
        width: root.width
        text: root.text
        placeholderText: root.placeholder
        placeholderTextColor: Qt.rgba(1, 1, 1, 0.4)
        color: "white"
        font.family: UiKit.rounded
        font.pixelSize: 16
        leftPadding: 12
        rightPadding: 12
        topPadding: 8
        bottomPadding: 8
        maximumLength: 60
        selectByMouse: true
        background: CandyShape {
            radius: 10
            color: Qt.rgba(0, 0, 0, 0.22)
            strokeColor: field.activeFocus ? Qt.rgba(1, 0.89, 0.48, 0.7) : Qt.rgba(1, 1, 1, 0.16)
            strokeWidth: 1
        }
        onTextEdited: root.edited(text)
    }
}
