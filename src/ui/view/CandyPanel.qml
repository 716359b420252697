import QtQuick
import Parlorix.Ui

// The one panel look of every boxed piece of content: translucent plum glass with a white
// sheen, a faint shadow below and a thin border from white at the top to the tint at the
// bottom. The panel takes exactly the content's frame; `padding` is the caller's inner margin.
Item {
    id: root
    property color tint: UiKit.palette.gold
    property real radius: 18
    property real padding: 0
    default property alias content: holder.data
    readonly property real cornerRadius: UiKit.panelRadius(radius)

    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    // The shadow is cast by the translucent fill and sheen only, so it is as faint as they are.
    Shadow {
        target: fillLayer
        color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.28 * 0.4)
        blur: 8
        dy: 4
        cornerRadius: root.cornerRadius
    }
    CandyShape {
        id: fillLayer
        anchors.fill: parent
        radius: root.cornerRadius
        color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.3)
    }
    CandyShape {
        anchors.fill: parent
        radius: root.cornerRadius
        stops: [Qt.rgba(1, 1, 1, 0.2), Qt.rgba(1, 1, 1, 0.06)]
    }
    Item {
        id: holder
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: root.height - 2 * root.padding
    }
    CandyShape {
        anchors.fill: parent
        radius: root.cornerRadius
        ring: 1.4
        stops: [Qt.rgba(1, 1, 1, 0.65), Qt.rgba(root.tint.r, root.tint.g, root.tint.b, root.tint.a * 0.55)]
    }
}
