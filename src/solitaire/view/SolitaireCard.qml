import QtQuick
import Parlorix.Ui
import Parlorix.Solitaire

// One card of the solitaire board, centred on its place. It keeps its delegate from one
// position to the next, so a move slides it and a turn flips it. Dragged cards follow the
// board's drag offset over every other card; a card without a move of its own lets clicks
// through to the slot beneath (the stock).
Item {
    id: root
    property var place: ({})
    property Item board
    readonly property int cardID: place.id === undefined ? -1 : place.id
    readonly property real cw: board ? board.cardWidth : 60
    readonly property bool dragged: board !== null && board.dragIds.indexOf(cardID) >= 0
    // 0 face up, 1 face down; the card turns through the middle.
    property real turn: place.faceUp ? 0 : 1

    objectName: "card" + cardID
    width: cw
    height: 1.4 * cw
    x: (place.x === undefined ? 0 : place.x) - width / 2 + (dragged ? board.dragX : 0)
    y: (place.y === undefined ? 0 : place.y) - height / 2 + (dragged ? board.dragY : 0)
    z: (place.z === undefined ? 0 : place.z) + (dragged ? 10000 : 0)
    opacity: place.hidden ? 0 : 1

    Behavior on x { enabled: !root.dragged && root.board.animated; NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
    Behavior on y { enabled: !root.dragged && root.board.animated; NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
    Behavior on turn { enabled: root.board.animated; NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

    Shadow {
        target: face
        visible: root.dragged
        color: Qt.rgba(0, 0, 0, 0.5)
        blur: 8
        dy: 5
        cornerRadius: 0.11 * root.cw
    }
    CardView {
        id: face
        objectName: "cardFace"
        cardWidth: root.cw
        card: root.place.card === undefined ? null : root.place.card
        faceDown: root.turn >= 0.5
        highlighted: root.place.highlighted === true
        transform: Scale {
            origin.x: root.cw / 2
            xScale: Math.max(0.02, Math.abs(Math.cos(root.turn * Math.PI)))
        }
    }

    MouseArea {
        id: mouse
        objectName: "cardMouse"
        anchors.fill: parent
        enabled: root.place.takes === true && root.opacity > 0
        preventStealing: true
        property point start
        property bool moving: false
        onPressed: (m) => {
            start = mapToItem(root.board, m.x, m.y)
            moving = false
        }
        onPositionChanged: (m) => {
            const p = mapToItem(root.board, m.x, m.y)
            const dx = p.x - start.x
            const dy = p.y - start.y
            if (!moving && Math.hypot(dx, dy) < 8)
                return
            moving = true
            root.board.dragMoved(root.place, dx, dy)
        }
        onReleased: (m) => {
            if (moving) {
                moving = false
                root.board.dragEnded(root.cardID)
            } else {
                root.board.cardClicked(root.cardID)
            }
        }
        onCanceled: {
            if (moving) {
                moving = false
                root.board.dragCancelled()
            }
        }
    }
}
