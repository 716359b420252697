import QtQuick
import QtQuick.Shapes as S
import Parlorix.Ui

// A symbol image by name, sized like a glyph of a font of `size` points. Names come from the
// kit's registry only; an unknown name draws a neutral ring.
Item {
    id: root
    property string name
    property real size: 14
    property color color: "white"
    property bool bold: false
    // Optional fill from top to bottom (drawn symbols only), e.g. the joker's red star.
    property var stops: []

    readonly property var entry: UiKit.symbol(name)
    readonly property real box: size * 1.2
    implicitWidth: box
    implicitHeight: box

    Text {
        visible: root.entry.glyph !== undefined
        anchors.centerIn: parent
        text: root.entry.glyph !== undefined ? root.entry.glyph : ""
        font.family: UiKit.icons
        font.pixelSize: root.box
        color: root.stops.length > 0 ? root.stops[Math.floor(root.stops.length / 2)] : root.color
        textFormat: Text.PlainText
    }

    S.Shape {
        visible: root.entry.path !== undefined
        width: 24
        height: 24
        anchors.centerIn: parent
        scale: root.box / 24
        S.ShapePath {
            strokeColor: "transparent"
            fillColor: root.color
            fillRule: S.ShapePath.OddEvenFill
            fillGradient: root.stops.length > 1 ? grad : null
            PathSvg { path: root.entry.path !== undefined ? root.entry.path : "" }
        }
        S.LinearGradient {
            id: grad
            x1: 0; y1: 0; x2: 0; y2: 24
            GradientStop { position: 0; color: root.stops.length > 0 ? root.stops[0] : "transparent" }
            GradientStop { position: 1; color: root.stops.length > 0 ? root.stops[root.stops.length - 1] : "transparent" }
        }
    }
}
