import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Game2048

// The "2048!" panel and the "No more moves" panel over a dimmed screen, from the game's state.
// In watch mode they carry a note instead of buttons.
Item {
    id: root
    property var st: ({})
    signal newGame()
    signal keepGoing()
    signal menu()
    signal undoLoss()

    readonly property bool win: st.showWin === true
    readonly property bool lost: !win && st.over === true
    readonly property bool watching: st.watching === true
    visible: win || lost

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
    }
    MouseArea { anchors.fill: parent }

    Item {
        anchors.centerIn: parent
        width: Math.min(360, root.width - 48)
        height: column.implicitHeight + 44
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
            id: column
            x: 22
            y: 22
            width: parent.width - 44
            spacing: 12
            Symbol {
                Layout.alignment: Qt.AlignHCenter
                name: root.win ? "crown.fill" : "rectangle.stack.fill"
                size: root.win ? 40 : 36
                stops: UiKit.goldGradient
                color: UiKit.palette.gold
            }
            Text {
                objectName: "panelTitle"
                Layout.alignment: Qt.AlignHCenter
                text: root.win ? "2048!" : UiKit.tr("No more moves")
                font.family: UiKit.rounded
                font.pixelSize: root.win ? 30 : 24
                font.weight: Font.Black
                color: "white"
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                visible: root.win
                text: UiKit.tr("Score ") + UiKit.groupedNumber(root.st.score === undefined ? 0 : root.st.score)
                font.pixelSize: 14
                font.bold: true
                color: Qt.rgba(1, 0.96, 0.75, 1)
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                visible: root.lost
                spacing: 8
                InfoPill {
                    text: UiKit.tr("Score ") + UiKit.groupedNumber(root.st.score === undefined ? 0 : root.st.score)
                    icon: "star.fill"
                    tint: Qt.rgba(1, 0.96, 0.75, 1)
                }
                InfoPill {
                    text: UiKit.tr("Best ") + UiKit.groupedNumber(root.st.best === undefined ? 0 : root.st.best)
                    icon: "crown.fill"
                    tint: Qt.rgba(1, 0.725, 0.639, 1)
                }
            }
            Text {
                objectName: "nextGameNote"
                Layout.alignment: Qt.AlignHCenter
                visible: root.watching
                text: UiKit.tr("The next game starts by itself.")
                font.pixelSize: 12
                color: Qt.rgba(1, 1, 1, 0.7)
            }
            RowLayout {
                visible: !root.watching && root.win
                Layout.fillWidth: true
                spacing: 10
                PrimaryButton {
                    objectName: "winNewGame"
                    kind: "quiet"
                    text: UiKit.tr("New Game")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 40
                    onClicked: root.newGame()
                }
                PrimaryButton {
                    objectName: "keepGoing"
                    kind: "gold"
                    text: UiKit.tr("Keep Going")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 40
                    onClicked: root.keepGoing()
                }
            }
            RowLayout {
                visible: !root.watching && root.lost
                Layout.fillWidth: true
                spacing: 10
                PrimaryButton {
                    objectName: "lossMenu"
                    kind: "quiet"
                    text: UiKit.tr("Menu")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 40
                    onClicked: root.menu()
                }
                PrimaryButton {
                    objectName: "lossUndo"
                    visible: root.st.undoAfterLoss === true
                    kind: "quiet"
                    text: UiKit.tr("Undo")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 40
                    onClicked: root.undoLoss()
                }
                PrimaryButton {
                    objectName: "lossNewGame"
                    kind: "gold"
                    text: UiKit.tr("New Game")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: 40
                    onClicked: root.newGame()
                }
            }
        }
    }
}
