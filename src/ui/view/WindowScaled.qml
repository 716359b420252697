import QtQuick
import Parlorix.Ui

// Lays content out for the unscaled size W / s × H / s and magnifies it by s about its top-left
// corner, so it covers the offered area exactly. scaleRule(w, h) must return a positive number.
Item {
    id: root
    property var scaleRule: function (w, h) { return 1 }
    property Component content
    readonly property real factor: {
        const s = scaleRule(width, height)
        return s > 0 ? s : 1
    }
    readonly property Item contentItem: loader.item

    Loader {
        id: loader
        width: root.width / root.factor
        height: root.height / root.factor
        scale: root.factor
        transformOrigin: Item.TopLeft
        sourceComponent: root.content
    }
}
