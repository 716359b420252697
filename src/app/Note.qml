import QtQuick

// A footnote under a control.
Text {
    width: parent ? parent.width : 200
    wrapMode: Text.WordWrap
    color: Qt.rgba(1, 1, 1, 0.6)
    font.pixelSize: 12
}
