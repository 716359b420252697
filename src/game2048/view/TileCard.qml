import QtQuick
import Parlorix.Ui
import Parlorix.Game2048

// One 2048 tile drawn as a small playing card in a cell cellWidth wide and 1.4 times as high:
// the number in the top-left corner, a large suit in the bottom-right, a suit, size and accent
// that follow the value, a glow from 256 and a crown from 2048 on.
Item {
    id: root
    property int value: 2
    property real cellWidth: 60
    property bool fourColor: UiSettings.fourColor

    readonly property var face: TileFaces.face(value)
    readonly property real g: face.sizeFactor
    readonly property real cw: g * cellWidth
    readonly property color accent: face.accent
    readonly property color ink: UiKit.suitColor(face.suit, fourColor)

    width: cellWidth
    height: 1.4 * cellWidth
    Accessible.role: Accessible.StaticText
    Accessible.name: String(value)

    Shadow {
        target: card
        cornerRadius: 0.11 * root.cw
        color: root.face.glows ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.85) : Qt.rgba(0, 0, 0, 0.45)
        blur: root.face.glows ? 0.2 * root.cellWidth : 0.07 * root.cw
        dy: root.face.glows ? 0 : 0.04 * root.cw
    }

    Item {
        id: card
        objectName: "tileCard"
        width: root.cw
        height: 1.4 * root.cw
        anchors.centerIn: parent

        CandyShape {
            anchors.fill: parent
            radius: 0.11 * root.cw
            diagonal: true
            stops: [Qt.rgba(1, 0.995, 0.97, 1), Qt.rgba(0.93, 0.92, 0.88, 1)]
        }
        CandyShape {
            anchors.fill: parent
            visible: root.face.tinted
            radius: 0.11 * root.cw
            color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.16)
        }
        Text {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: 0.06 * root.cw
            anchors.bottomMargin: 0.02 * root.cw
            text: root.face.glyph
            textFormat: Text.PlainText
            color: Qt.rgba(root.ink.r, root.ink.g, root.ink.b, 0.9)
            font.pixelSize: 0.62 * root.cw
            lineHeight: 0.9
        }
        Text {
            objectName: "tileNumber"
            x: 0.08 * root.cw
            y: 0.06 * root.cw
            width: root.cw - 0.16 * root.cw - (root.face.crowned ? 0.2 * root.cellWidth : 0)
            text: String(root.value)
            textFormat: Text.PlainText
            color: root.ink
            font.family: UiKit.rounded
            font.weight: Font.Black
            font.pixelSize: root.cw * root.face.numberFactor
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.max(4, root.cw * root.face.numberFactor / 2)
            elide: Text.ElideNone
        }
        Symbol {
            visible: root.face.crowned
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: 0.08 * root.cw
            anchors.topMargin: 0.07 * root.cw
            name: "crown.fill"
            size: 0.2 * root.cellWidth
            color: Qt.rgba(1, 0.89, 0.48, 1)
        }
        CandyShape {
            anchors.fill: parent
            radius: 0.11 * root.cw
            ring: root.value < 16 ? 0.7 : Math.max(2, 0.05 * root.cw)
            color: root.value < 16 ? Qt.rgba(0, 0, 0, 0.4) : root.accent
        }
    }
}
