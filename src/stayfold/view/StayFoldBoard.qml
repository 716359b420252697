import QtQuick
import Parlorix.Ui

// The board: the street and the pot above five card slots; slots without a card show an
// empty outline, a card comes in scaling up and fading in.
Column {
    id: root
    property var st: ({})
    property real cardWidth: 46
    property bool animate: true

    readonly property var board: st.board === undefined ? [] : st.board
    spacing: 6

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Text {
            objectName: "streetLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.st.street === undefined ? "" : root.st.street
            textFormat: Text.PlainText
            font.capitalization: Font.AllUppercase
            font.family: UiKit.rounded
            font.weight: Font.Black
            font.pixelSize: 11
            font.letterSpacing: 1.2
            color: Qt.rgba(UiKit.palette.cream.r, UiKit.palette.cream.g, UiKit.palette.cream.b, 0.9)
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: pot.implicitWidth + 16
            height: pot.implicitHeight + 4
            CandyShape {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(0.227, 0.129, 0.329, 0.4)
            }
            NumberText {
                id: pot
                objectName: "potLabel"
                anchors.centerIn: parent
                text: root.st.pot === undefined ? "" : root.st.pot
                pixelSize: 12
                weight: Font.Black
            }
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Repeater {
            model: 5
            delegate: Item {
                id: slot
                required property int index
                readonly property bool filled: index < root.board.length
                objectName: "boardSlot" + index
                width: root.cardWidth
                height: 1.4 * root.cardWidth
                CandyShape {
                    anchors.fill: parent
                    visible: !slot.filled
                    radius: 0.11 * root.cardWidth
                    ring: 1
                    color: Qt.rgba(1, 1, 1, 0.18)
                }
                CardView {
                    objectName: "boardCard"
                    visible: slot.filled
                    card: slot.filled ? root.board[slot.index] : null
                    cardWidth: root.cardWidth
                    transformOrigin: Item.Center
                    scale: slot.filled ? 1 : 0
                    opacity: slot.filled ? 1 : 0
                    Behavior on scale { enabled: root.animate; SpringAnimation { spring: 5; damping: 0.35 } }
                    Behavior on opacity { enabled: root.animate; NumberAnimation { duration: 250 } }
                }
            }
        }
    }
}
