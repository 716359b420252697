import QtQuick
import Parlorix.Ui

// The dealer's hands round the deck (the item's centre is the deck): they spread while
// idle, close in to shuffle with cards flying between them, and jolt towards the seat being
// dealt to each time kickTick changes. Clicks pass through.
Item {
    id: root
    property real unit: 60
    property bool shuffling: false
    // Direction of the jolt, normally of length 1: {x, y}.
    property var kick: ({ x: 0, y: 1 })
    property int kickTick: 0
    property bool kicked: false

    readonly property real u: unit
    property real spread: shuffling ? 0.2 : 0.34
    property real t: UiKit.now2001()
    Behavior on spread { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

    property real jolt: kicked ? 1 : 0
    Behavior on jolt { NumberAnimation { duration: root.kicked ? 60 : 120; easing.type: root.kicked ? Easing.OutQuad : Easing.InQuad } }

    onKickTickChanged: {
        kicked = true
        resetTimer.createObject(root)
    }
    Component {
        id: resetTimer
        // Each jolt ends 0.07 s after its own start, even when another began meanwhile.
        Timer {
            interval: 70
            running: true
            onTriggered: { root.kicked = false; destroy() }
        }
    }

    Timer {
        interval: 16
        running: root.shuffling || flying.opacity > 0
        repeat: true
        onTriggered: root.t = UiKit.now2001()
    }

    // The deck: four cards rising up and to the left.
    Repeater {
        model: 4
        CandyShape {
            required property int index
            width: 0.36 * root.u
            height: 0.5 * root.u
            x: root.width / 2 - width / 2 - 0.6 * index
            y: root.height / 2 - height / 2 - 1.2 * index
            radius: 0.04 * root.u
            stops: [UiKit.palette.rose, Qt.rgba(0, 0, 0, 0.7)]
            strokeColor: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.6)
            strokeWidth: 0.8
        }
    }

    Item {
        id: flying
        anchors.fill: parent
        opacity: root.shuffling ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        Repeater {
            model: 5
            CandyShape {
                required property int index
                readonly property real phi: 1.3 * index + 14 * root.t
                width: 0.34 * root.u
                height: 0.48 * root.u
                x: root.width / 2 - width / 2 + 0.1 * root.u * Math.cos(phi)
                y: root.height / 2 - height / 2 - 0.05 * root.u + 0.07 * root.u * Math.sin(0.7 * phi)
                rotation: 14 * Math.sin(phi)
                radius: 0.04 * root.u
                color: UiKit.palette.rose
                strokeColor: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.7)
                strokeWidth: 0.8
            }
        }
    }

    component Hand: Item {
        id: hand
        property real u: 60
        width: 0.26 * hand.u
        height: 0.36 * hand.u
        Shadow {
            target: palm
            ellipse: true
            color: Qt.rgba(0, 0, 0, 0.35)
            blur: 2
            dy: 2
        }
        CandyShape {
            width: 0.26 * hand.u
            height: 0.14 * hand.u
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2 + 0.13 * hand.u
            radius: height / 2
            color: Qt.rgba(0.98, 0.98, 0.99, 1)
            strokeColor: Qt.rgba(0.78, 0.8, 0.86, 1)
            strokeWidth: 1
        }
        CandyShape {
            width: 0.035 * hand.u
            height: width
            x: (parent.width - width) / 2 + 0.07 * hand.u
            y: (parent.height - height) / 2 + 0.1 * hand.u
            ellipse: true
            stops: UiKit.goldGradient
        }
        CandyShape {
            id: palm
            width: 0.24 * hand.u
            height: 0.18 * hand.u
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            ellipse: true
            stops: [Qt.rgba(0.98, 0.84, 0.72, 1), Qt.rgba(0.9, 0.7, 0.58, 1)]
        }
    }

    Hand {
        objectName: "leftHand"
        u: root.u
        x: root.width / 2 - width / 2 - root.spread * root.u
        y: root.height / 2 - height / 2 + 0.1 * root.u + root.jolt * 0.12 * root.u * root.kick.y
    }
    Hand {
        objectName: "rightHand"
        u: root.u
        x: root.width / 2 - width / 2 + root.spread * root.u + root.jolt * 0.22 * root.u * root.kick.x
        y: root.height / 2 - height / 2 + 0.1 * root.u + root.jolt * 0.22 * root.u * root.kick.y
    }
}
