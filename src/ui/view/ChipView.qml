import QtQuick
import Parlorix.Ui

// One casino chip seen slightly from above: a face in the denomination's colour with a dashed
// edge ring, resting on a darker edge that gives it thickness. s wide, 0.72·s high.
Item {
    id: root
    property int value: 1
    property real size: 30
    readonly property real s: size
    readonly property var colors: UiKit.chipColors(value)
    readonly property color face: colors.face
    readonly property color accent: colors.accent

    function at(c, a) { return Qt.rgba(c.r, c.g, c.b, c.a * a) }

    width: s
    height: 0.72 * s

    Item {
        // The edge, moved down so its lower rim shows below the top.
        width: root.s
        height: 0.62 * root.s
        y: (root.height - height) / 2 + 0.07 * root.s
        CandyShape { anchors.fill: parent; ellipse: true; color: root.at(root.face, 0.6) }
        CandyShape { anchors.fill: parent; ellipse: true; color: Qt.rgba(0, 0, 0, 0.35) }
    }
    Item {
        id: top
        width: root.s
        height: 0.62 * root.s
        y: (root.height - height) / 2
        CandyShape { anchors.fill: parent; ellipse: true; stops: [root.face, root.at(root.face, 0.7)] }
        CandyShape {
            anchors.fill: parent
            ellipse: true
            inset: 0.02 * root.s
            strokeColor: root.at(root.accent, 0.95)
            strokeWidth: 0.11 * root.s
            // Dashes and gaps of 0.15·s, in units of the line's width.
            dashPattern: [0.15 / 0.11, 0.15 / 0.11]
        }
        CandyShape {
            anchors.fill: parent
            ellipse: true
            inset: 0.15 * root.s
            strokeColor: root.at(root.accent, 0.7)
            strokeWidth: 0.025 * root.s
        }
        CandyShape {
            anchors.fill: parent
            ellipse: true
            inset: 0.22 * root.s
            color: root.at(root.face, 0.9)
        }
        CandyShape {
            anchors.fill: parent
            ellipse: true
            stops: [Qt.rgba(1, 1, 1, 0.35), Qt.rgba(1, 1, 1, 0)]
            gradientFrom: 0
            gradientTo: 0.5
        }
    }
}
