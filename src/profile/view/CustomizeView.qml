import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile

// The style sheet: felt, card back, card options and the avatar, each written at once. Items
// above the player's level show locked with the level they open at.
Item {
    id: root
    objectName: "customizeView"
    readonly property int level: ProgressModel.level
    readonly property var symbols: ["pawprint.fill", "hare.fill", "tortoise.fill", "bird.fill", "cat.fill", "dog.fill",
        "fish.fill", "ladybug.fill", "leaf.fill", "flame.fill", "bolt.fill", "moon.stars.fill", "crown.fill",
        "star.fill", "figure.martial.arts", "mountain.2.fill"]
    readonly property var felts: ProfileSettings.felts()
    readonly property var currentFelt: {
        for (let i = 0; i < felts.length; ++i) if (felts[i].raw === ProfileSettings.feltStyle) return felts[i]
        return felts[0]
    }
    signal done()

    function columnsFor(width, minimum, spacing) { return Math.max(1, Math.floor((width + spacing) / (minimum + spacing))) }

    SheetPage {
        id: page
        anchors.fill: parent
        title: UiKit.tr("Style")
        maxContentWidth: 680
        spacing: 24
        onDone: root.done()

        // The preview: a small table in the chosen felt, sample cards and the avatar.
        Item {
            objectName: "stylePreview"
            width: parent.width
            height: 170 + 12
            Item {
                width: 320
                height: 170
                anchors.centerIn: parent
                CandyShape {
                    anchors.fill: parent
                    radius: height / 2
                    radialCenterX: 0.5
                    radialCenterY: 70 / 170
                    radialRadius: 190
                    stops: [root.currentFelt.light, root.currentFelt.mid, root.currentFelt.dark]
                }
                CandyShape {
                    anchors.fill: parent
                    radius: height / 2
                    ring: 8
                    color: Qt.rgba(0.2, 0.12, 0.22, 1)
                }
                Row {
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: -0.06 * 170
                    spacing: -0.04 * 320
                    Repeater {
                        model: [{rank: 14, suit: 3}, {rank: 13, suit: 2}, {rank: 12, suit: 1}, {rank: 11, suit: 0}]
                        delegate: CardView { card: modelData; cardWidth: 0.12 * 320 }
                    }
                }
                Row {
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: -0.28 * 320
                    anchors.verticalCenterOffset: 0.28 * 170
                    spacing: -0.05 * 320
                    CardView { cardWidth: 32; rotation: -8 }
                    CardView { cardWidth: 32; rotation: 8 }
                }
                AvatarView {
                    size: 46
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: 0.3 * 320
                    anchors.verticalCenterOffset: 0.27 * 170
                }
            }
        }

        // Felt
        Column {
            width: parent.width
            spacing: 10
            SectionHeading { title: UiKit.tr("Felt"); subtitle: UiKit.tr("The table cloth and rail") }
            GridLayout {
                width: parent.width
                columns: root.columnsFor(width, 92, 12)
                columnSpacing: 12
                rowSpacing: 14
                Repeater {
                    model: root.felts
                    delegate: StyleTile {
                        objectName: "felt_" + modelData.raw
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: modelData.title
                        unlockLevel: modelData.unlockLevel
                        level: root.level
                        selected: ProfileSettings.feltStyle === modelData.raw
                        onChosen: ProfileSettings.feltStyle = modelData.raw
                        Item {
                            width: parent.width
                            height: 46
                            Rectangle {
                                x: 8
                                width: parent.width - 16
                                height: 46
                                radius: 23
                                border.width: 4
                                border.color: modelData.rail
                                gradient: Gradient {
                                    GradientStop { position: 0; color: modelData.light }
                                    GradientStop { position: 0.45; color: modelData.mid }
                                    GradientStop { position: 1; color: modelData.dark }
                                }
                            }
                        }
                    }
                }
            }
        }

        // Card back
        Column {
            width: parent.width
            spacing: 10
            SectionHeading { title: UiKit.tr("Card back") }
            GridLayout {
                width: parent.width
                columns: root.columnsFor(width, 92, 12)
                columnSpacing: 12
                rowSpacing: 14
                Repeater {
                    model: ProfileSettings.cardBacks()
                    delegate: StyleTile {
                        objectName: "back_" + modelData.raw
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: modelData.title
                        unlockLevel: modelData.unlockLevel
                        level: root.level
                        selected: ProfileSettings.cardBack === modelData.raw
                        onChosen: ProfileSettings.cardBack = modelData.raw
                        Item {
                            width: parent.width
                            height: 56
                            CardView { anchors.horizontalCenter: parent.horizontalCenter; cardWidth: 40; backStyle: modelData.raw }
                        }
                    }
                }
            }
        }

        // Cards
        Column {
            width: parent.width
            spacing: 10
            SectionHeading { title: UiKit.tr("Cards"); subtitle: UiKit.tr("Four-colour suits are easier to tell apart at a glance") }
            CandyPanel {
                width: parent.width
                height: cardsBox.implicitHeight + 28
                radius: 14
                tint: Qt.rgba(1, 1, 1, 0.1)
                Column {
                    id: cardsBox
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 12
                    Row {
                        spacing: 10
                        Repeater {
                            model: [3, 2, 1, 0]
                            delegate: CardView {
                                card: ({rank: 10 + modelData, suit: modelData})
                                cardWidth: 54
                                fourColorOverride: ProfileSettings.fourColor
                            }
                        }
                    }
                    ToggleSwitch {
                        objectName: "fourColorToggle"
                        width: parent.width
                        label: UiKit.tr("Four-colour suits")
                        checked: ProfileSettings.fourColor
                        onToggled: function (v) { ProfileSettings.fourColor = v }
                    }
                    ToggleSwitch {
                        width: parent.width
                        label: UiKit.tr("Larger cards")
                        checked: ProfileSettings.largeCards
                        onToggled: function (v) { ProfileSettings.largeCards = v }
                    }
                    ToggleSwitch {
                        width: parent.width
                        label: UiKit.tr("Solitaire deck on the right (right-handed)")
                        checked: ProfileSettings.rightHandedDeck
                        onToggled: function (v) { ProfileSettings.rightHandedDeck = v }
                    }
                }
            }
        }

        // Avatar
        Column {
            width: parent.width
            spacing: 10
            SectionHeading { title: UiKit.tr("Avatar"); subtitle: UiKit.tr("How you look at the table") }
            CandyPanel {
                width: parent.width
                height: avatarBox.implicitHeight + 28
                radius: 14
                tint: Qt.rgba(1, 1, 1, 0.1)
                Column {
                    id: avatarBox
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 16
                    RowLayout {
                        width: parent.width
                        spacing: 16
                        AvatarView { size: 72 }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                text: ProfileSettings.displayName
                                textFormat: Text.PlainText
                                color: "white"
                                font.family: UiKit.rounded
                                font.weight: Font.Black
                                font.pixelSize: 18
                            }
                            Text {
                                Layout.fillWidth: true
                                text: UiKit.tr("Players at a nearby table see a picture made from your name.")
                                wrapMode: Text.WordWrap
                                color: Qt.rgba(1, 1, 1, 0.6)
                                font.pixelSize: 12
                            }
                        }
                    }
                    // Only while the online service has a picture of the player.
                    ToggleSwitch {
                        objectName: "gamePhotoToggle"
                        visible: UiSettings.gamePhoto.length > 0
                        width: parent.width
                        label: UiKit.tr("Use my picture from the online service")
                        checked: ProfileSettings.useGamePhoto
                        onToggled: function (v) { ProfileSettings.useGamePhoto = v }
                    }
                    Caption { text: UiKit.tr("Picture") }
                    GridLayout {
                        width: parent.width
                        columns: root.columnsFor(width, 46, 8)
                        columnSpacing: 8
                        rowSpacing: 8
                        Repeater {
                            model: [""].concat(root.symbols)
                            delegate: PressButton {
                                readonly property bool selected: ProfileSettings.avatarSymbol === modelData
                                objectName: modelData.length > 0 ? "picture_" + modelData : "pictureInitials"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                implicitHeight: 44
                                implicitWidth: 46
                                accessibleName: modelData.length > 0 ? UiKit.tr("Picture") : UiKit.tr("Initials")
                                onClicked: ProfileSettings.avatarSymbol = modelData
                                CandyShape {
                                    anchors.fill: parent
                                    radius: 10
                                    color: selected ? Qt.rgba(1, 1, 1, 0.18) : Qt.rgba(1, 1, 1, 0.07)
                                    strokeColor: selected ? UiKit.palette.cream : "transparent"
                                    strokeWidth: 2
                                }
                                Symbol {
                                    visible: modelData.length > 0
                                    anchors.centerIn: parent
                                    name: modelData
                                    size: 20
                                    color: "white"
                                }
                                Text {
                                    visible: modelData.length === 0
                                    anchors.centerIn: parent
                                    text: "Aa"
                                    color: "white"
                                    font.family: UiKit.rounded
                                    font.weight: Font.Black
                                    font.pixelSize: 16
                                }
                            }
                        }
                    }
                    Caption { text: UiKit.tr("Colour") }
                    Row {
                        spacing: 10
                        Repeater {
                            model: 8
                            delegate: PressButton {
                                readonly property var hue: UiKit.avatarOfHue(index)
                                readonly property bool selected: ProfileSettings.avatarHue === index
                                objectName: "colour_" + index
                                width: 32
                                height: 32
                                accessibleName: UiKit.trf("Colour %lld", [index + 1])
                                onClicked: ProfileSettings.avatarHue = index
                                CandyShape { anchors.fill: parent; ellipse: true; diagonal: true; stops: [hue.light, hue.dark] }
                                CandyShape {
                                    anchors.fill: parent
                                    ellipse: true
                                    ring: selected ? 2.5 : 1
                                    color: selected ? UiKit.palette.cream : Qt.rgba(1, 1, 1, 0.2)
                                }
                            }
                        }
                    }
                    Caption { text: UiKit.tr("Frame") }
                    GridLayout {
                        width: parent.width
                        columns: root.columnsFor(width, 92, 12)
                        columnSpacing: 12
                        rowSpacing: 14
                        Repeater {
                            model: ProfileSettings.frames()
                            delegate: StyleTile {
                                objectName: "frame_" + modelData.raw
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                title: modelData.title
                                unlockLevel: modelData.unlockLevel
                                level: root.level
                                selected: ProfileSettings.avatarFrame === modelData.raw
                                onChosen: ProfileSettings.avatarFrame = modelData.raw
                                Item {
                                    width: parent.width
                                    height: 44
                                    Item {
                                        width: 44
                                        height: 44
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        CandyShape { anchors.fill: parent; ellipse: true; color: Qt.rgba(0.22, 0.22, 0.22, 1) }
                                        CandyShape {
                                            visible: modelData.colors.length > 0
                                            anchors.fill: parent
                                            ellipse: true
                                            ring: 4
                                            stops: modelData.colors
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    component Caption: Text {
        color: Qt.rgba(1, 1, 1, 0.6)
        font.family: UiKit.rounded
        font.weight: Font.Bold
        font.pixelSize: 12
    }
}
