import QtQuick
import Parlorix.Ui

// A string of pennants across the top: one slot per 46 points (at least 7 slots, else 6),
// the string sagging between hooks, peach, mint, gold, lavender and pink in turn.
Canvas {
    id: root
    height: 46
    readonly property int count: Math.floor(width / 46) >= 7 ? Math.floor(width / 46) : 6
    readonly property var colours: [Qt.rgba(1, 0.725, 0.639, 0.85), Qt.rgba(0.561, 0.89, 0.784, 0.85),
        Qt.rgba(1, 0.89, 0.48, 0.85), Qt.rgba(0.725, 0.651, 0.941, 0.85), Qt.rgba(1, 0.36, 0.54, 0.85)]

    onWidthChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        if (width <= 0) return
        const seg = width / count
        ctx.beginPath()
        ctx.moveTo(0, 6)
        for (let i = 1; i <= count; ++i) ctx.quadraticCurveTo((i - 0.5) * seg, 20, i * seg, 6)
        ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.55)
        ctx.lineWidth = 1.2
        ctx.stroke()
        for (let i = 0; i < count; ++i) {
            const x0 = i * seg, x1 = (i + 1) * seg, inset = 0.2 * seg
            ctx.beginPath()
            ctx.moveTo(x0 + inset, 12)
            ctx.lineTo(x1 - inset, 12)
            ctx.lineTo((x0 + x1) / 2, 34)
            ctx.closePath()
            ctx.fillStyle = colours[i % 5]
            ctx.fill()
        }
    }
}
