import QtQuick
import Parlorix.Ui

// The little pile of face-down cards shown while cards are dealt and no dealer is shown:
// four backs, each a little up and to the left of the one below.
Item {
    id: root
    property real cardWidth: 30
    width: cardWidth + 2
    height: 1.4 * cardWidth + 4
    Shadow {
        target: pile
        cornerRadius: 0.11 * root.cardWidth
        color: Qt.rgba(0, 0, 0, 0.35)
        blur: 4
        dy: 3
    }
    Item {
        id: pile
        width: root.cardWidth
        height: 1.4 * root.cardWidth
        x: 1.8
        y: 3.6
        Repeater {
            model: 4
            CardView {
                required property int index
                cardWidth: root.cardWidth
                faceDown: true
                x: -0.6 * index
                y: -1.2 * index
            }
        }
    }
}
