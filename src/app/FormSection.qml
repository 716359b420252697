import QtQuick
import Parlorix.Ui

// A section of the settings and statistics forms: a header, rows on translucent plum, and an
// optional footer.
Column {
    id: root
    property string header
    property string footer
    default property alias rows: box.data
    spacing: 6

    Text {
        visible: root.header.length > 0
        text: root.header.toUpperCase()
        color: Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: 11
        font.weight: Font.Bold
        font.letterSpacing: 0.8
        leftPadding: 14
    }
    Item {
        width: root.width
        height: box.implicitHeight + 16
        CandyShape {
            anchors.fill: parent
            radius: 12
            color: Qt.rgba(0.227, 0.129, 0.329, 0.38)
        }
        Column {
            id: box
            x: 14
            y: 8
            width: parent.width - 28
            spacing: 8
        }
    }
    Text {
        visible: root.footer.length > 0
        width: root.width
        text: root.footer
        wrapMode: Text.WordWrap
        color: Qt.rgba(1, 1, 1, 0.55)
        font.pixelSize: 11
        leftPadding: 14
    }
}
