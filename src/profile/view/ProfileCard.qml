import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile

// The player's card on the concourse: belt badge, name with the belt chip, the level bar and
// either the daily-bonus reminder or a chevron. A click opens the rewards.
PressButton {
    id: root
    objectName: "profileCard"
    readonly property var figures: ProgressModel.figures
    readonly property color beltColor: ProgressModel.beltColor(ProgressModel.belt)

    implicitHeight: panel.implicitHeight
    accessibleName: ProfileSettings.displayName

    CandyPanel {
        id: panel
        width: root.width
        implicitHeight: row.implicitHeight + 28
        height: implicitHeight
        tint: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.25)
        radius: 16

        RowLayout {
            id: row
            x: 14
            y: 14
            width: panel.width - 28
            spacing: 14
            BeltBadge {
                belt: ProgressModel.belt
                level: ProgressModel.level
                size: 58
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 5
                RowLayout {
                    spacing: 6
                    Layout.fillWidth: true
                    Text {
                        objectName: "profileName"
                        Layout.fillWidth: false
                        Layout.maximumWidth: row.width - 200
                        text: ProfileSettings.displayName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: "white"
                        font.family: UiKit.rounded
                        font.weight: Font.Black
                        font.pixelSize: 16
                    }
                    Item {
                        implicitWidth: chip.implicitWidth + 14
                        implicitHeight: chip.implicitHeight + 4
                        CandyShape {
                            anchors.fill: parent
                            radius: height / 2
                            color: Qt.rgba(1, 1, 1, 0.08)
                        }
                        Text {
                            id: chip
                            anchors.centerIn: parent
                            text: root.figures.beltTitle
                            color: ProgressModel.belt === 7 ? UiKit.palette.cream : root.beltColor
                            font.family: UiKit.rounded
                            font.weight: Font.Bold
                            font.pixelSize: 11
                        }
                    }
                    Item { Layout.fillWidth: true }
                }
                XPBar {
                    Layout.fillWidth: true
                    into: ProgressModel.into
                    need: ProgressModel.need
                }
                NumberText {
                    text: root.figures.cardLine
                    pixelSize: 11
                    weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
            }
            Symbol {
                visible: root.figures.claimedToday
                name: "chevron.right"
                size: 13
                color: Qt.rgba(1, 1, 1, 0.4)
            }
            Item {
                objectName: "bonusReminder"
                visible: !root.figures.claimedToday
                implicitWidth: Math.max(gift.implicitWidth, bonusText.implicitWidth) + 22
                implicitHeight: implicitWidth
                Accessible.name: UiKit.tr("Daily bonus ready")
                CandyShape {
                    anchors.fill: parent
                    ellipse: true
                    color: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.16)
                }
                CandyShape {
                    anchors.fill: parent
                    ellipse: true
                    ring: 1
                    color: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.6)
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    Symbol {
                        id: gift
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "gift.fill"
                        size: 18
                        color: UiKit.palette.gold
                    }
                    Text {
                        id: bonusText
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: UiKit.trf("+%lld", [root.figures.bonus])
                        color: UiKit.palette.cream
                        font.family: UiKit.rounded
                        font.weight: Font.Black
                        font.pixelSize: 11
                    }
                }
            }
        }
    }
}
