import QtQuick
import Parlorix.Ui
import Parlorix.Table

// The table under the seats: a soft plum shadow, the rim's glow (gold on the player's turn)
// and the painted rim and felt, which is drawn once per size and felt style.
Item {
    id: root
    property bool glow: false
    property string feltStyle: "jade"
    readonly property alias painter: surface

    // The shadow, the glow and the painted table change only with the size, the style and the
    // player's turn: they are flattened into one texture (with room for the shadow and the
    // glow round the table), so that each frame draws one large picture instead of three
    // blended ones; on the OpenGL path every frame redraws the whole window.
    FlatLayer {
        // Room round the table for its glow and its shadow, which falls 16 points down.
        margin: 56

        SoftShadow {
            // The table's shadow: 0.98 of its size, blurred 20, 16 points down.
            x: root.width * 0.01 - spread
            y: root.height * 0.01 - spread + 16
            width: root.width * 0.98 + 2 * spread
            height: root.height * 0.98 + 2 * spread
            spread: 40
            blur: 20
            cornerRadius: Math.min(root.width, root.height) * 0.49
            color: Qt.rgba(0.227, 0.129, 0.329, 0.6)
        }
        SoftShadow {
            objectName: "rimGlow"
            visible: root.glow
            x: -spread
            y: -spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            spread: 28
            blur: 14
            cornerRadius: Math.min(root.width, root.height) / 2
            color: Qt.rgba(1, 0.89, 0.48, 0.7)
        }
        TableSurfacePainter {
            id: surface
            objectName: "tableSurface"
            anchors.fill: parent
            feltStyle: root.feltStyle
        }
    }
}
