import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile

// The rules page: eight sections in a fixed order, with the nine hands from best to worst.
Item {
    id: root
    objectName: "howToPlayView"
    signal done()

    readonly property var sections: [
        {title: QT_TR_NOOP("The goal"), body: [QT_TR_NOOP("Stay or Fold is Texas Hold'em played for stars. Everyone starts with 15\u2605 and plays 6 hands. Each player gets two private cards and five shared cards come face up. The best five-card hand wins the stars in the pot. Most stars at the end wins the game.")]},
        {title: QT_TR_NOOP("A hand, step by step"), body: [QT_TR_NOOP("1. Everyone gets two cards. Choose Stay or Fold."), QT_TR_NOOP("2. Three shared cards (the flop). Choose again."), QT_TR_NOOP("3. One more shared card (the turn). Choose again."), QT_TR_NOOP("4. The last shared card (the river). Choose again."), QT_TR_NOOP("5. Showdown: the best hand takes the pot.")]},
        {title: QT_TR_NOOP("Your choices"), body: [QT_TR_NOOP("**Stay** puts 1\u2605 in the pot for that round. **Fold** gives up the hand: you pay nothing more, but the stars you already put in stay in the pot."), QT_TR_NOOP("**Bold** puts in 2\u2605, and everyone still in must match 2\u2605 or fold. You can go Bold twice per hand."), QT_TR_NOOP("If you run out of stars you can only play for what you have, and you are out of the game at 0\u2605.")]},
        {title: QT_TR_NOOP("21"), body: [QT_TR_NOOP("Beat the dealer without going over 21. Each round costs 1\u2605. **Hit** takes a card, **Stand** keeps your hand, **Go big** doubles your stake for one more card."), QT_TR_NOOP("A win pays 1\u2605. A natural 21 on the first two cards pays 2\u2605. A tie pays nothing.")]},
        {title: QT_TR_NOOP("Solitaire and 2048"), body: [QT_TR_NOOP("Klondike, FreeCell and Spider: tap a card to send it where it can go, or drag it. Undo and Hint are always there, and you can ask for a deal that can always be won."), QT_TR_NOOP("2048 is played with cards: swipe (or use the arrow keys or a trackpad) to slide them. Two of a kind make the next one up. Reach 2048!")]},
        {title: QT_TR_NOOP("Play with friends"), body: [QT_TR_NOOP("Stay or Fold and 21 can be played with family and friends nearby. One person sets up a table in the room, and everyone else finds it under Tables nearby on their own device. Computer players fill the empty seats. Every game also has a Watch the computers play button.")]},
        {title: QT_TR_NOOP("Hands, best to worst"), examples: true},
        {title: QT_TR_NOOP("Using the hints"), body: [QT_TR_NOOP("The hint card shows your hand, your chance to win, and what Stay or Bold costs. If your chance is higher than your fair share of the table, staying pays off over time. Peek shows one card of a computer player, twice per game.")]}
    ]
    readonly property var examples: [
        {cat: QT_TR_NOOP("Straight Flush"), cards: "9h 8h 7h 6h 5h", text: QT_TR_NOOP("Five in a row, all one suit. A-K-Q-J-10 is a Royal Flush.")},
        {cat: QT_TR_NOOP("Four of a Kind"), cards: "Qc Qd Qh Qs 4d", text: QT_TR_NOOP("Four cards of the same rank.")},
        {cat: QT_TR_NOOP("Full House"), cards: "Kc Kd Kh 7s 7d", text: QT_TR_NOOP("Three of one rank and two of another.")},
        {cat: QT_TR_NOOP("Flush"), cards: "Ah 9h 7h 4h 2h", text: QT_TR_NOOP("Five cards of one suit.")},
        {cat: QT_TR_NOOP("Straight"), cards: "10c 9d 8h 7s 6d", text: QT_TR_NOOP("Five in a row. Ace can be high or low.")},
        {cat: QT_TR_NOOP("Three of a Kind"), cards: "8c 8d 8h Ks 2d", text: QT_TR_NOOP("Three cards of the same rank.")},
        {cat: QT_TR_NOOP("Two Pair"), cards: "Jc Jd 5h 5s Ad", text: QT_TR_NOOP("Two different pairs.")},
        {cat: QT_TR_NOOP("One Pair"), cards: "10c 10d Ah 7s 3d", text: QT_TR_NOOP("Two cards of the same rank.")},
        {cat: QT_TR_NOOP("High Card"), cards: "Ac Jd 8h 5s 3d", text: QT_TR_NOOP("Nothing else. The highest card plays.")}
    ]

    // "9h" → {rank: 9, suit: 2}; suits c d h s are 0 to 3.
    function parseCards(text) {
        const ranks = {"J": 11, "Q": 12, "K": 13, "A": 14}
        return text.split(" ").map(function (code) {
            const r = code.slice(0, -1)
            return {rank: ranks[r] !== undefined ? ranks[r] : Number(r), suit: "cdhs".indexOf(code.slice(-1))}
        })
    }

    SheetPage {
        anchors.fill: parent
        title: UiKit.tr("How to Play")
        maxContentWidth: 640
        spacing: 20
        onDone: root.done()

        Repeater {
            model: root.sections
            delegate: Column {
                width: parent.width
                spacing: 8
                Text {
                    objectName: "helpSection"
                    text: UiKit.tr(modelData.title)
                    color: "white"
                    font.family: UiKit.rounded
                    font.weight: Font.Bold
                    font.pixelSize: 20
                }
                Column {
                    visible: !modelData.examples
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: modelData.body || []
                        delegate: Text {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            textFormat: Text.StyledText
                            text: UiKit.markdown(modelData)
                            color: "white"
                            font.pixelSize: 14
                        }
                    }
                }
                Column {
                    visible: modelData.examples === true
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: modelData.examples ? root.examples : []
                        delegate: Row {
                            spacing: 12
                            Item {
                                width: 93
                                height: 42
                                Row {
                                    spacing: -12
                                    Repeater {
                                        model: root.parseCards(modelData.cards)
                                        delegate: CardView { card: modelData; cardWidth: 30 }
                                    }
                                }
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 1
                                Text {
                                    text: UiKit.tr(modelData.cat)
                                    color: "white"
                                    font.weight: Font.DemiBold
                                    font.pixelSize: 15
                                }
                                Text {
                                    text: UiKit.tr(modelData.text)
                                    color: Qt.rgba(1, 1, 1, 0.6)
                                    font.pixelSize: 12
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
