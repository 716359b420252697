import QtQuick
import Parlorix.Ui

// The bar of a level or a mission: a faint track and a fill from the leading edge, never
// narrower than 6 points.
Item {
    id: root
    property real into: 0
    property real need: 1
    property color tint: UiKit.palette.gold
    readonly property real fillWidth: Math.max(6, width * into / (need >= 2 ? need : 1))

    implicitHeight: 8
    implicitWidth: 120

    CandyShape {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.12)
    }
    Rectangle {
        objectName: "xpFill"
        width: root.fillWidth
        height: root.height
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.7) }
            GradientStop { position: 1; color: root.tint }
        }
    }
}
