import QtQuick
import Parlorix.Ui

// The glossy heading of the lobby and set-up screens: white to cream to peach glyphs on a
// hard plum shadow, glowing pink. The text is shown exactly as passed.
GradientText {
    property real size: 32
    pixelSize: size
    weight: Font.Black
    stops: ["white", UiKit.palette.cream, UiKit.palette.peach]
    hardShadowColor: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.9)
    hardShadowDy: 3
    glowColor: Qt.rgba(UiKit.palette.pink.r, UiKit.palette.pink.g, UiKit.palette.pink.b, 0.5)
    glowBlur: 10
    glowDy: 4
    singleLine: true
}
