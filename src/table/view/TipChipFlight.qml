import QtQuick
import Parlorix.Ui

// Chips tipped to the dealer: after 0.1 s they fly from the seat toward the dealer in a 0.9 s
// ease-in, shrinking toward the stage centre and fading out.
Item {
    id: root
    property var amount: 0
    property real size: 16
    property point origin: Qt.point(0, 0)
    property point target: Qt.point(0, 0)
    property real gone: 0

    // Laid over the whole stage: the scale is about the stage's centre.
    anchors.fill: parent
    scale: 1 - 0.4 * gone
    opacity: 1 - gone
    SequentialAnimation {
        running: true
        PauseAnimation { duration: 100 }
        NumberAnimation { target: root; property: "gone"; to: 1; duration: 900; easing.type: Easing.InQuad }
    }
    ChipStack {
        amount: root.amount
        size: root.size
        showAmount: true
        x: root.origin.x + (root.target.x - root.origin.x) * root.gone - width / 2
        y: root.origin.y + (root.target.y - root.origin.y) * root.gone - height / 2
    }
}
