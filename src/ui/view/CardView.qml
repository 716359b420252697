import QtQuick
import Parlorix.Ui

// One playing card, w wide and 1.4·w high, every measure a fraction of w: a face (rank, suit,
// an ornament on courts), a joker, or the back. Highlighted cards get a light rim and a gold
// glow, dimmed ones a dark veil. card: {rank, suit} or null (the back).
Item {
    id: root
    property var card: null
    property bool faceDown: false
    property real cardWidth: 60
    property bool highlighted: false
    property bool dimmed: false
    // The card-back style shown ("lacquer", "jade", "midnight", "ink", "amethyst"); empty
    // follows the player's choice in the style sheet.
    property string backStyle: ""
    // null follows the four-colour setting; true or false decides for this card.
    property var fourColorOverride: null

    readonly property real w: cardWidth
    readonly property bool showsBack: faceDown || card === null || card === undefined
    readonly property int rank: showsBack ? 0 : Number(card.rank)
    readonly property int suit: showsBack ? 3 : Number(card.suit)
    readonly property bool joker: !showsBack && rank >= 15
    readonly property bool fourColor: fourColorOverride === null || fourColorOverride === undefined
                                      ? UiSettings.fourColor : fourColorOverride
    readonly property color ink: UiKit.suitColor(suit, fourColor)
    readonly property color jokerInk: rank === 16 ? UiKit.palette.cardRed : Qt.rgba(0.16, 0.18, 0.22, 1)
    readonly property real cornerRadius: 0.11 * w

    width: w
    height: 1.4 * w
    Accessible.role: Accessible.Graphic
    Accessible.name: showsBack ? UiKit.tr("Face-down card") : UiKit.cardLabel(rank, suit)

    Shadow {
        target: side
        cornerRadius: root.cornerRadius
        color: root.highlighted ? Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.9)
                                : Qt.rgba(0, 0, 0, 0.45)
        blur: root.highlighted ? 0.22 * root.w : 0.07 * root.w
        dy: root.highlighted ? 0 : 0.04 * root.w
    }

    Item {
        id: side
        width: root.w
        height: 1.4 * root.w

        ArtImage {
            objectName: "backArt"
            anchors.fill: parent
            visible: root.showsBack
            readonly property string style: root.backStyle !== "" ? root.backStyle : UiSettings.cardBack
            source: UiKit.artSource(style === "jade" ? "CardBackJade"
                                  : style === "midnight" ? "CardBackMidnight"
                                  : style === "ink" ? "CardBackInk"
                                  : style === "amethyst" ? "CardBackAmethyst" : "CardBack")
            clipRadius: root.cornerRadius
        }

        CandyShape {
            anchors.fill: parent
            visible: !root.showsBack
            radius: root.cornerRadius
            diagonal: true
            stops: [Qt.rgba(1.0, 0.995, 0.97, 1), Qt.rgba(0.93, 0.92, 0.88, 1)]
        }

        // The ordinary face.
        Item {
            anchors.fill: parent
            visible: !root.showsBack && !root.joker
            Text {
                objectName: "bigSuit"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: 0.06 * root.w
                anchors.bottomMargin: 0.02 * root.w
                text: UiKit.suitSymbol(root.suit)
                textFormat: Text.PlainText
                color: root.ink
                font.pixelSize: 0.66 * root.w
                lineHeight: 0.9
            }
            Column {
                x: 0.08 * root.w
                y: 0.05 * root.w
                spacing: -0.06 * root.w
                Text {
                    objectName: "rankText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: UiKit.rankLabel(root.rank)
                    textFormat: Text.PlainText
                    color: root.ink
                    font.family: UiKit.rounded
                    font.weight: Font.Black
                    font.pixelSize: (root.rank === 10 ? 0.4 : 0.5) * root.w
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: UiKit.suitSymbol(root.suit)
                    textFormat: Text.PlainText
                    color: root.ink
                    font.pixelSize: 0.3 * root.w
                }
            }
            Symbol {
                objectName: "courtOrnament"
                visible: root.rank >= 11 && root.rank <= 13
                name: root.rank === 13 ? "crown.fill" : root.rank === 12 ? "sparkle" : "shield.fill"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.rightMargin: 0.09 * root.w
                anchors.topMargin: 0.09 * root.w
                size: 0.17 * root.w
                bold: true
                color: UiKit.palette.apricot
            }
        }

        // The joker face.
        Item {
            anchors.fill: parent
            visible: root.joker
            Column {
                objectName: "jokerWord"
                x: 0.1 * root.w
                y: 0.06 * root.w
                spacing: 0.02 * root.w
                Repeater {
                    model: ["J", "O", "K", "E", "R"]
                    Text {
                        required property string modelData
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData
                        textFormat: Text.PlainText
                        color: root.jokerInk
                        font.family: UiKit.rounded
                        font.weight: Font.Black
                        font.pixelSize: 0.17 * root.w
                        lineHeight: 0.8
                    }
                }
            }
            Symbol {
                name: root.rank === 16 ? "star.circle.fill" : "star.circle"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: 0.08 * root.w
                anchors.bottomMargin: 0.1 * root.w
                size: 0.55 * root.w
                bold: true
                color: root.jokerInk
                stops: root.rank === 16 ? UiKit.redGradient : []
            }
        }

        CandyShape {
            anchors.fill: parent
            radius: root.cornerRadius
            ring: root.highlighted ? Math.max(2, 0.045 * root.w) : 0.7
            color: root.highlighted ? UiKit.palette.cream : Qt.rgba(0, 0, 0, 0.4)
        }
    }

    CandyShape {
        objectName: "dimVeil"
        anchors.fill: side
        visible: root.dimmed
        radius: root.cornerRadius
        color: Qt.rgba(0, 0, 0, 0.5)
    }
}
