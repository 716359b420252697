import QtQuick
import Parlorix.Ui

// Text whose glyphs are filled with a gradient from the top to the bottom of its frame, with
// an optional hard shadow and glow below it. Drawn by code: the software renderer has no
// masks. Lines wrap within maxWidth (centred) or, with singleLine, shrink down to
// minimumScale and are then cut with an ellipsis. The text is always drawn as plain text.
Item {
    id: root
    property string text
    property real pixelSize: 20
    property int weight: Font.Black
    property string family: UiKit.rounded
    property var stops: UiKit.goldGradient
    property real maxWidth: 10000
    property bool singleLine: false
    property real minimumScale: 1
    property int alignment: Text.AlignHCenter
    property color hardShadowColor: "transparent"
    property real hardShadowDy: 0
    property color glowColor: "transparent"
    property real glowBlur: 0
    property real glowDy: 0

    readonly property real margin: glowBlur > 0 ? Math.ceil(glowBlur * 1.5 + glowDy) : Math.ceil(hardShadowDy)
    readonly property real lineHeight: metrics.height
    property var lines: []
    property real shownSize: pixelSize
    property real textWidth: 0

    implicitWidth: text.length > 0 ? textWidth : 0
    implicitHeight: text.length > 0 ? lines.length * lineHeight + hardShadowDy : 0

    FontMetrics {
        id: metrics
        font.family: root.family
        font.pixelSize: root.shownSize
        font.weight: root.weight
    }

    function layout() {
        if (text.length === 0) {
            lines = []
            textWidth = 0
            canvas.requestPaint()
            return
        }
        let size = pixelSize
        metrics.font.pixelSize = size
        if (singleLine) {
            const natural = metrics.advanceWidth(text)
            if (natural > maxWidth) size = Math.max(pixelSize * minimumScale, pixelSize * maxWidth / natural)
            shownSize = size
            metrics.font.pixelSize = size
            let line = text
            if (metrics.advanceWidth(line) > maxWidth) {
                while (line.length > 0 && metrics.advanceWidth(line + "\u2026") > maxWidth) line = line.slice(0, -1)
                line += "\u2026"
            }
            lines = [line]
            textWidth = Math.min(maxWidth, metrics.advanceWidth(line))
        } else {
            shownSize = size
            const out = []
            for (const paragraph of text.split("\n")) {
                let current = ""
                for (const word of paragraph.split(" ")) {
                    const candidate = current.length ? current + " " + word : word
                    if (current.length && metrics.advanceWidth(candidate) > maxWidth) {
                        out.push(current)
                        current = word
                    } else {
                        current = candidate
                    }
                }
                out.push(current)
            }
            lines = out
            let w = 0
            for (const l of out) w = Math.max(w, metrics.advanceWidth(l))
            textWidth = Math.min(maxWidth, w)
        }
        canvas.requestPaint()
    }

    onTextChanged: layout()
    onPixelSizeChanged: layout()
    onMaxWidthChanged: layout()
    onWidthChanged: canvas.requestPaint()
    Component.onCompleted: layout()

    Canvas {
        id: canvas
        x: -root.margin
        y: -root.margin
        width: root.width + 2 * root.margin
        height: root.height + 2 * root.margin
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (root.lines.length === 0) return
            ctx.font = (root.weight >= Font.Bold ? "bold " : "") + Math.round(root.shownSize) + "px \"" + root.family + "\""
            ctx.textBaseline = "top"
            const top = root.margin
            const h = root.lines.length * root.lineHeight
            const grad = ctx.createLinearGradient(0, top, 0, top + h)
            const n = root.stops.length
            for (let i = 0; i < n; ++i) grad.addColorStop(n === 1 ? 0 : i / (n - 1), root.stops[i])
            const xs = []
            for (let i = 0; i < root.lines.length; ++i) {
                const lw = ctx.measureText(root.lines[i]).width
                xs.push(root.margin + (root.alignment === Text.AlignHCenter ? (root.width - lw) / 2 : 0))
            }
            function pass(style, dy) {
                ctx.fillStyle = style
                for (let i = 0; i < root.lines.length; ++i)
                    ctx.fillText(root.lines[i], xs[i], top + i * root.lineHeight + dy)
            }
            const hasHard = root.hardShadowColor.a > 0
            if (root.glowBlur > 0 && root.glowColor.a > 0) {
                // The glow is cast by the text together with its hard shadow.
                ctx.save()
                ctx.shadowColor = root.glowColor
                ctx.shadowBlur = root.glowBlur
                ctx.shadowOffsetY = root.glowDy
                if (hasHard) pass(root.hardShadowColor, root.hardShadowDy)
                pass(grad, 0)
                ctx.restore()
            }
            if (hasHard) pass(root.hardShadowColor, root.hardShadowDy)
            pass(grad, 0)
        }
    }
}
