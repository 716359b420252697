import QtQuick
import Parlorix.Table

// The won pot's rays, sparks and confetti over the whole stage. The picture is a function of
// the time since the celebration began; this item only advances that time each frame while
// something can still be on screen.
CelebrationCanvas {
    id: root
    // Seconds since the celebration began when it was placed (a negative start waits).
    property real startElapsed: 0
    // Off holds the frame at `elapsed` (screen tests take their picture of one moment so).
    property bool live: true
    readonly property real until: 8
    elapsed: startElapsed
    NumberAnimation on elapsed {
        id: clock
        running: root.live && root.visible && root.startElapsed < root.until
        from: root.startElapsed
        to: root.until
        duration: Math.max(0, (root.until - root.startElapsed) * 1000)
    }
}
