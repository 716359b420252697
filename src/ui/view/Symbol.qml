import QtQuick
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

    CandyShape {
        visible: root.entry.path !== undefined
        width: root.box
        height: root.box
        anchors.centerIn: parent
        path: root.entry.path !== undefined ? root.entry.path : ""
        color: root.color
        stops: root.stops.length > 1 ? [root.stops[0], root.stops[root.stops.length - 1]] : []
    }
}
