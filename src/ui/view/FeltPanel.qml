import QtQuick
import Parlorix.Ui

// The rounded felt on which 21 and Stay or Fold are dealt, in the felt style the player chose:
// a radial gradient (with the stitched mint texture for the default style), a sheen, a star
// watermark, a lavender rim, a stitch line and a hairline, over a plum shadow.
Item {
    id: root
    property real radius: 28
    property string style: UiSettings.feltStyle
    readonly property var tones: UiKit.feltColors(style)
    readonly property bool jade: UiKit.isDefaultFelt(style)

    // Eight layers as large as the felt, and none of them moves: they are flattened into one
    // texture (with room for the shadow), so a frame draws one picture for the whole felt. On
    // the OpenGL path every frame redraws the whole window, and the dealer's portrait on the
    // 21 table asks for a few frames a second.
    FlatLayer {
        margin: 32

        Shadow {
            target: felt
            cornerRadius: root.radius
            color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.45)
            blur: 14
            dy: 8
        }
        CandyShape {
            id: felt
            anchors.fill: parent
            radius: root.radius
            radialCenterX: 0.5
            radialCenterY: 0.3
            radialRadius: 520
            stops: root.tones
        }
        ArtImage {
            objectName: "mintTexture"
            anchors.fill: parent
            visible: root.jade
            source: UiKit.artSource("TableMint")
            clipRadius: root.radius
        }
        CandyShape {
            anchors.fill: parent
            radius: root.radius
            stops: [Qt.rgba(1, 1, 1, 0.14), Qt.rgba(1, 1, 1, 0)]
            gradientTo: 0.5
        }
        Text {
            anchors.centerIn: parent
            text: UiKit.tr("\u2605")
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.06)
            font.pixelSize: 150
            font.weight: Font.Black
        }
        CandyShape {
            anchors.fill: parent
            radius: root.radius
            ring: 6
            color: UiKit.palette.lavender
        }
        CandyShape {
            anchors.fill: parent
            inset: 6
            radius: Math.max(0, root.radius - 6)
            strokeColor: Qt.rgba(1, 1, 1, 0.75)
            strokeWidth: 2
            dashPattern: [0.5, 3.25]
        }
        CandyShape {
            anchors.fill: parent
            radius: root.radius
            ring: 1
            color: Qt.rgba(1, 1, 1, 0.55)
        }
    }
}
