import QtQuick

// Holds content that is shown turned or slanted (give the transform to this item). The content
// is drawn flat into a texture at twice the pixels it covers, with a clear margin round it, and
// the texture is then turned with filtering. The software scene graph draws a turned texture
// with filtering inside but cuts its outer edge in stair steps; here that edge is clear, so the
// content's own edges lie inside the texture and come out smooth on both scene graphs.
// The texture is drawn again only when the content changes: a still screen costs nothing.
Item {
    id: root
    default property alias content: holder.data
    // Room for what the content draws outside its frame (shadows, glows).
    property real margin: 4
    // The magnification of the scaled area the item stands in (WindowScaled's factor), so that
    // the texture keeps its sharpness there.
    property real pixelScale: 1
    property real supersample: 2
    readonly property real outerWidth: width + 2 * margin
    readonly property real outerHeight: height + 2 * margin
    readonly property real pixels: Math.min(pixelScale * supersample,
                                            4096 / Math.max(1, outerWidth, outerHeight))

    // The texture covers the frame and the margin round it.
    Item {
        x: -root.margin
        y: -root.margin
        width: root.outerWidth
        height: root.outerHeight
        layer.enabled: root.width > 0 && root.height > 0
        layer.smooth: true
        layer.textureSize: Qt.size(Math.ceil(width * root.pixels), Math.ceil(height * root.pixels))
        Item {
            id: holder
            x: root.margin
            y: root.margin
            width: root.width
            height: root.height
        }
    }
}
