import QtQuick
import Parlorix.Ui

// A heading inside a room: gold title over a faint line.
Column {
    property string title
    property string line
    spacing: 1
    topPadding: 4
    GradientText {
        text: parent.title
        pixelSize: 18
        weight: Font.Black
        stops: UiKit.goldGradient
        alignment: Text.AlignLeft
    }
    Text {
        visible: text.length > 0
        width: parent.width
        text: parent.line
        wrapMode: Text.WordWrap
        color: Qt.rgba(1, 1, 1, 0.55)
        font.weight: Font.Medium
        font.pixelSize: 12
    }
}
