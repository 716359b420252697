import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The live countdown of a player's turn with a button for more time. Idle, the bar keeps its
// 26 points and shows nothing. extendAction is a function or null (then the clock gets
// extraSeconds more).
Item {
    id: root
    property TurnClockModel clock: null
    property var extendAction: null
    property int extraSeconds: 15

    readonly property bool running: clock !== null && clock.running
    property var face: ({ fraction: 0, warning: false, seconds: 0, opacity: 1 })
    readonly property color ink: face.warning ? UiKit.palette.coral : UiKit.palette.gold

    implicitHeight: 26
    implicitWidth: row.implicitWidth
    height: 26

    function refresh() { if (clock) face = clock.face() }
    Connections {
        target: root.clock
        function onChanged() { root.refresh() }
    }
    Component.onCompleted: refresh()
    Timer {
        interval: 50
        repeat: true
        running: root.running
        onTriggered: root.refresh()
    }

    // The row fades in and out with the clock; in the last ten seconds it blinks (no fade).
    Item {
        id: presence
        anchors.fill: parent
        opacity: root.running ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }

        RowLayout {
            id: row
            objectName: "clockRow"
            anchors.fill: parent
            spacing: 8
            opacity: root.face.opacity
            visible: presence.visible
            Accessible.role: Accessible.StaticText
            Accessible.name: UiKit.tr("Time left")
            Accessible.description: UiKit.trn(root.face.seconds, "%lld second", "%lld seconds", [root.face.seconds])

            Symbol {
                name: "clock.fill"
                size: 10
                bold: true
                color: root.ink
            }
            Item {
                objectName: "clockTrack"
                Layout.fillWidth: true
                Layout.maximumWidth: 170
                Layout.preferredWidth: 170
                implicitHeight: 5
                CandyShape {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.14)
                }
                CandyShape {
                    objectName: "clockFill"
                    width: parent.width * root.face.fraction
                    height: parent.height
                    radius: height / 2
                    color: root.ink
                }
            }
            Item {
                implicitWidth: Math.max(20, secondsText.implicitWidth)
                implicitHeight: secondsText.implicitHeight
                NumberText {
                    id: secondsText
                    objectName: "clockSeconds"
                    anchors.right: parent.right
                    text: UiKit.trf("%lld", [root.face.seconds])
                    pixelSize: 12
                    weight: Font.Black
                    color: root.ink
                }
            }
            Item {
                objectName: "moreTime"
                implicitWidth: moreText.implicitWidth + 16
                implicitHeight: moreText.implicitHeight + 6
                Accessible.role: Accessible.Button
                Accessible.name: UiKit.tr("More time")
                CandyShape {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.12)
                    strokeColor: Qt.rgba(root.ink.r, root.ink.g, root.ink.b, 0.7)
                    strokeWidth: 1
                }
                Text {
                    id: moreText
                    objectName: "moreTimeLabel"
                    anchors.centerIn: parent
                    text: UiKit.trf("+%llds", [root.extraSeconds])
                    textFormat: Text.PlainText
                    color: root.ink
                    font.family: UiKit.rounded
                    font.weight: Font.Black
                    font.pixelSize: 11
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (typeof root.extendAction === "function") root.extendAction()
                        else if (root.clock) root.clock.extend(root.extraSeconds)
                    }
                }
            }
        }
    }
}
