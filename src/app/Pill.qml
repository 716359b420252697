import QtQuick
import Parlorix.Ui

// A status pill of the concourse: small bold text on a faint capsule. Not a button.
Item {
    id: root
    property string text
    implicitWidth: label.implicitWidth + 18
    implicitHeight: label.implicitHeight + 6
    CandyShape {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.08)
    }
    CandyShape {
        anchors.fill: parent
        radius: height / 2
        ring: 1
        color: Qt.rgba(1, 1, 1, 0.12)
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.75)
        font.family: UiKit.rounded
        font.weight: Font.Bold
        font.pixelSize: 11
    }
}
