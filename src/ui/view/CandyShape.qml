import QtQuick
import QtQuick.Shapes as S
import Parlorix.Ui

// One layer of the kit's drawing: the item's frame as a rounded rectangle with continuous
// corners (or an ellipse), filled with a colour or a gradient, or drawn as a ring lying
// inside the edge. A ring takes a gradient too, which a plain stroke cannot.
S.Shape {
    id: root
    property real radius: 0
    property bool ellipse: false
    property real inset: 0
    // 0 fills the shape; a positive width draws only a ring of that width inside the edge.
    property real ring: 0
    property color color: "transparent"
    // Colours spread evenly along the gradient; empty = the plain colour.
    property var stops: []
    // Top to bottom unless diagonal (top-left to bottom-right).
    property bool diagonal: false
    // Where the gradient runs, as fractions of the height (the gloss stops at the middle).
    property real gradientFrom: 0
    property real gradientTo: 1
    // A dashed or plain line along the inside of the edge.
    property color strokeColor: "transparent"
    property real strokeWidth: 0
    property var dashPattern: []

    readonly property real w: Math.max(0, width - 2 * inset)
    readonly property real h: Math.max(0, height - 2 * inset)

    function outline(x, y, ww, hh, r) {
        if (ww <= 0 || hh <= 0) return ""
        if (root.ellipse) {
            const rx = ww / 2, ry = hh / 2
            return "M" + x + " " + (y + ry) + " a" + rx + " " + ry + " 0 1 0 " + ww + " 0 a" + rx + " " + ry
                    + " 0 1 0 " + (-ww) + " 0 Z"
        }
        return UiKit.roundedRect(x, y, ww, hh, r)
    }

    function stopAt(i) {
        const n = root.stops.length
        if (n === 0) return "transparent"
        return root.stops[Math.min(n - 1, i)]
    }


    S.ShapePath {
        strokeColor: "transparent"
        fillColor: root.stops.length > 0 ? "transparent" : root.color
        fillGradient: root.stops.length > 0 ? fill : null
        fillRule: S.ShapePath.OddEvenFill
        PathSvg {
            path: root.outline(root.inset, root.inset, root.w, root.h, root.radius)
                  + (root.ring > 0 ? " " + root.outline(root.inset + root.ring, root.inset + root.ring,
                                                        root.w - 2 * root.ring, root.h - 2 * root.ring,
                                                        Math.max(0, root.radius - root.ring)) : "")
        }
    }

    S.ShapePath {
        strokeColor: root.strokeWidth > 0 ? root.strokeColor : "transparent"
        strokeWidth: root.strokeWidth
        fillColor: "transparent"
        strokeStyle: root.dashPattern.length > 0 ? S.ShapePath.DashLine : S.ShapePath.SolidLine
        dashPattern: root.dashPattern.length > 0 ? root.dashPattern : [1, 0]
        capStyle: S.ShapePath.FlatCap
        joinStyle: S.ShapePath.MiterJoin
        PathSvg {
            path: root.strokeWidth > 0
                  ? root.outline(root.inset + root.strokeWidth / 2, root.inset + root.strokeWidth / 2,
                                 root.w - root.strokeWidth, root.h - root.strokeWidth,
                                 Math.max(0, root.radius - root.strokeWidth / 2))
                  : ""
        }
    }

    S.LinearGradient {
        id: fill
        x1: root.diagonal ? root.inset : root.width / 2
        y1: root.inset + root.gradientFrom * root.h
        x2: root.diagonal ? root.inset + root.w : root.width / 2
        y2: root.inset + root.gradientTo * root.h
        GradientStop { position: 0; color: root.stopAt(0) }
        GradientStop { position: root.stops.length > 2 ? 0.5 : 1; color: root.stopAt(1) }
        GradientStop { position: 1; color: root.stopAt(2) }
    }
}
