import QtQuick
import Parlorix.Ui

// "ALL IN" slamming onto the table: the text drops from 2.2 times its size with a slight
// overshoot while a gold shock ring expands and fades. A new `tick` plays it again.
Item {
    id: root
    property real size: 36
    property int tick: 0
    property real shown: 0

    width: 0
    height: 0
    opacity: Math.min(1, shown)
    function play() {
        shown = 0
        drop.restart()
    }
    onTickChanged: play()
    Component.onCompleted: play()
    // A spring of response 0.38 s and damping 0.65: an overshooting ease.
    NumberAnimation { id: drop; target: root; property: "shown"; from: 0; to: 1; duration: 380; easing.type: Easing.OutBack; easing.overshoot: 1.4 }

    CandyShape {
        objectName: "stampRing"
        readonly property real k: 1.2 + (5 - 1.2) * Math.min(1, root.shown)
        width: k * root.size
        height: width
        x: -width / 2
        y: -height / 2
        ellipse: true
        ring: 3
        color: UiKit.palette.gold
        opacity: 0.9 * (1 - Math.min(1, root.shown))
    }
    GradientText {
        objectName: "stampText"
        text: UiKit.tr("ALL IN")
        pixelSize: root.size
        weight: Font.Black
        singleLine: true
        stops: UiKit.goldGradient
        hardShadowColor: Qt.rgba(0, 0, 0, 0.7)
        hardShadowDy: 2
        glowColor: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.7)
        glowBlur: 12
        x: -width / 2
        y: -height / 2
        rotation: -6
        scale: 2.2 + (1 - 2.2) * root.shown
    }
}
