import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile

// The rewards sheet: level and belt, the daily bonus, today's missions, the belt ladder, what
// opens next and the achievements. Its only actions are the claim and "Open Style".
Item {
    id: root
    objectName: "rewardsView"
    // A function to open the style sheet, or null (then no link is shown).
    property var openStyle: null
    readonly property var f: ProgressModel.figures
    signal done()

    SheetPage {
        id: page
        anchors.fill: parent
        title: UiKit.tr("Rewards")
        maxContentWidth: 680
        spacing: 22
        onDone: root.done()

        // 1. Level header
        CandyPanel {
            width: parent.width
            height: header.implicitHeight + 32
            radius: 18
            tint: Qt.rgba(1, 0.89, 0.48, 0.3)
            RowLayout {
                id: header
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16
                BeltBadge { belt: ProgressModel.belt; level: ProgressModel.level; size: 84 }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Text {
                        objectName: "beltTitle"
                        text: root.f.beltTitle
                        color: "white"
                        font.family: UiKit.rounded
                        font.weight: Font.Black
                        font.pixelSize: 24
                    }
                    XPBar { Layout.fillWidth: true; into: ProgressModel.into; need: ProgressModel.need }
                    NumberText {
                        objectName: "xpLine"
                        text: root.f.xpLine
                        pixelSize: 12
                        weight: Font.Medium
                        color: Qt.rgba(1, 1, 1, 0.65)
                    }
                    Text {
                        visible: root.f.nextBelt >= 0
                        text: root.f.nextBeltLine
                        color: root.f.nextBelt >= 0 ? ProgressModel.beltColor(root.f.nextBelt) : "white"
                        font.family: UiKit.rounded
                        font.weight: Font.Medium
                        font.pixelSize: 12
                    }
                }
            }
        }

        // 2. Daily bonus
        CandyPanel {
            width: parent.width
            height: bonus.implicitHeight + 28
            radius: 16
            tint: Qt.rgba(1, 0.89, 0.48, 0.25)
            RowLayout {
                id: bonus
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 14
                Symbol { Layout.preferredWidth: 40; name: "gift.fill"; size: 26; stops: UiKit.goldGradient; color: UiKit.palette.gold }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text { text: UiKit.tr("Daily bonus"); color: "white"; font.family: UiKit.rounded; font.weight: Font.Black; font.pixelSize: 16 }
                    Row {
                        spacing: 4
                        Repeater {
                            model: 6
                            delegate: Rectangle {
                                width: 9
                                height: 9
                                radius: 4.5
                                color: root.f.streak >= index + 1 ? UiKit.palette.gold : Qt.rgba(1, 1, 1, 0.15)
                            }
                        }
                    }
                    Text { text: root.f.streakLine; color: Qt.rgba(1, 1, 1, 0.65); font.weight: Font.Medium; font.pixelSize: 11 }
                }
                Row {
                    visible: root.f.claimedToday
                    spacing: 4
                    Symbol { name: "checkmark.circle.fill"; size: 13; color: Qt.rgba(0.3, 0.82, 0.52, 1); anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "claimed"
                        text: UiKit.tr("Claimed")
                        color: Qt.rgba(0.3, 0.82, 0.52, 1)
                        font.family: UiKit.rounded
                        font.weight: Font.Bold
                        font.pixelSize: 13
                    }
                }
                PrimaryButton {
                    objectName: "claimButton"
                    visible: !root.f.claimedToday
                    kind: "gold"
                    text: UiKit.trf("Claim +%lld", [root.f.bonus])
                    minimumLabelHeight: 36
                    horizontalPadding: 12
                    fontSize: 14
                    onClicked: ProgressModel.claimDailyBonus()
                }
            }
        }

        // 3. Missions
        Column {
            width: parent.width
            spacing: 10
            SectionHeading { title: UiKit.tr("Today's missions"); subtitle: UiKit.tr("New ones every day") }
            Repeater {
                model: ProgressModel.missions
                delegate: CandyPanel {
                    width: parent.width
                    height: mrow.implicitHeight + 24
                    radius: 14
                    tint: Qt.rgba(1, 1, 1, 0.1)
                    RowLayout {
                        id: mrow
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 12
                        Symbol {
                            Layout.preferredWidth: 30
                            name: modelData.done ? "checkmark.circle.fill" : modelData.icon
                            size: 20
                            color: modelData.done ? Qt.rgba(0.3, 0.82, 0.52, 1) : UiKit.palette.gold
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 5
                            Text {
                                text: modelData.title
                                font.strikeout: modelData.done
                                color: modelData.done ? Qt.rgba(1, 1, 1, 0.55) : "white"
                                font.family: UiKit.rounded
                                font.weight: Font.DemiBold
                                font.pixelSize: 14
                            }
                            XPBar {
                                Layout.fillWidth: true
                                Layout.preferredHeight: 6
                                height: 6
                                into: modelData.count
                                need: modelData.goal
                                tint: modelData.done ? Qt.rgba(0.3, 0.82, 0.52, 1) : UiKit.palette.gold
                            }
                        }
                        Item {
                            Layout.preferredWidth: chip.implicitWidth + 16
                            Layout.preferredHeight: chip.implicitHeight + 6
                            CandyShape { anchors.fill: parent; radius: height / 2; color: Qt.rgba(1, 0.89, 0.48, 0.15) }
                            Text {
                                id: chip
                                anchors.centerIn: parent
                                text: UiKit.trf("+%lld", [modelData.reward])
                                color: UiKit.palette.cream
                                font.family: UiKit.rounded
                                font.weight: Font.Black
                                font.pixelSize: 12
                            }
                        }
                    }
                }
            }
        }

        // 4. Belts
        Column {
            width: parent.width
            spacing: 10
            SectionHeading { title: UiKit.tr("Belts"); subtitle: UiKit.tr("Rank by level") }
            Flickable {
                width: parent.width
                height: belts.implicitHeight
                contentWidth: belts.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: belts
                    spacing: 12
                    Repeater {
                        model: ProgressModel.belts
                        delegate: Item {
                            width: beltCol.implicitWidth + 12
                            height: beltCol.implicitHeight + 16
                            CandyShape {
                                anchors.fill: parent
                                radius: 12
                                ring: 1.5
                                color: modelData.current ? UiKit.palette.gold : "transparent"
                            }
                            Column {
                                id: beltCol
                                anchors.centerIn: parent
                                spacing: 6
                                BeltBadge {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    belt: modelData.raw
                                    level: modelData.firstLevel
                                    size: 52
                                    opacity: modelData.reached ? 1 : 0.4
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: modelData.title
                                    color: modelData.current ? UiKit.palette.cream : Qt.rgba(1, 1, 1, modelData.reached ? 0.85 : 0.4)
                                    font.family: UiKit.rounded
                                    font.weight: Font.Bold
                                    font.pixelSize: 11
                                }
                            }
                        }
                    }
                }
            }
        }

        // 5. Opens next
        Column {
            width: parent.width
            spacing: 10
            SectionHeading { title: UiKit.tr("Opens next"); subtitle: UiKit.tr("Style items you unlock by levelling up") }
            Text {
                visible: root.f.unlocks.length === 0
                text: UiKit.tr("Everything is unlocked.")
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: 14
            }
            Repeater {
                model: root.f.unlocks
                delegate: CandyPanel {
                    objectName: "unlockRow"
                    width: parent.width
                    height: 44
                    radius: 12
                    tint: Qt.rgba(1, 1, 1, 0.08)
                    RowLayout {
                        x: 12
                        width: parent.width - 24
                        anchors.verticalCenter: parent.verticalCenter
                        Symbol { Layout.preferredWidth: 24; name: "lock.fill"; size: 14; color: Qt.rgba(1, 1, 1, 0.5) }
                        Text {
                            Layout.fillWidth: true
                            text: modelData.text
                            color: "white"
                            font.family: UiKit.rounded
                            font.weight: Font.DemiBold
                            font.pixelSize: 14
                        }
                        Text {
                            text: UiKit.trf("Level %lld", [modelData.level])
                            color: UiKit.palette.gold
                            font.family: UiKit.rounded
                            font.weight: Font.Bold
                            font.pixelSize: 12
                        }
                    }
                }
            }
            PrimaryButton {
                objectName: "openStyle"
                visible: root.openStyle !== null
                width: parent.width
                kind: "quiet"
                icon: "paintpalette.fill"
                text: UiKit.tr("Open Style")
                minimumLabelHeight: 40
                onClicked: {
                    const open = root.openStyle
                    root.done()
                    open()
                }
            }
        }

        // 6. Achievements
        Column {
            width: parent.width
            spacing: 10
            SectionHeading { title: UiKit.tr("Achievements"); subtitle: root.f.earnedLine }
            GridLayout {
                width: parent.width
                columns: Math.max(1, Math.floor((width + 10) / 160))
                columnSpacing: 10
                rowSpacing: 10
                Repeater {
                    model: ProgressModel.achievements
                    delegate: CandyPanel {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        Layout.minimumHeight: 92
                        implicitHeight: Math.max(92, ach.implicitHeight + 24)
                        radius: 14
                        tint: modelData.has ? Qt.rgba(1, 0.89, 0.48, 0.4) : Qt.rgba(1, 1, 1, 0.08)
                        Column {
                            id: ach
                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: 6
                            Symbol {
                                name: modelData.has ? modelData.icon : "lock.fill"
                                size: 18
                                color: modelData.has ? UiKit.palette.gold : Qt.rgba(1, 1, 1, 0.35)
                                stops: modelData.has ? UiKit.goldGradient : []
                            }
                            Text {
                                width: parent.width
                                text: modelData.title
                                wrapMode: Text.WordWrap
                                color: modelData.has ? "white" : Qt.rgba(1, 1, 1, 0.55)
                                font.family: UiKit.rounded
                                font.weight: Font.Black
                                font.pixelSize: 13
                            }
                            Text {
                                width: parent.width
                                text: modelData.detail
                                wrapMode: Text.WordWrap
                                color: Qt.rgba(1, 1, 1, modelData.has ? 0.7 : 0.4)
                                font.pixelSize: 11
                            }
                        }
                    }
                }
            }
        }
    }
}
