import QtQuick
import Parlorix.Ui
import Parlorix.Blackjack

// One hand of a seat: its visible cards overlapping by half, "BIG ×2" over the corner of a
// doubled hand, the total and, once settled, the result. `hand` is one entry of the screen
// rules' seat face.
Column {
    id: root
    property var hand: ({})
    property real cardWidth: 30

    readonly property var cards: hand && hand.cards ? hand.cards : []
    // The room the result takes below the total.
    readonly property real resultRoom: height - (total.y + total.height)
    spacing: 3

    Item {
        id: cardsBox
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.cards.length > 0 ? root.cardWidth * (1 + 0.5 * (root.cards.length - 1)) : root.cardWidth
        height: 1.4 * root.cardWidth
        Behavior on width { SpringAnimation { spring: 5; damping: 0.5; epsilon: 0.25 } }

        CandyShape {
            objectName: "emptyPlace"
            visible: root.cards.length === 0
            anchors.fill: parent
            radius: 5
            color: "transparent"
            strokeColor: Qt.rgba(1, 1, 1, 0.2)
            strokeWidth: 1
            dashPattern: [4, 4]
        }
        Repeater {
            model: root.cards
            delegate: CardView {
                required property var modelData
                required property int index
                x: index * 0.5 * root.cardWidth
                card: modelData
                cardWidth: root.cardWidth
                highlighted: root.hand.active === true
            }
        }
        Item {
            visible: root.hand.doubled === true
            x: parent.width - width / 2 + 6
            y: -height / 2 - 4
            width: bigLabel.implicitWidth + 8
            height: bigLabel.implicitHeight + 3
            CandyShape {
                anchors.fill: parent
                radius: height / 2
                color: UiKit.palette.gold
            }
            Text {
                id: bigLabel
                anchors.centerIn: parent
                text: UiKit.tr("BIG ×2")
                font.family: UiKit.rounded
                font.weight: Font.Black
                font.pixelSize: 8
                color: Qt.rgba(0.20, 0.12, 0.02, 1)
            }
        }
    }
    // The total and the result keep their places while absent, so a seat does not move as
    // its cards and results arrive.
    BlackjackBadge {
        id: total
        objectName: "handTotal"
        anchors.horizontalCenter: parent.horizontalCenter
        readonly property bool has: root.hand.total !== null && root.hand.total !== undefined
        opacity: has ? 1 : 0
        text: has ? root.hand.total.text : "0"
        fill: has ? root.hand.total.fill : "dark"
    }
    BlackjackBadge {
        objectName: "handResult"
        anchors.horizontalCenter: parent.horizontalCenter
        readonly property bool has: root.hand.result !== null && root.hand.result !== undefined
        result: true
        pixelSize: 10
        text: has ? root.hand.result.text : "PUSH"
        fill: has ? root.hand.result.fill : "white"
        opacity: has ? 1 : 0
        scale: has ? 1 : 0.6
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutBack } }
    }
}
