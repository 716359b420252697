import QtQuick
import Parlorix.Ui

// A plain table scene: the felt, the seats round the rim (the viewer at the bottom) with their
// names, stacks, cards and bets, the board and the pot. The animated stage replaces it.
Item {
    id: root
    property var model
    property var table: ({})
    property string feltStyle: "jade"

    readonly property var seats: table.seats || []
    readonly property int me: table.mySeat !== undefined ? table.mySeat : 0
    readonly property real tableWidth: Math.min(width - 70, (height - 80) * (width > height ? 2.0 : 0.7))
    readonly property real tableHeight: Math.min(height - 90, width > height ? tableWidth / 2.0 : tableWidth / 0.62)
    readonly property real unit: Math.max(30, Math.min(64, Math.min(tableWidth, tableHeight) * 0.16))
    readonly property bool myTurn: table.phase !== undefined && table.phase.myTurn !== undefined

    TableSurface {
        id: surface
        width: root.tableWidth
        height: root.tableHeight
        anchors.centerIn: parent
        glow: root.myTurn
        feltStyle: root.feltStyle
    }

    Column {
        anchors.centerIn: parent
        spacing: 6
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Repeater {
                model: root.table.board || []
                CardView {
                    required property var modelData
                    card: modelData
                    cardWidth: root.unit * 0.7
                }
            }
        }
        Row {
            objectName: "potRow"
            visible: (root.table.pot || 0) > 0
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            ChipStack {
                anchors.verticalCenter: parent.verticalCenter
                amount: root.table.pot || 0
                size: 16
            }
            NumberText {
                anchors.verticalCenter: parent.verticalCenter
                text: UiKit.groupedNumber(root.table.pot || 0)
                pixelSize: 13
                weight: Font.Black
                color: UiKit.palette.cream
            }
        }
    }

    Repeater {
        model: root.seats
        Item {
            id: seat
            required property var modelData
            required property int index
            readonly property int n: Math.max(1, root.seats.length)
            readonly property real t: ((index - root.me + n) % n) / n
            readonly property var p: root.model ? root.model.rimPoint(t, surface.width, surface.height,
                                                                      root.width / 2, root.height / 2)
                                                : ({x: 0, y: 0})
            readonly property bool acting: root.table.phase !== undefined && root.table.phase.waiting !== undefined
                                           && root.table.phase.waiting.seat === index
            width: root.unit * 1.9
            height: box.height
            x: p.x - width / 2
            y: p.y - height / 2
            opacity: modelData.folded || modelData.out ? 0.55 : 1

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: box.top
                anchors.bottomMargin: -root.unit * 0.2
                spacing: -root.unit * 0.25
                visible: seat.modelData.hasCards === true
                Repeater {
                    model: 2
                    CardView {
                        required property int index
                        card: seat.modelData.cards ? seat.modelData.cards[index] : null
                        faceDown: !seat.modelData.cards
                        cardWidth: root.unit * (seat.index === root.me ? 0.62 : 0.42)
                        rotation: index === 0 ? -6 : 6
                    }
                }
            }
            Item {
                id: box
                width: parent.width
                height: column.implicitHeight + 10
                CandyPanel {
                    anchors.fill: parent
                    tint: seat.modelData.isWinner ? UiKit.palette.gold
                        : seat.acting ? Qt.rgba(1, 0.89, 0.48, 0.6) : Qt.rgba(1, 1, 1, 0.2)
                    radius: 12
                }
                Column {
                    id: column
                    anchors.centerIn: parent
                    width: parent.width - 10
                    Text {
                        objectName: "seatName" + seat.index
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: seat.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: "white"
                        font.family: UiKit.rounded
                        font.weight: Font.Bold
                        font.pixelSize: Math.max(10, root.unit * 0.2)
                    }
                    NumberText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: seat.modelData.lastAction ? seat.modelData.lastAction
                                                        : UiKit.groupedNumber(seat.modelData.stack)
                        pixelSize: Math.max(10, root.unit * 0.19)
                        weight: Font.Black
                        color: UiKit.palette.cream
                    }
                }
            }
            Text {
                visible: (seat.modelData.bet || 0) > 0
                anchors.horizontalCenter: parent.horizontalCenter
                y: seat.p.y > root.height / 2 ? -root.unit * 0.9 : box.height + 4
                text: UiKit.groupedNumber(seat.modelData.bet || 0)
                textFormat: Text.PlainText
                color: UiKit.palette.gold
                font.family: UiKit.rounded
                font.weight: Font.Black
                font.pixelSize: 12
            }
        }
    }
}
