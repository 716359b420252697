import QtQuick
import Parlorix.Ui

// One face-down card flying from the deck to a seat: it travels, turns from 3·angle + 40
// degrees to angle, grows from 0.7 to full size and settles its shadow in one 0.28 s ease-out.
// Each time it is shown (`flying` turns on) it flies afresh.
Item {
    id: root
    property real cardWidth: 30
    property point origin: Qt.point(0, 0)
    property point target: Qt.point(0, 0)
    property real angle: 0
    property bool flying: true
    property real landed: 0

    readonly property real cx: origin.x + (target.x - origin.x) * landed
    readonly property real cy: origin.y + (target.y - origin.y) * landed
    x: cx - cardWidth / 2
    y: cy - 0.7 * cardWidth
    width: cardWidth
    height: 1.4 * cardWidth
    rotation: (3 * angle + 40) + (angle - (3 * angle + 40)) * landed
    scale: 0.7 + 0.3 * landed
    visible: flying
    opacity: flying ? 1 : 0

    function fly() {
        landed = 0
        flight.restart()
    }
    onFlyingChanged: if (flying) fly()
    Component.onCompleted: if (flying) fly()
    NumberAnimation { id: flight; target: root; property: "landed"; to: 1; duration: 280; easing.type: Easing.OutQuad }

    Shadow {
        target: card
        cornerRadius: 0.11 * root.cardWidth
        color: Qt.rgba(0, 0, 0, 0.45 - 0.2 * root.landed)
        blur: 8 - 6 * root.landed
        dy: 6 - 5 * root.landed
    }
    CardView {
        id: card
        cardWidth: root.cardWidth
        faceDown: true
    }
}
