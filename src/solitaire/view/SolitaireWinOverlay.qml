import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Solitaire

// The panel over a solved deal: trophy, title, the final pills, a record line, and the way on
// (or, while watching, the note that the next deal comes by itself).
Item {
    id: root
    property bool shown: false
    property var state_: ({})
    signal menu()
    signal newGame()

    readonly property bool watching: state_.watching === true
    visible: panel.opacity > 0

    Item {
        id: panel
        anchors.centerIn: parent
        width: Math.min(360, root.width - 48)
        height: content.implicitHeight + 44
        opacity: root.shown ? 1 : 0
        scale: root.shown ? 1 : 0.00001
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.OutBack } }

        // A dark base under the glass keeps the text readable over the cards beneath.
        CandyShape {
            anchors.fill: parent
            radius: UiKit.panelRadius(22)
            color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.82)
        }
        CandyPanel {
            anchors.fill: parent
            tint: Qt.rgba(1, 0.89, 0.48, 0.4)
            radius: 22
        }
        ColumnLayout {
            id: content
            x: 22
            y: 22
            width: parent.width - 44
            spacing: 12
            Symbol {
                Layout.alignment: Qt.AlignHCenter
                name: "trophy.fill"
                size: 40
                stops: UiKit.goldGradient
                color: UiKit.palette.gold
            }
            Text {
                objectName: "winTitle"
                Layout.alignment: Qt.AlignHCenter
                text: root.state_.winTitle === undefined ? "" : root.state_.winTitle
                font.family: UiKit.rounded
                font.pixelSize: 26
                font.weight: Font.Black
                color: "white"
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                InfoPill {
                    visible: root.state_.showsScore === true
                    text: root.state_.scoreText === undefined ? "" : root.state_.scoreText
                    icon: "star.fill"
                    tint: Qt.rgba(1, 0.96, 0.75, 1)
                }
                InfoPill {
                    text: root.state_.movesText === undefined ? "" : root.state_.movesText
                    icon: "arrow.left.arrow.right"
                    tint: "white"
                }
                InfoPill {
                    text: root.state_.clockText === undefined ? "" : root.state_.clockText
                    icon: "clock.fill"
                    tint: "white"
                }
            }
            Text {
                objectName: "recordLine"
                Layout.alignment: Qt.AlignHCenter
                visible: text.length > 0
                text: root.state_.recordLine === undefined ? "" : root.state_.recordLine
                font.family: UiKit.rounded
                font.pixelSize: 14
                font.bold: true
                color: Qt.rgba(1, 0.96, 0.75, 1)
            }
            Text {
                objectName: "nextDealNote"
                Layout.alignment: Qt.AlignHCenter
                visible: root.watching
                text: UiKit.tr("The next deal starts by itself.")
                font.pixelSize: 12
                color: Qt.rgba(1, 1, 1, 0.7)
            }
            RowLayout {
                visible: !root.watching
                Layout.fillWidth: true
                spacing: 10
                PrimaryButton {
                    objectName: "winMenuButton"
                    kind: "quiet"
                    text: UiKit.tr("Menu")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 40
                    enabled: root.shown
                    onClicked: root.menu()
                }
                PrimaryButton {
                    objectName: "winNewGameButton"
                    kind: "gold"
                    text: UiKit.tr("New Game")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 40
                    enabled: root.shown
                    onClicked: root.newGame()
                }
            }
        }
    }
}
