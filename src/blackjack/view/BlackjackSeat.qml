import QtQuick
import Parlorix.Ui
import Parlorix.Blackjack

// One seat of the 21 table: its hands side by side, the avatar (gold ring while it acts), the
// name, the stake stars and, for a friend who has not pressed Deal, "getting ready".
Column {
    id: root
    property var seat: ({})
    property real cardWidth: 30

    spacing: 5
    // Where the seat's cards and their totals end (their results, then the avatar and name
    // follow).
    readonly property real totalsBottom: (hands.visible ? hands.y + hands.height : placeholder.y + placeholder.height)
                                         - placeholder.resultRoom

    // Before the first deal an invisible hand holds the place the cards will take.
    BlackjackHand {
        id: placeholder
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !hands.visible
        opacity: 0
        hand: ({ cards: [] })
        cardWidth: root.cardWidth
    }
    Row {
        id: hands
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        visible: root.seat.hands !== undefined && root.seat.hands.length > 0
        Repeater {
            model: root.seat.hands ? root.seat.hands : []
            delegate: BlackjackHand {
                required property var modelData
                anchors.bottom: parent ? parent.bottom : undefined
                hand: modelData
                cardWidth: root.cardWidth
            }
        }
    }
    AvatarDot {
        anchors.horizontalCenter: parent.horizontalCenter
        name: root.seat.name === undefined ? "" : root.seat.name
        isMe: root.seat.isMe === true
        size: root.seat.avatarSize === undefined ? 30 : root.seat.avatarSize
        ring: root.seat.acting === true ? UiKit.palette.gold : undefined
    }
    Text {
        objectName: "seatName"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.seat.name === undefined ? "" : root.seat.name
        textFormat: Text.PlainText
        font.family: UiKit.rounded
        font.weight: Font.Bold
        font.pixelSize: 11
        color: "white"
        elide: Text.ElideRight
        maximumLineCount: 1
        width: Math.min(implicitWidth, 110)
        horizontalAlignment: Text.AlignHCenter
    }
    Row {
        objectName: "stakeStars"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 2
        // Hidden stars keep their place, so the seat stays put.
        opacity: root.seat.showStake === true && root.seat.starsVisible === true ? 1 : 0
        Repeater {
            model: root.seat.stars === undefined ? 1 : root.seat.stars
            delegate: Symbol {
                name: "star.fill"
                size: root.seat.starSize === undefined ? 10 : root.seat.starSize
                color: UiKit.palette.cream
            }
        }
    }
    Text {
        objectName: "gettingReady"
        anchors.horizontalCenter: parent.horizontalCenter
        // Kept in place while hidden, so every seat lines up with the others.
        opacity: root.seat.gettingReady === true ? 1 : 0
        text: UiKit.tr("getting ready")
        font.family: UiKit.rounded
        font.weight: Font.DemiBold
        font.pixelSize: 9
        color: Qt.rgba(1, 1, 1, 0.55)
    }
}
