import QtQuick
import Parlorix.Ui
import Parlorix.StayFold

// One seat of the table: avatar with its marks, name, stars, what it put in, the two hole
// cards and one badge line. seat: the seat's face from the model's state.
Item {
    id: root
    property var seat: ({})
    property real cardWidth: 30
    property int burstCount: 0
    property bool animate: true

    readonly property var badge: seat.badge === undefined ? ({kind: "none"}) : seat.badge
    readonly property var cards: seat.cards === undefined ? [] : seat.cards

    function colourOf(name) {
        switch (name) {
        case "green": return UiKit.palette.green
        case "coral": return UiKit.palette.coral
        case "gold": return UiKit.palette.gold
        case "cream": return UiKit.palette.cream
        case "plum": return UiKit.palette.plum
        case "muted": return Qt.rgba(1, 1, 1, 0.6)
        }
        return "white"
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    opacity: seat.opacity === undefined ? 1 : seat.opacity
    Behavior on opacity { enabled: root.animate; NumberAnimation { duration: 200 } }

    Column {
        id: column
        width: root.width
        spacing: 4

        // Header: avatar, name, stars, stars put in.
        Item {
            width: parent.width
            height: avatar.height
            AvatarDot {
                id: avatar
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.seat.name === undefined ? "" : root.seat.name
                isMe: root.seat.own === true
                size: root.seat.avatarSize === undefined ? 34 : root.seat.avatarSize
                ring: root.seat.ring === "cream" ? UiKit.palette.cream
                      : root.seat.ring === "gold" ? Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.8)
                      : undefined
            }
            // A new all-in count makes a new burst, which plays from its start.
            Repeater {
                model: root.seat.burst === true ? [root.burstCount] : []
                delegate: AllInBurst {
                    required property int modelData
                    objectName: "allInBurst"
                    count: modelData
                    x: avatar.x + (avatar.width - width) / 2
                    y: avatar.y + (avatar.height - height) / 2
                }
            }
            Item {
                objectName: "reaction"
                readonly property bool has: root.seat.reaction !== undefined && root.seat.reaction.length > 0
                property string kept: ""
                onHasChanged: if (has) kept = root.seat.reaction
                x: avatar.x + avatar.width - width / 2 + 14
                y: avatar.y - height / 2 - 12 + 12
                width: 30
                height: 30
                scale: has ? 1 : 0
                opacity: has ? 1 : 0
                Behavior on scale { enabled: root.animate; SpringAnimation { spring: 4; damping: 0.3 } }
                Behavior on opacity { enabled: root.animate; NumberAnimation { duration: 150 } }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Qt.rgba(1, 1, 1, 0.9)
                }
                Text {
                    anchors.centerIn: parent
                    text: parent.has ? root.seat.reaction : parent.kept
                    textFormat: Text.PlainText
                    font.family: UiKit.emoji
                    font.pixelSize: 20
                }
            }
        }
        Text {
            objectName: "seatName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.seat.name === undefined ? "" : root.seat.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "white"
            font.family: UiKit.rounded
            font.weight: Font.Bold
            font.pixelSize: 12
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 3
            Symbol {
                name: "star.fill"
                size: 10
                bold: true
                color: UiKit.palette.cream
                anchors.verticalCenter: parent.verticalCenter
            }
            NumberText {
                objectName: "seatStars"
                text: root.seat.stars === undefined ? "" : root.seat.stars
                pixelSize: 13
                weight: Font.Black
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "boldMark"
                visible: root.seat.boldMark === true
                text: "×2"
                textFormat: Text.PlainText
                color: UiKit.palette.gold
                font.family: UiKit.rounded
                font.weight: Font.Black
                font.pixelSize: 10
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Text {
            objectName: "seatPaid"
            visible: text.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.seat.paid === undefined ? "" : root.seat.paid
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.65)
            font.family: UiKit.rounded
            font.weight: Font.DemiBold
            font.pixelSize: 10
        }

        // Hole cards.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.cards.length > 0
            spacing: 4
            Repeater {
                model: root.cards
                delegate: Item {
                    required property var modelData
                    required property int index
                    objectName: "holeCard" + index
                    width: root.cardWidth
                    height: 1.4 * root.cardWidth
                    CardView {
                        card: parent.modelData.card
                        faceDown: parent.modelData.faceDown
                        dimmed: parent.modelData.dimmed
                        cardWidth: root.cardWidth
                    }
                    Item {
                        objectName: "eyeBadge"
                        visible: parent.modelData.eye === true
                        width: eye.width + 6
                        height: width
                        x: (parent.width - width) / 2 + 0.28 * root.cardWidth
                        y: (parent.height - height) / 2 - 0.62 * root.cardWidth
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: Qt.rgba(0, 0, 0, 0.6)
                        }
                        Symbol {
                            id: eye
                            anchors.centerIn: parent
                            name: "eye.fill"
                            size: Math.max(8, 0.3 * root.cardWidth)
                            color: UiKit.palette.cream
                        }
                    }
                }
            }
        }

        // Badge line: the change after a hand, Out, the seat's word, thinking, or a blank line
        // of the same height so the seats stay aligned.
        Item {
            objectName: "seatBadge"
            width: parent.width
            height: Math.max(18, badgeBody.implicitHeight)
            Column {
                id: badgeBody
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 1
                visible: root.badge.kind === "delta"
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    implicitWidth: deltaText.implicitWidth
                    implicitHeight: deltaText.implicitHeight
                    // The change stands on a dark capsule drawn round it (taking no room, so
                    // the seats keep their height): a gain's green would otherwise sink into
                    // the green felt, and a loss reads as well.
                    CandyShape {
                        objectName: "deltaCapsule"
                        anchors.fill: parent
                        anchors.leftMargin: -8
                        anchors.rightMargin: -8
                        anchors.topMargin: -1
                        anchors.bottomMargin: -1
                        radius: height / 2
                        color: Qt.rgba(0.227, 0.129, 0.329, 0.85)
                    }
                    NumberText {
                        id: deltaText
                        objectName: "deltaText"
                        text: root.badge.kind === "delta" ? root.badge.text : ""
                        pixelSize: 14
                        weight: Font.Black
                        color: root.colourOf(root.badge.color)
                    }
                }
                Text {
                    objectName: "handNameText"
                    visible: text.length > 0
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, root.width)
                    text: root.badge.handName === undefined ? "" : root.badge.handName
                    textFormat: Text.PlainText
                    // On the same dark capsule as the change above it: pale type alone fades
                    // into the light felt.
                    color: Qt.rgba(1, 1, 1, 0.92)
                    font.family: UiKit.rounded
                    font.weight: Font.Medium
                    font.pixelSize: 10
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 7
                    horizontalAlignment: Text.AlignHCenter
                    CandyShape {
                        objectName: "handNameCapsule"
                        z: -1
                        anchors.fill: parent
                        anchors.leftMargin: -6
                        anchors.rightMargin: -6
                        anchors.topMargin: 1
                        radius: height / 2
                        color: Qt.rgba(0.227, 0.129, 0.329, 0.85)
                    }
                }
            }
            Item {
                objectName: "wordBadge"
                visible: root.badge.kind === "out" || root.badge.kind === "word" || root.badge.kind === "allIn"
                readonly property bool allIn: root.badge.kind === "allIn"
                anchors.centerIn: parent
                width: word.implicitWidth + (allIn ? 20 : 16)
                height: word.implicitHeight + (allIn ? 6 : 4)
                Shadow {
                    target: wordCapsule
                    visible: parent.allIn
                    cornerRadius: wordCapsule.height / 2
                    color: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.9)
                    blur: 8
                }
                CandyShape {
                    id: wordCapsule
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(0.227, 0.129, 0.329, 0.45)
                    stops: parent.allIn ? UiKit.goldGradient : []
                }
                CandyShape {
                    anchors.fill: parent
                    visible: parent.allIn
                    radius: height / 2
                    ring: 1
                    color: Qt.rgba(1, 1, 1, 0.8)
                }
                Text {
                    id: word
                    anchors.centerIn: parent
                    text: root.badge.text === undefined ? "" : root.badge.text
                    textFormat: Text.PlainText
                    color: parent.allIn ? Qt.rgba(0.23, 0.13, 0.33, 1)
                           : root.badge.kind === "out" ? Qt.rgba(1, 1, 1, 0.75) : root.colourOf(root.badge.color)
                    font.family: UiKit.rounded
                    font.weight: Font.Black
                    font.pixelSize: parent.allIn ? 12 : 11
                }
            }
            Text {
                visible: root.badge.kind === "thinking"
                anchors.centerIn: parent
                text: "\u2026"
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.7)
                font.weight: Font.Black
                font.pixelSize: 14
            }
        }
    }
}
