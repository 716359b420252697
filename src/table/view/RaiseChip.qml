import QtQuick
import Parlorix.Ui

// A small capsule of the raise control: a preset amount or a stepper button. Highlighted, the
// text is black on gold; otherwise white on faint white with a fine edge.
Item {
    id: root
    property string text
    property bool highlighted: false
    signal clicked()

    implicitWidth: label.implicitWidth + 20
    implicitHeight: 30
    Accessible.role: Accessible.Button
    Accessible.name: text

    CandyShape {
        anchors.fill: parent
        radius: height / 2
        color: root.highlighted ? UiKit.palette.gold : Qt.rgba(1, 1, 1, 0.12)
    }
    CandyShape {
        anchors.fill: parent
        radius: height / 2
        visible: !root.highlighted
        ring: 1
        color: Qt.rgba(1, 1, 1, 0.12)
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: root.highlighted ? "black" : "white"
        font.family: UiKit.rounded
        font.weight: Font.Bold
        font.pixelSize: 12
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
