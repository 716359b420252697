import QtQuick
import Parlorix.Ui
import Parlorix.Solitaire

// The solitaire board: the slot outlines at the back, then every card by card id. It tells the
// game its size; the layout in C++ places everything for that size. Drags move the grabbed
// place's group by the pointer's offset; the drop asks the game for a move.
Item {
    id: root
    property SolitaireGameModel game
    readonly property var st: game ? game.state : ({})
    readonly property var cards: st.cards === undefined ? [] : st.cards
    readonly property var slots: st.slots === undefined ? [] : st.slots
    readonly property real cardWidth: st.cardWidth === undefined ? 60 : st.cardWidth
    readonly property real cardHeight: st.cardHeight === undefined ? 84 : st.cardHeight
    // Off while the board is first measured, so the cards do not fly in from the corner;
    // animationsEnabled false keeps every change instant (tests, scripted drags).
    property bool animationsEnabled: true
    property bool settled: false
    readonly property bool animated: settled && animationsEnabled

    property var dragIds: []
    property real dragX: 0
    property real dragY: 0
    property int dragCard: -1

    signal dropRefused()

    objectName: "solitaireBoard"
    clip: false
    onWidthChanged: measure()
    onHeightChanged: measure()
    Component.onCompleted: measure()

    function measure() {
        if (game && width > 0 && height > 0) game.setBoardSize(width, height)
    }
    Timer {
        running: root.width > 0 && !root.settled
        interval: 50
        onTriggered: root.settled = true
    }

    function cardClicked(id) {
        if (game) game.tapCard(id)
    }
    function dragMoved(place, dx, dy) {
        if (dragCard !== place.id) {
            dragCard = place.id
            dragIds = place.group
        }
        dragX = dx
        dragY = dy
    }
    function dragEnded(id) {
        const dx = dragX, dy = dragY
        // Cleared first: the cards animate from where they were let go, to their new places
        // or back to their old ones.
        dragIds = []
        dragCard = -1
        dragX = 0
        dragY = 0
        if (game && !game.dropCard(id, dx, dy)) root.dropRefused()
    }
    function dragCancelled() {
        dragIds = []
        dragCard = -1
        dragX = 0
        dragY = 0
    }

    Repeater {
        model: root.slots
        delegate: Item {
            required property var modelData
            objectName: "slot-" + modelData.id
            // Always beneath the cards, however often the outlines are made anew.
            z: -1
            width: root.cardWidth
            height: root.cardHeight
            x: modelData.x - width / 2
            y: modelData.y - height / 2
            CandyShape {
                anchors.fill: parent
                radius: 0.11 * root.cardWidth
                color: Qt.rgba(0, 0, 0, 0.16)
            }
            CandyShape {
                anchors.fill: parent
                radius: 0.11 * root.cardWidth
                ring: 1.2
                color: Qt.rgba(1, 1, 1, 0.18)
            }
            Symbol {
                anchors.centerIn: parent
                visible: modelData.symbol.length > 0
                name: modelData.symbol
                size: 0.36 * root.cardWidth
                bold: true
                color: "white"
                opacity: modelData.isStock ? 0.6 : 0.2
            }
            Text {
                anchors.centerIn: parent
                visible: modelData.symbol.length === 0 && modelData.text.length > 0
                text: modelData.text
                font.pixelSize: 0.5 * root.cardWidth
                font.bold: true
                color: modelData.red ? Qt.rgba(1, 0.2, 0.25, 0.4) : Qt.rgba(1, 1, 1, 0.3)
                textFormat: Text.PlainText
            }
            MouseArea {
                anchors.fill: parent
                enabled: modelData.isStock
                onClicked: if (root.game) root.game.tapStock()
            }
        }
    }

    Repeater {
        objectName: "cardRepeater"
        model: root.cards.length
        delegate: SolitaireCard {
            required property int index
            board: root
            place: root.cards[index]
        }
    }
}
