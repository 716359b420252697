import QtQuick
import Parlorix.Ui

// A text whose digits all take the same width, so numbers that change in place do not jiggle
// (the rounded face has proportional digits). Given a maxWidth it shrinks, down to
// minimumScale of its size, and is then cut off.
Item {
    id: root
    property string text
    property real pixelSize: 13
    property int weight: Font.Bold
    property string family: UiKit.rounded
    property color color: "white"
    property real maxWidth: -1
    property real minimumScale: 1

    readonly property real naturalWidth: measure(text, natural.font.pixelSize, natural.font.family, natural.font.weight)
    readonly property real fitScale: maxWidth > 0 && naturalWidth > maxWidth
                                     ? Math.max(minimumScale, maxWidth / naturalWidth) : 1
    readonly property real shownSize: pixelSize * fitScale

    implicitWidth: maxWidth > 0 ? Math.min(maxWidth, row.implicitWidth) : row.implicitWidth
    implicitHeight: metrics.height
    clip: maxWidth > 0 && row.implicitWidth > maxWidth

    FontMetrics {
        id: metrics
        font.family: root.family
        font.pixelSize: root.shownSize
        font.weight: root.weight
    }
    FontMetrics {
        id: natural
        font.family: root.family
        font.pixelSize: root.pixelSize
        font.weight: root.weight
    }

    function digitWidth(m) {
        let w = 0
        for (let d = 0; d < 10; ++d) w = Math.max(w, m.advanceWidth(String(d)))
        return w
    }
    // The arguments name what the width depends on, so bindings follow font changes.
    function measure(t, size, fam, wt) {
        const dw = digitWidth(natural)
        let w = 0
        for (const ch of t) w += (ch >= "0" && ch <= "9") ? dw : natural.advanceWidth(ch)
        return w
    }

    function cellWidth(size, fam, wt) { return digitWidth(metrics) }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        readonly property real cell: cellWidth(metrics.font.pixelSize, metrics.font.family, metrics.font.weight)
        Repeater {
            model: Array.from(root.text)
            Text {
                required property string modelData
                text: modelData
                width: modelData >= "0" && modelData <= "9" ? row.cell : implicitWidth
                horizontalAlignment: Text.AlignHCenter
                font.family: root.family
                font.pixelSize: root.shownSize
                font.weight: root.weight
                color: root.color
                textFormat: Text.PlainText
            }
        }
    }
}
