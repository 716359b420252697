import QtQuick
import Parlorix.Ui
import Parlorix.Blackjack

// The felt of the 21 screen: the rules plate, the dealer with its speech bubble and cards, and
// the three seats (the viewer's own in the middle, lower and larger). Drawn from the screen
// rules' table face; nothing on it reacts to clicks. Every position comes from the model's
// layout for this size.
Item {
    id: root
    property BlackjackModel model: null
    property var table: ({})

    readonly property var lay: model ? model.layout(width, height) : ({ p: 80, q: 24 })
    readonly property real p: lay.p
    readonly property real q: lay.q
    readonly property var dealer: table.dealer ? table.dealer : ({ shown: false, slots: [], badge: null })
    readonly property var seats: table.seats ? table.seats : []
    // Where the dealer's cards and total end and where the viewer's own seat (the middle one)
    // begins, for what is laid over the felt.
    readonly property real dealerBottom: dealerHand.y + dealerHand.height
    readonly property real playerTop: seatRepeater.count > 1 && seatRepeater.itemAt(1) ? seatRepeater.itemAt(1).y
                                                                                        : height * 0.6
    readonly property real playerTotalsBottom: seatRepeater.count > 1 && seatRepeater.itemAt(1)
                                               ? seatRepeater.itemAt(1).y + seatRepeater.itemAt(1).totalsBottom
                                               : height * 0.8

    FeltPanel {
        anchors.fill: parent
        radius: 26
    }

    Column {
        objectName: "rulesPlate"
        // Printed on the felt: plum on a light felt, white on a dark one, so every felt
        // keeps it readable.
        readonly property var tones: UiKit.feltColors(UiSettings.feltStyle)
        readonly property bool darkFelt: 0.2126 * tones[1].r + 0.7152 * tones[1].g + 0.0722 * tones[1].b < 0.45
        readonly property color ink: darkFelt ? Qt.rgba(1, 1, 1, 0.55) : Qt.rgba(0.227, 0.129, 0.329, 0.42)
        x: root.lay.rules.x - width / 2
        y: root.lay.rules.y - height / 2
        spacing: 3
        Accessible.ignored: true
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: UiKit.tr("NATURAL 21 PAYS 2 ★")
            font.family: UiKit.rounded
            font.weight: Font.Black
            font.pixelSize: 13
            font.letterSpacing: 2.5
            color: parent.ink
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: UiKit.tr("DEALER STANDS ON 17")
            font.family: UiKit.rounded
            font.weight: Font.Bold
            font.pixelSize: 9
            font.letterSpacing: 1.5
            color: parent.ink
        }
    }

    DealerView {
        objectName: "dealer"
        portraitWidth: root.p
        mood: root.table.dealerMood === undefined ? 0 : root.table.dealerMood
        x: root.lay.dealer.x - width / 2
        y: root.lay.dealer.y - height / 2
    }

    DealerSpeech {
        id: speech
        objectName: "dealerSpeech"
        // A progress toast (a mission done) stands clear of what the dealer says.
        Component.onCompleted: UiKit.keepClearOfToasts(speech)
        readonly property string line: root.table.dealerLine ? root.table.dealerLine : ""
        unit: root.lay.speechUnit === undefined ? 44 : root.lay.speechUnit
        shown: line !== ""
        text: line
        // Kept inside the felt on narrow tables: the bubble's tail points at the dealer.
        x: Math.max(6, root.lay.speech.x - width / 2)
        y: root.lay.speech.y - height / 2
        z: 2
    }

    Column {
        id: dealerHand
        objectName: "dealerHand"
        x: root.lay.dealerCards.x - width / 2
        y: root.lay.dealerCards.y - 0.7 * root.q
        spacing: 4
        opacity: root.dealer.shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: -0.45 * root.q
            Repeater {
                model: root.dealer.slots
                delegate: Item {
                    required property var modelData
                    width: root.q
                    height: 1.4 * root.q
                    CardView {
                        visible: modelData.empty !== true
                        card: modelData.card
                        faceDown: modelData.faceDown === true
                        cardWidth: root.q
                    }
                }
            }
        }
        BlackjackBadge {
            objectName: "dealerTotal"
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property bool has: root.dealer.badge !== null && root.dealer.badge !== undefined
            visible: has
            text: has ? root.dealer.badge.text : ""
            fill: has ? root.dealer.badge.fill : "dark"
            opacity: has ? root.dealer.badge.opacity : 1
        }
    }

    Repeater {
        id: seatRepeater
        model: root.seats.length
        delegate: BlackjackSeat {
            required property int index
            objectName: "seat" + index
            seat: root.seats[index]
            cardWidth: root.lay.seatCardWidth ? root.lay.seatCardWidth[index] : 30
            // The seat's avatar sits on its point; the hands grow upwards from it.
            readonly property var at: root.lay.seats ? root.lay.seats[index] : ({ x: 0, y: 0 })
            x: at.x - width / 2
            y: Math.min(at.y - height / 2, root.height - height - 6)
            z: index === 1 ? 1 : 0
        }
    }
}
