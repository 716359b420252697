import QtQuick
import Parlorix.Table

// The won pot's rays, sparks and confetti over the whole stage. The picture is a function of
// the time since the celebration began; this item only advances that time each frame while
// something can still be on screen. The wheels of rays are items painted once and turned,
// scaled and faded by the scene graph; the canvas over them paints the sparks and confetti.
Item {
    id: root
    property bool meWon: false
    property bool big: false
    property var points: []
    property real unit: 60
    // Seconds since the celebration began when it was placed (a negative start waits).
    property real startElapsed: 0
    // Off holds the frame at `elapsed` (screen tests take their picture of one moment so).
    property bool live: true
    property real elapsed: startElapsed
    readonly property real until: 8

    NumberAnimation on elapsed {
        id: clock
        running: root.live && root.visible && root.startElapsed < root.until
        from: root.startElapsed
        to: root.until
        duration: Math.max(0, (root.until - root.startElapsed) * 1000)
    }

    Repeater {
        model: root.points
        CelebrationWheel {
            required property var modelData
            readonly property var rays: canvas.rays
            meWon: root.meWon
            unit: root.unit
            width: side
            height: side
            x: modelData.x - side / 2
            y: modelData.y - side / 2
            visible: rays.visible === true && root.elapsed >= 0
            rotation: rays.rotation || 0
            scale: rays.scale || 0
            opacity: rays.opacity || 0
        }
    }
    CelebrationCanvas {
        id: canvas
        anchors.fill: parent
        meWon: root.meWon
        big: root.big
        unit: root.unit
        points: root.points
        elapsed: root.elapsed
    }
}
