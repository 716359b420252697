import QtQuick
import Parlorix.Ui

// The picture over the final standings: a gold field with a crown and stars for a winner, a
// violet one with a checkered flag otherwise. Drawn, not an image file, so it scales cleanly.
Item {
    id: root
    property bool winner: true

    CandyShape {
        id: field
        anchors.fill: parent
        radius: 18
        stops: root.winner ? [UiKit.palette.cream, UiKit.palette.gold, UiKit.palette.peach]
                           : [Qt.rgba(0.55, 0.45, 0.85, 1), Qt.rgba(0.36, 0.26, 0.70, 1), Qt.rgba(0.227, 0.129, 0.329, 1)]
    }
    Repeater {
        model: 7
        delegate: Symbol {
            required property int index
            name: root.winner ? "star.fill" : "sparkle"
            size: 9 + (index * 5) % 9
            color: root.winner ? Qt.rgba(1, 1, 1, 0.75) : Qt.rgba(1, 1, 1, 0.35)
            x: root.width * ((index * 0.37 + 0.06) % 1)
            y: root.height * ((index * 0.53 + 0.1) % 0.8)
        }
    }
    Symbol {
        anchors.centerIn: parent
        name: root.winner ? "crown.fill" : "flag.checkered"
        size: root.height * 0.42
        color: root.winner ? Qt.rgba(0.227, 0.129, 0.329, 0.85) : UiKit.palette.cream
    }
    CandyShape {
        anchors.fill: parent
        radius: 18
        ring: 1.5
        color: Qt.rgba(1, 1, 1, 0.6)
    }
}
