import QtQuick
import Parlorix.Ui

// The raise amount's slider: a gold track from the minimum to the maximum in steps, showing
// the amount and reporting every move.
Item {
    id: root
    property real from: 0
    property real to: 1
    property real stepSize: 1
    property real value: 0
    signal moved(real value)

    implicitHeight: 30
    implicitWidth: 120
    readonly property real span: Math.max(1e-9, to - from)
    readonly property real fraction: Math.max(0, Math.min(1, (value - from) / span))

    CandyShape {
        x: 9
        width: root.width - 18
        height: 4
        anchors.verticalCenter: parent.verticalCenter
        radius: 2
        color: Qt.rgba(1, 1, 1, 0.18)
    }
    CandyShape {
        x: 9
        width: (root.width - 18) * root.fraction
        height: 4
        anchors.verticalCenter: parent.verticalCenter
        radius: 2
        color: UiKit.palette.gold
    }
    CandyShape {
        id: handle
        width: 18
        height: 18
        ellipse: true
        anchors.verticalCenter: parent.verticalCenter
        x: (root.width - 18) * root.fraction
        color: UiKit.palette.cream
    }
    MouseArea {
        anchors.fill: parent
        function report(mx) {
            const f = Math.max(0, Math.min(1, (mx - 9) / Math.max(1, root.width - 18)));
            const raw = root.from + f * root.span;
            const stepped = root.from + Math.round((raw - root.from) / root.stepSize) * root.stepSize;
            root.moved(Math.min(root.to, stepped));
        }
        onPressed: (mouse) => report(mouse.x)
        onPositionChanged: (mouse) => { if (pressed) report(mouse.x) }
    }
}
