import QtQuick
import QtQuick.Window

// Still drawing flattened into one texture: what is put in it (laid out in the parent's frame,
// which it fills) is drawn once, and each frame shows one picture of it. On the OpenGL path every
// frame redraws the whole window, so a stack of large layers that never move costs a frame as
// much as one. The texture reaches `margin` past every side for shadows and glows, and is drawn
// at the size it appears on screen (the screens' scaling and the window's pixel ratio).
// The software scene graph repaints only the part of the window that changed, but the whole of
// a layer with every frame: there the content is drawn as it stands.
Item {
    id: root
    property real margin: 0
    default property alias content: frame.data
    readonly property Item frame: frame

    function screenScale() {
        let k = 1
        for (let i = root; i; i = i.parent) {
            const s = i.scale
            if (s >= 0.5 && s <= 8) k *= s
        }
        return Math.min(4, Math.max(0.5, k)) * Screen.devicePixelRatio
    }
    readonly property real pixelScale: screenScale()

    x: -margin
    y: -margin
    width: parent ? parent.width + 2 * margin : 0
    height: parent ? parent.height + 2 * margin : 0
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.smooth: pixelScale !== 1
    layer.textureSize: Qt.size(Math.ceil(width * pixelScale), Math.ceil(height * pixelScale))

    Item {
        id: frame
        x: root.margin
        y: root.margin
        width: root.width - 2 * root.margin
        height: root.height - 2 * root.margin
    }
}
