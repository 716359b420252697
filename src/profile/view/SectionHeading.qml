import QtQuick
import Parlorix.Ui

// A section's title (18 heavy) with an optional line under it.
Column {
    property string title
    property string subtitle
    property bool goldTitle: false
    spacing: 1
    width: parent ? parent.width : 0
    Loader {
        sourceComponent: parent.goldTitle ? gold : plain
        property string t: parent.title
    }
    Component {
        id: plain
        Text {
            text: t
            color: "white"
            font.family: UiKit.rounded
            font.weight: Font.Black
            font.pixelSize: 18
        }
    }
    Component {
        id: gold
        GradientText {
            text: t
            pixelSize: 18
            weight: Font.Black
            stops: UiKit.goldGradient
            alignment: Text.AlignLeft
        }
    }
    Text {
        visible: text.length > 0
        width: parent.width
        text: parent.subtitle
        wrapMode: Text.WordWrap
        color: Qt.rgba(1, 1, 1, 0.55)
        font.pixelSize: 12
        font.weight: Font.Medium
    }
}
