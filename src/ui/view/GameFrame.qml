import QtQuick
import Parlorix.Ui

// A casual game's frame: the game is laid out on a canvas designed for 440 × 780 points, in a
// centred column at most maxWidth wide, and magnified as a whole to fill the window (never
// shrunk, at most 2.4 times).
WindowScaled {
    id: root
    property real maxWidth: 440
    property Component game
    scaleRule: function (w, h) { return UiKit.gameScale(w, h) }
    content: Item {
        Loader {
            objectName: "gameColumn"
            width: Math.min(root.maxWidth, parent.width)
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: root.game
        }
    }
}
