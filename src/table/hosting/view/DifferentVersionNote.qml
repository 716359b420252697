import QtQuick
import Parlorix.Ui

// What a listed table of another protocol version shows instead of its join and watch buttons.
Column {
    spacing: 2
    width: Math.min(150, Math.max(label.implicitWidth, hint.implicitWidth))
    Row {
        id: label
        anchors.right: parent.right
        spacing: 4
        Symbol { name: "exclamationmark.triangle.fill"; size: 12; color: UiKit.palette.coral; anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: UiKit.tr("Different version")
            color: UiKit.palette.coral
            font.family: UiKit.rounded
            font.weight: Font.Bold
            font.pixelSize: 12
        }
    }
    Text {
        id: hint
        width: Math.min(150, implicitWidth)
        anchors.right: parent.right
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.WordWrap
        text: UiKit.tr("Update Parlorix on both computers.")
        color: Qt.rgba(1, 1, 1, 0.65)
        font.family: UiKit.rounded
        font.weight: Font.Medium
        font.pixelSize: 11
    }
}
