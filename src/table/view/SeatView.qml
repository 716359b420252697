import QtQuick
import Parlorix.Ui
import Parlorix.Table

// One seat of the poker table: hole cards fanned above a round avatar, a dark name plate with
// the name and the (counting) stack, a badge with the last action or "WINNER", the dealer
// button and the turn ring. Everything comes from `seat`, one entry of TableStageModel.seats;
// the view keeps no state of its own (the stack's counter aside) and takes no clicks.
Item {
    id: root
    property var seat: ({})
    // Set while the table is paused: the turn ring stops where it stands.
    property bool still: false

    readonly property real u: seat.unit || 60
    readonly property real d: seat.avatarSize || 0.66 * u
    readonly property bool isMe: !!seat.isMe
    readonly property bool acting: !!seat.acting
    readonly property bool winner: !!seat.isWinner
    readonly property var cards: seat.cards || []
    readonly property int n: cards.length
    readonly property real cw: (seat.cardWidth || 0.44 * u) * (isMe && n >= 3 ? 0.82 : 1)
    readonly property color gold: UiKit.palette.gold
    readonly property color green: UiKit.palette.green || Qt.rgba(0.35, 0.85, 0.45, 1)

    width: 1.6 * u
    height: d
    opacity: seat.opacity === undefined ? 1 : seat.opacity
    // Notices (a progress toast, the table's banner) stand clear of the seat's cards, avatar
    // and plate.
    Component.onCompleted: {
        UiKit.keepClear(row)
        UiKit.keepClear(root) // the avatar's line, and the seat's moves
        UiKit.keepClear(plate)
    }
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

    // ---- Hole cards, behind the plate: their bottom edge cardOverlap below the frame's top.
    Item {
        id: cardsBox
        objectName: "seatCards"
        width: root.width
        height: root.d
        y: -(root.d - (root.seat.cardOverlap || 0))

        Column {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 0.06 * root.u

            Item {
                // The viewer's hand name above the cards.
                objectName: "handNameTag"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: opacity > 0
                opacity: root.seat.showsHandName ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                width: handName.implicitWidth + 20
                height: handName.implicitHeight + 6
                CandyShape {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.55)
                    strokeColor: Qt.rgba(root.gold.r, root.gold.g, root.gold.b, 0.35)
                    strokeWidth: 1
                }
                Text {
                    id: handName
                    anchors.centerIn: parent
                    text: root.seat.handName || ""
                    textFormat: Text.PlainText
                    font.family: UiKit.rounded
                    font.weight: Font.Bold
                    font.pixelSize: Math.max(0.19 * root.u, 11)
                    color: root.seat.folded ? Qt.rgba(1, 1, 1, 0.6) : UiKit.palette.cream
                }
            }

            Item {
                id: row
                objectName: "cardRow"
                anchors.horizontalCenter: parent.horizontalCenter
                readonly property real overlap: root.isMe ? (root.n > 2 ? 0.42 : 0.28)
                                                          : (root.n >= 3 ? (root.seat.showsCards ? 0.45 : 0.6)
                                                                         : (root.seat.showsCards ? 0.3 : 0.42))
                readonly property real step: root.isMe ? (root.n > 2 ? 5 : 6) : (root.n >= 3 ? 5 : 7)
                width: root.n > 0 ? root.n * root.cw - (root.n - 1) * overlap * root.cw : root.cw
                height: (root.isMe ? 1.42 : 1.4) * root.cw

                // A new hand's cards drop in from 30 points above while flipping over.
                property real drop: 0
                property real flip: 0
                property string handKey: ""
                readonly property string key: root.n > 0 ? String(root.n) + (root.cards[0].card ? JSON.stringify(root.cards[0].card) : "b") : ""
                onKeyChanged: {
                    if (key !== "" && handKey === "") {
                        drop = -30
                        flip = 90
                        enter.restart()
                    }
                    handKey = key
                }
                ParallelAnimation {
                    id: enter
                    NumberAnimation { target: row; property: "drop"; to: 0; duration: 300; easing.type: Easing.OutCubic }
                    NumberAnimation { target: row; property: "flip"; to: 0; duration: 300; easing.type: Easing.OutCubic }
                }

                Repeater {
                    model: root.cards
                    FlipIn {
                        id: slot
                        required property var modelData
                        required property int index
                        readonly property real mid: (root.n - 1) / 2
                        angle: row.flip
                        x: index * root.cw * (1 - row.overlap)
                        y: row.height - root.cw * 1.4 + row.drop
                           + (root.isMe ? (root.n >= 3 ? Math.abs(index - mid) * root.cw * 0.03
                                                       : (index === 1 ? -0.02 * root.cw : 0))
                                        : 0)
                        width: root.cw
                        height: 1.4 * root.cw
                        transform: Rotation {
                            origin.x: root.cw / 2
                            origin.y: 1.4 * root.cw
                            angle: row.step * (slot.index - slot.mid)
                        }
                        CardView {
                            card: slot.modelData.card || null
                            faceDown: !!slot.modelData.faceDown
                            cardWidth: root.cw
                            highlighted: !!slot.modelData.highlighted
                            dimmed: !!slot.modelData.dimmed
                        }
                    }
                }
            }
        }
    }

    // ---- The name plate, hanging below the avatar.
    Item {
        id: plate
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0.58 * root.d
        width: Math.max(1.15 * root.u, Math.max(nameText.implicitWidth, stackText.width) + 0.28 * root.u)
        height: 0.4 * root.d + nameText.implicitHeight + stackText.height + 0.06 * root.u + (badge.kind !== 0 ? 4 : 0)

        Shadow {
            target: plateShape
            cornerRadius: 0.22 * root.u
            color: Qt.rgba(0, 0, 0, 0.55)
            blur: 0.06 * root.u
            dy: 0.03 * root.u
        }
        CandyShape {
            id: plateShape
            objectName: "namePlate"
            anchors.fill: parent
            radius: 0.22 * root.u
            stops: [Qt.rgba(0.16, 0.16, 0.16, 1), Qt.rgba(0.06, 0.06, 0.06, 1)]
            strokeColor: root.acting ? root.gold : root.winner ? root.green : Qt.rgba(1, 1, 1, 0.14)
            strokeWidth: root.acting || root.winner ? 1.6 : 1
            Behavior on strokeColor { ColorAnimation { duration: 250 } }
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0.4 * root.d
            Text {
                id: nameText
                objectName: "seatName"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.seat.name || ""
                textFormat: Text.PlainText
                font.family: UiKit.rounded
                font.weight: Font.DemiBold
                font.pixelSize: Math.max(0.185 * root.u, 11)
                color: Qt.rgba(1, 1, 1, 0.92)
                elide: Text.ElideRight
                width: Math.min(implicitWidth, 2.4 * root.u)
                horizontalAlignment: Text.AlignHCenter
            }
            NumberText {
                id: stackText
                objectName: "seatStack"
                anchors.horizontalCenter: parent.horizontalCenter
                readonly property int line: root.seat.stackLine || 0
                text: line === 0 ? counter.text : (root.seat.stackText || "")
                pixelSize: Math.max(0.21 * root.u, 12)
                weight: Font.Black
                color: root.seat.out ? Qt.rgba(1, 1, 1, 0.55) : line === 1 ? UiKit.palette.coral : root.gold
            }
        }
        CountingNumber {
            id: counter
            animate: root.winner && (root.seat.stackLine || 0) === 0
            value: root.seat.stack || 0
        }

        // The badge hangs across the plate's lower edge.
        Item {
            id: badge
            objectName: "seatBadge"
            readonly property int kind: root.seat.badge || 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height - height + 0.14 * root.u
            width: badgeText.implicitWidth + (kind === 1 ? 16 : 14)
            height: badgeText.implicitHeight + 4
            visible: scale > 0.01
            scale: kind === 0 ? 0 : 1
            opacity: kind === 0 ? 0 : 1
            Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutBack } }
            Behavior on opacity { NumberAnimation { duration: 200 } }
            Shadow {
                target: badgeShape
                cornerRadius: badgeShape.height / 2
                color: badge.kind === 1 ? Qt.rgba(root.gold.r, root.gold.g, root.gold.b, 0.7) : Qt.rgba(0, 0, 0, 0.5)
                blur: badge.kind === 1 ? 6 : 2
                dy: badge.kind === 1 ? 0 : 1
            }
            CandyShape {
                id: badgeShape
                anchors.fill: parent
                radius: height / 2
                stops: badge.kind === 1 ? UiKit.goldGradient : []
                color: badge.kind === 2 ? UiKit.palette.coral
                     : badge.kind === 3 ? UiKit.palette.rose
                     : badge.kind === 4 ? Qt.rgba(0.35, 0.35, 0.35, 1)
                     : badge.kind === 5 ? root.green : "transparent"
            }
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: root.seat.badgeText || ""
                textFormat: Text.PlainText
                font.family: UiKit.rounded
                font.weight: Font.Black
                font.pixelSize: Math.max(0.14 * root.u, 9)
                font.letterSpacing: badge.kind === 1 ? 0.6 : 0.4
                color: badge.kind === 1 ? Qt.rgba(0.25, 0.16, 0.02, 1)
                     : (badge.kind === 2 || badge.kind === 3) ? "white" : "black"
            }
        }
    }

    // ---- The avatar with its ring and the dealer button.
    Item {
        id: avatar
        objectName: "seatAvatar"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.d
        height: root.d
        readonly property var tones: root.isMe && !root.seat.isBot ? UiKit.avatarOfHue(UiSettings.avatarHue)
                                                                   : UiKit.avatarOfName(root.seat.name || "")
        readonly property string glyph: root.seat.isBot ? UiKit.avatarOfName(root.seat.name || "").animal
                                      : root.isMe ? UiSettings.avatarGlyph : ""

        // The ring: countdown, pulse or the winner's green.
        Item {
            id: ring
            objectName: "seatRing"
            readonly property int kind: root.seat.ring || 0
            anchors.centerIn: parent
            width: 1.18 * root.d
            height: width
            visible: kind !== 0
            property real fraction: 1
            property real pulse: 1
            // On the OpenGL path every change redraws the whole window, so a tick that would not
            // change what is seen changes nothing: the countdown's arc moves in whole pixels of
            // its length, and the pulse in eight steps of its swing (a tick between steps
            // assigns the same value, which notifies nothing).
            readonly property real arcSteps: Math.max(1, Math.round(Math.PI * (width - 0.09 * root.d)))
            function refresh() {
                if (kind === 1) {
                    const left = Math.max((root.seat.turnSecondsLeft || 0) - (Date.now() - (root.seat.receivedAtMs || Date.now())) / 1000, 0)
                    const exact = Math.min(left / Math.max(root.seat.ringTotal || 1, 0.001), 1)
                    fraction = Math.ceil(exact * arcSteps) / arcSteps
                } else if (kind === 2) {
                    const wave = 0.5 + 0.5 * Math.sin(3.2 * Date.now() / 1000)
                    pulse = 0.55 + 0.45 * Math.round(8 * wave) / 8
                }
            }
            onKindChanged: refresh()
            Component.onCompleted: refresh()
            Timer {
                // Only the acting seat ticks: the countdown ten times a second, the pulse at 30.
                running: (ring.kind === 1 || ring.kind === 2) && !root.still
                repeat: true
                interval: ring.kind === 1 ? 100 : 33
                onTriggered: ring.refresh()
            }
            readonly property color tone: kind === 3 ? root.green
                                        : kind === 1 && fraction < 0.25 ? UiKit.palette.coral : root.gold
            Shadow {
                target: ringCircle
                visible: ring.kind === 2 || ring.kind === 3
                ellipse: true
                // The pulse fades the layer rather than its colour, so its picture is drawn once.
                color: Qt.rgba(ring.tone.r, ring.tone.g, ring.tone.b, 0.8)
                opacity: ring.kind === 3 ? 1 : ring.pulse
                blur: (ring.kind === 3 ? 0.14 : 0.12) * root.d
            }
            CandyShape {
                id: ringCircle
                anchors.fill: parent
                ellipse: true
                ring: 0.09 * root.d
                visible: ring.kind !== 1
                color: ring.tone
                opacity: ring.kind === 2 ? ring.pulse : 1
            }
            CandyShape {
                anchors.fill: parent
                visible: ring.kind === 1
                ellipse: true
                strokeColor: Qt.rgba(1, 1, 1, 0.15)
                strokeWidth: 0.09 * root.d
            }
            CandyShape {
                anchors.fill: parent
                visible: ring.kind === 1
                ellipse: true
                strokeColor: ring.tone
                strokeWidth: 0.09 * root.d
                sweep: ring.fraction
            }
        }

        Shadow {
            target: disc
            ellipse: true
            color: Qt.rgba(0, 0, 0, 0.5)
            blur: 0.08 * root.d
            dy: 0.05 * root.d
        }
        CandyShape {
            id: disc
            anchors.fill: parent
            ellipse: true
            diagonal: true
            stops: [avatar.tones.light, avatar.tones.dark]
        }
        CandyShape {
            anchors.fill: parent
            ellipse: true
            stops: [Qt.rgba(1, 1, 1, 0.28), Qt.rgba(1, 1, 1, 0), Qt.rgba(0, 0, 0, 0.25)]
        }
        CandyShape {
            anchors.fill: parent
            ellipse: true
            ring: 1
            color: Qt.rgba(0, 0, 0, 0.45)
        }
        // The player's own photo from the online service, when chosen and there.
        RoundPhoto {
            id: photo
            objectName: "seatPhoto"
            anchors.fill: parent
            readonly property bool wanted: root.isMe && !root.seat.isBot && UiSettings.showsGamePhoto
            visible: wanted && ready
            source: wanted ? UiSettings.gamePhoto : ""
        }
        Symbol {
            visible: !photo.visible && avatar.glyph.length > 0
            anchors.centerIn: parent
            name: avatar.glyph
            size: 0.46 * root.d
            color: Qt.rgba(1, 1, 1, 0.95)
        }
        Text {
            objectName: "seatInitials"
            visible: !photo.visible && avatar.glyph.length === 0
            anchors.centerIn: parent
            text: UiKit.avatarInitials(root.seat.name || "")
            textFormat: Text.PlainText
            color: "white"
            font.family: UiKit.rounded
            font.weight: Font.Black
            font.pixelSize: 0.42 * root.d
        }
        Item {
            // Out of the game: a plum veil and a cross.
            anchors.fill: parent
            visible: !!root.seat.out
            CandyShape {
                anchors.fill: parent
                ellipse: true
                color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.65)
            }
            Symbol {
                anchors.centerIn: parent
                name: "xmark"
                size: 0.4 * root.d
                bold: true
                color: Qt.rgba(1, 1, 1, 0.8)
            }
        }

        Item {
            id: button
            objectName: "dealerButton"
            visible: !!root.seat.dealerButton
            width: 0.26 * root.u
            height: width
            x: parent.width - width + 0.18 * root.d
            y: -0.06 * root.d
            Shadow {
                target: buttonDisc
                ellipse: true
                color: Qt.rgba(0, 0, 0, 0.5)
                blur: 2
                dy: 1
            }
            CandyShape {
                id: buttonDisc
                anchors.fill: parent
                ellipse: true
                stops: ["white", Qt.rgba(0.82, 0.82, 0.82, 1)]
                strokeColor: Qt.rgba(UiKit.palette.apricot.r, UiKit.palette.apricot.g, UiKit.palette.apricot.b, 0.8)
                strokeWidth: 1
            }
            Text {
                anchors.centerIn: parent
                text: UiKit.tr("D")
                font.family: UiKit.rounded
                font.weight: Font.Black
                font.pixelSize: Math.max(0.15 * root.u, 9)
                color: Qt.rgba(0.2, 0.15, 0.05, 1)
            }
        }
    }
}
