import QtQuick
import Parlorix.Ui

// What a room says while none of its games is in the program yet.
Text {
    horizontalAlignment: Text.AlignHCenter
    topPadding: 12
    text: UiKit.tr("The tables of this room are being set up. Come back soon!")
    wrapMode: Text.WordWrap
    color: Qt.rgba(1, 1, 1, 0.8)
    font.family: UiKit.rounded
    font.weight: Font.DemiBold
    font.pixelSize: 15
}
