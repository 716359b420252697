import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The strip with which a person watching computer players pauses, changes the speed, shows or
// hides the computers' cards, turns on recording mode and takes a seat. Optional actions are
// functions or null: without handsAction there is no hands button, without cleanAction no
// recording-mode button.
Item {
    id: root
    property WatchPlayModel watch
    property var handsAction: null
    property bool canTakeSeat: false
    property var cleanAction: null
    property var takeSeat: function () {}

    implicitHeight: bar.height + 6
    implicitWidth: Math.min(560, row.implicitWidth + 28) + 24

    Item {
        id: bar
        objectName: "watchCapsule"
        x: 12
        width: Math.min(560, root.width - 24)
        height: row.implicitHeight + 16

        // Pausing or resuming changes the whole bar with a short fade (0.15 s ease-out), not
        // just the button that was pressed.
        readonly property bool paused: root.watch ? root.watch.paused : false
        onPausedChanged: fade.restart()
        NumberAnimation {
            id: fade
            target: bar
            property: "opacity"
            from: 0.5
            to: 1
            duration: 150
            easing.type: Easing.OutQuad
        }

        CandyShape {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.45)
            strokeColor: Qt.rgba(1, 1, 1, 0.12)
            strokeWidth: 1
        }
        RowLayout {
            id: row
            x: 14
            y: 8
            width: bar.width - 28
            spacing: 8
            WatchChip {
                objectName: "pauseButton"
                readonly property bool paused: root.watch ? root.watch.paused : false
                icon: paused ? "play.fill" : "pause.fill"
                accessibleName: UiKit.tr(paused ? "Resume" : "Pause")
                onClicked: root.watch.paused = !root.watch.paused
            }
            WatchChip {
                objectName: "speedButton"
                icon: "speedometer"
                text: root.watch ? root.watch.speedLabel : "1\u00D7"
                accessibleName: UiKit.tr("Speed")
                onClicked: root.watch.cycleSpeed()
            }
            WatchChip {
                objectName: "handsButton"
                visible: typeof root.handsAction === "function"
                readonly property bool shown: root.watch ? root.watch.showHands : true
                icon: shown ? "eye.fill" : "eye.slash.fill"
                lit: shown
                accessibleName: UiKit.tr("Hands")
                onClicked: {
                    root.watch.showHands = !root.watch.showHands
                    root.handsAction()
                }
            }
            WatchChip {
                objectName: "cleanButton"
                visible: typeof root.cleanAction === "function"
                icon: "film"
                lit: false
                accessibleName: UiKit.tr("Recording mode")
                onClicked: root.cleanAction()
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 4
            }
            PrimaryButton {
                objectName: "takeSeatButton"
                visible: root.canTakeSeat
                kind: "gold"
                icon: "chair.fill"
                text: UiKit.tr("Take a seat")
                fontSize: 14
                horizontalPadding: 6 + 14
                minimumLabelHeight: 40
                onClicked: root.takeSeat()
            }
        }
    }
}
