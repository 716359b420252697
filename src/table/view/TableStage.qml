import QtQuick
import Parlorix.Ui
import Parlorix.Table

// The poker table scene: the felt with the seats round its rim, the dealer at the top, the
// board and the pot in the middle, bets and winnings before the seats, and every moving effect
// of the effects model (deal flights, the all-in stamp, tips, emote bubbles, the celebration).
// It only lays out and draws what `stage` (a TableStageModel) computes; it sends nothing.
// The owner sizes it; the stage tells the model its size.
Item {
    id: root
    objectName: "tableStage"
    property TableStageModel stage: null
    property bool showDealer: true
    // A paused table holds still: the dealer stops breathing and the thinking seat's pulse
    // stops, so nothing is redrawn while nothing happens.
    property bool still: false
    // The felt under the seats; the table screen may give its own surface (Component with
    // width, height and glow).
    property Component surface: null
    // The window rectangles of the notices the screen lays over the table (its banner).
    property var notices: []

    readonly property var m: stage ? stage.metrics : ({})
    readonly property real c: m.c || 48
    readonly property var dealer: stage ? stage.dealer : ({})
    readonly property var seats: stage ? stage.seats : []
    readonly property bool tall: !!m.tall

    clip: true
    Binding { target: root.stage; property: "stageWidth"; value: root.width; when: root.stage !== null }
    Binding { target: root.stage; property: "stageHeight"; value: root.height; when: root.stage !== null }

    // 1. The dealer portrait, its lower part hidden by the felt in front of it.
    DealerView {
        objectName: "stageDealer"
        visible: root.showDealer
        still: root.still
        portraitWidth: 1.25 * root.c
        mood: root.dealer.mood || 0
        x: (root.m.dealerX || 0) - width / 2
        y: (root.m.dealerY || 0) - height / 2
    }

    // 2. The felt.
    Item {
        id: feltBox
        objectName: "stageFelt"
        width: root.m.tw || 120
        height: root.m.th || 120
        x: (root.m.cx || 0) - width / 2
        y: (root.m.cy || 0) - height / 2
        Loader {
            anchors.fill: parent
            sourceComponent: root.surface !== null ? root.surface : defaultFelt
            onLoaded: {
                if (item.hasOwnProperty("glow")) item.glow = Qt.binding(() => root.stage ? root.stage.glow : false)
            }
        }
        Component {
            id: defaultFelt
            Item {
                property bool glow: false
                Shadow {
                    target: felt
                    visible: parent.glow
                    cornerRadius: felt.radius
                    color: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.7)
                    blur: 14
                }
                FeltPanel {
                    id: felt
                    anchors.fill: parent
                    radius: Math.min(width, height) / 2
                }
            }
        }
    }

    // 3. The dealer's hands over the deck, kicking toward the seat of the latest card.
    DealerHands {
        objectName: "stageHands"
        visible: root.showDealer && root.tall
        unit: root.c
        shuffling: !!root.dealer.shuffling
        kick: ({ x: root.dealer.kickX || 0, y: root.dealer.kickY || 0 })
        kickTick: root.dealer.launched || 0
        x: (root.m.deckX || 0) - width / 2
        y: (root.m.deckY || 0) - height / 2
    }

    // 4. The deck pile when no dealer is shown.
    DeckPile {
        objectName: "deckPile"
        readonly property bool on: !root.showDealer && root.tall && !!root.dealer.dealing
        cardWidth: 0.4 * root.c
        x: (root.m.deckX || 0) - width / 2
        y: (root.m.deckY || 0) - height / 2
        opacity: on ? 1 : 0
        scale: on ? 1 : 0.8
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Behavior on scale { NumberAnimation { duration: 200 } }
    }

    // 5. What the dealer says.
    DealerSpeech {
        objectName: "dealerSpeech"
        // A progress toast or the table's banner may rest beside the dealer (a Sit & Go's last
        // hand brings the finishing place with the dealer's word on the pot): the dealer keeps
        // the word rather than have it show through their lines.
        readonly property rect inWindow: root.mapToItem(null, x, y, width, height)
        readonly property bool underNotice: [UiKit.toastRect].concat(root.notices).some(
            n => n.width > 0 && n.x < inWindow.x + inWindow.width && inWindow.x < n.x + n.width
                 && n.y < inWindow.y + inWindow.height && inWindow.y < n.y + n.height)
        visible: root.showDealer && text.length > 0 && opacity > 0
        shown: !underNotice
        text: root.dealer.line || ""
        unit: root.c
        x: (root.dealer.speechX || 0) - width / 2
        y: (root.dealer.speechY || 0) - height / 2
    }

    // 6. The centre column: the result banner or the pot, the board, the pot's chips.
    Column {
        id: column
        objectName: "centreColumn"
        spacing: 0.1 * root.c
        x: (root.m.cx || 0) - width / 2
        y: (root.m.columnY || 0) - height / 2
        readonly property var lines: root.stage ? root.stage.banner : []
        readonly property bool hasBanner: lines.length > 0
        readonly property real bw: root.m.boardWidth || 30

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: column.hasBanner ? bannerBox.width : potPill.width
            height: column.hasBanner ? bannerBox.height : potPill.height

            Item {
                id: bannerBox
                objectName: "resultBanner"
                anchors.centerIn: parent
                visible: column.hasBanner
                width: Math.min(bannerLines.implicitWidth + 32, 0.72 * (root.m.tw || 300))
                height: bannerLines.implicitHeight + 14
                readonly property bool mine: root.stage && root.stage.celebration.present && root.stage.celebration.meWon
                scale: mine ? 1.08 : 1
                Behavior on scale { SpringAnimation { spring: 3; damping: 0.25 } }
                Shadow {
                    target: bannerPanel
                    cornerRadius: 12
                    color: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.25)
                    blur: 12
                }
                CandyPanel {
                    id: bannerPanel
                    anchors.fill: parent
                    radius: 12
                    tint: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.55)
                }
                Column {
                    id: bannerLines
                    anchors.centerIn: parent
                    spacing: 2
                    Repeater {
                        model: column.lines
                        Text {
                            required property string modelData
                            required property int index
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(implicitWidth, 0.72 * (root.m.tw || 300) - 32)
                            text: modelData
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 0.7 * font.pixelSize
                            font.family: UiKit.rounded
                            font.weight: Font.Black
                            font.pixelSize: index === 0 ? Math.max(0.2 * root.c, 12) : Math.max(0.16 * root.c, 12)
                            color: index === 0 ? UiKit.palette.cream : UiKit.palette.gold
                        }
                    }
                }
            }

            Item {
                id: potPill
                objectName: "potPill"
                anchors.centerIn: parent
                visible: !column.hasBanner
                opacity: root.stage && root.stage.pot > 0 ? 1 : 0
                width: potRow.implicitWidth + 24
                height: potRow.implicitHeight + 6
                CandyShape {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.45)
                    strokeColor: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.3)
                    strokeWidth: 1
                }
                Row {
                    id: potRow
                    anchors.centerIn: parent
                    spacing: 5
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: UiKit.tr("POT")
                        font.family: UiKit.rounded
                        font.weight: Font.Black
                        font.pixelSize: Math.max(0.13 * root.c, 9)
                        font.letterSpacing: 1
                        color: Qt.rgba(1, 1, 1, 0.6)
                    }
                    NumberText {
                        objectName: "potAmount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: UiKit.groupedNumber(root.stage ? root.stage.pot : 0)
                        pixelSize: Math.max(0.21 * root.c, 13)
                        weight: Font.Black
                        color: UiKit.palette.cream
                    }
                }
            }
        }

        Row {
            id: boardRow
            objectName: "boardRow"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 0.12 * column.bw
            Repeater {
                model: 5
                Item {
                    id: slot
                    required property int index
                    readonly property var info: root.stage ? root.stage.board[index] : ({ present: false })
                    readonly property bool present: !!info.present
                    width: column.bw
                    height: 1.4 * column.bw
                    CandyShape {
                        anchors.fill: parent
                        radius: 0.11 * column.bw
                        color: Qt.rgba(0, 0, 0, 0.1)
                        strokeColor: Qt.rgba(1, 1, 1, 0.1)
                        strokeWidth: 1
                    }
                    // The deal-in: from the deck, edge-on and small, turning flat into the slot.
                    // A board already out when the stage opens shows at once.
                    property real dealt: present ? 1 : 0
                    property bool ready: false
                    onPresentChanged: {
                        if (!ready) return
                        if (present) { dealt = 0; dealIn.restart() } else { dealt = 0 }
                    }
                    Component.onCompleted: { dealt = present ? 1 : 0; ready = true }
                    NumberAnimation { id: dealIn; target: slot; property: "dealt"; to: 1; duration: 450; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
                    FlipIn {
                        visible: slot.present
                        angle: 90 * (1 - slot.dealt)
                        width: column.bw
                        height: 1.4 * column.bw
                        x: (slot.info.dx || 0) * (1 - slot.dealt)
                        y: (slot.info.dy || 0) * (1 - slot.dealt)
                        scale: 0.6 + 0.4 * slot.dealt
                        CardView {
                            objectName: "boardCard" + slot.index
                            card: slot.info.card || null
                            cardWidth: column.bw
                            highlighted: !!slot.info.highlighted
                            dimmed: !!slot.info.dimmed
                        }
                    }
                }
            }
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !column.hasBanner
            width: potChips.width
            height: 0.42 * root.c
            ChipStack {
                id: potChips
                objectName: "potChips"
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                amount: root.stage ? root.stage.pot : 0
                size: Math.max(0.22 * root.c, 12)
                opacity: root.stage && root.stage.pot > 0 ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
            }
        }
    }

    // 7 and 8. Bets and winnings between each seat and the centre.
    Repeater {
        model: root.stage ? root.stage.seatCount : 0
        Item {
            id: chipsOf
            required property int index
            readonly property var seat: root.seats[index] || ({})
            readonly property real sz: Math.max(0.23 * root.c, 12)
            ChipStack {
                // A bet grows in from 0.4 of its size; when it is taken in it slides to the
                // table centre while fading.
                id: betChips
                objectName: "bet" + chipsOf.index
                readonly property var bet: chipsOf.seat.bet || 0
                property var shownAmount: 0
                property real leave: 1
                amount: shownAmount
                size: chipsOf.sz
                showAmount: true
                visible: leave < 1
                opacity: 1 - leave
                scale: 0.4 + 0.6 * (1 - leave)
                x: (chipsOf.seat.chipX || 0) + ((root.m.cx || 0) - (chipsOf.seat.chipX || 0)) * (bet > 0 ? 0 : leave) - width / 2
                y: (chipsOf.seat.chipY || 0) + ((root.m.cy || 0) - (chipsOf.seat.chipY || 0)) * (bet > 0 ? 0 : leave) - height / 2
                function follow() {
                    if (bet > 0) {
                        shownAmount = bet
                        if (leave > 0) { betMove.to = 0; betMove.restart() }
                    } else if (leave < 1) {
                        betMove.to = 1
                        betMove.restart()
                    }
                }
                onBetChanged: follow()
                Component.onCompleted: { shownAmount = bet; leave = bet > 0 ? 0 : 1 }
                NumberAnimation { id: betMove; target: betChips; property: "leave"; duration: 450; easing.type: Easing.InOutQuad }
            }
            ChipStack {
                // Winnings slide out from the table centre to the seat.
                id: wonChips
                objectName: "won" + chipsOf.index
                readonly property var won: chipsOf.seat.won || 0
                property real arrive: 1
                amount: won
                size: chipsOf.sz
                showAmount: true
                visible: won > 0
                x: (root.m.cx || 0) + ((chipsOf.seat.chipX || 0) - (root.m.cx || 0)) * arrive - width / 2
                y: (root.m.cy || 0) + ((chipsOf.seat.chipY || 0) - (root.m.cy || 0)) * arrive - height / 2
                onWonChanged: if (won > 0) { arrive = 0; wonMove.restart() }
                NumberAnimation { id: wonMove; target: wonChips; property: "arrive"; to: 1; duration: 600; easing.type: Easing.OutCubic }
            }
        }
    }

    // 9. The seats, each by its position at the table.
    Repeater {
        model: root.stage ? root.stage.seatCount : 0
        SeatView {
            required property int index
            objectName: "seat" + index
            seat: root.seats[index] || ({})
            still: root.still
            x: (seat.x || 0) - width / 2
            y: (seat.y || 0) - height / 2
        }
    }

    // 10. Hole cards in flight.
    Repeater {
        model: root.stage ? root.stage.flights.length : 0
        DealFlightCard {
            required property int index
            readonly property var f: root.stage.flights[index] || ({})
            objectName: "flight" + index
            flying: !!f.flying
            cardWidth: f.width || 20
            origin: Qt.point(f.x0 || 0, f.y0 || 0)
            target: Qt.point(f.x1 || 0, f.y1 || 0)
            angle: f.angle || 0
        }
    }

    // 11. The all-in stamp.
    AllInStamp {
        objectName: "allInStamp"
        readonly property var s: root.stage ? root.stage.stamp : ({})
        visible: !!s.present
        tick: s.tick || 0
        size: s.size || 18
        x: s.x || 0
        y: s.y || 0
    }

    // 12. Tips flying to the dealer, each kept by its id while it flies.
    Item {
        anchors.fill: parent
        ListModel { id: tipModel }
        Connections {
            target: root.stage
            function onChanged() { root.syncTips() }
        }
        Repeater {
            model: tipModel
            TipChipFlight {
                objectName: "tipFlight"
                required property var tipAmount
                required property real size0
                required property real x0
                required property real y0
                required property real x1
                required property real y1
                amount: tipAmount
                size: size0
                origin: Qt.point(x0, y0)
                target: Qt.point(x1, y1)
            }
        }
    }
    function syncTips() {
        const tips = stage ? stage.tips : []
        const ids = tips.map(t => t.id)
        for (let i = tipModel.count - 1; i >= 0; --i)
            if (ids.indexOf(tipModel.get(i).tipId) < 0) tipModel.remove(i)
        for (const t of tips) {
            let known = false
            for (let i = 0; i < tipModel.count; ++i) if (tipModel.get(i).tipId === t.id) known = true
            if (!known) tipModel.append({ tipId: t.id, tipAmount: t.amount, size0: t.size, x0: t.x0, y0: t.y0, x1: t.x1, y1: t.y1 })
        }
    }
    Component.onCompleted: syncTips()

    // 13. Emote bubbles beside their seats. One place per seat that lives as long as the seat:
    // the bubble list is rebuilt with every change of the table (many times a second during a
    // deal), and an item made afresh from it would replay its entrance each time.
    Repeater {
        model: root.stage ? root.stage.seatCount : 0
        Item {
            id: bubbleSlot
            required property int index
            readonly property var entry: {
                const list = root.stage ? root.stage.bubbles : []
                for (let i = 0; i < list.length; ++i)
                    if (list[i].seat === index) return list[i]
                return null
            }
            // The bubble last shown, kept while it fades away.
            property var last: ({})
            // 0 = gone, 1 = fully shown: opacity, and a scale from 0.4 about the stage centre.
            property real shown: 0
            onEntryChanged: {
                if (entry !== null) {
                    last = entry
                    if (!bubbleIn.running && (bubbleOut.running || shown < 1)) {
                        bubbleOut.stop()
                        bubbleIn.start()
                    }
                } else if (shown > 0 && !bubbleOut.running) {
                    bubbleIn.stop()
                    bubbleOut.start()
                }
            }
            Component.onCompleted: if (entry !== null) { last = entry; shown = 1 }
            NumberAnimation {
                id: bubbleIn
                target: bubbleSlot; property: "shown"; to: 1
                duration: 350; easing.type: Easing.OutBack; easing.overshoot: 1.4
            }
            NumberAnimation {
                id: bubbleOut
                target: bubbleSlot; property: "shown"; to: 0
                duration: 250; easing.type: Easing.InQuad
            }
            EmoteBubble {
                id: bubble
                objectName: "bubble" + bubbleSlot.index
                // A progress toast stands clear of what a player says.
                Component.onCompleted: UiKit.keepClearOfToasts(bubble)
                visible: bubbleSlot.shown > 0
                text: bubbleSlot.last.text || ""
                phrase: !!bubbleSlot.last.phrase
                unit: root.c
                seatOnLeft: bubbleSlot.last.seatOnLeft !== false
                x: (bubbleSlot.last.x || 0) - width / 2
                y: (bubbleSlot.last.y || 0) - height / 2
                opacity: Math.min(1, bubbleSlot.shown)
                transform: Scale {
                    origin.x: (root.m.cx || 0) - bubble.x
                    origin.y: (root.m.cy || 0) - bubble.y
                    xScale: 0.4 + 0.6 * bubbleSlot.shown
                    yScale: 0.4 + 0.6 * bubbleSlot.shown
                }
            }
        }
    }

    // 14. The celebration, over everything.
    Loader {
        id: celebration
        anchors.fill: parent
        readonly property var cel: root.stage ? root.stage.celebration : ({ present: false })
        active: !!cel.present
        sourceComponent: CelebrationLayer {
            objectName: "celebration"
            meWon: !!celebration.cel.meWon
            big: !!celebration.cel.big
            points: celebration.cel.points || []
            unit: root.c
            startElapsed: root.stage ? root.stage.celebrationElapsed() : 0
        }
    }
}
