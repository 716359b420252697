import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The bottom of the screen: Fold, Stay, Bold and Peek while a hand runs; "Next hand" (or a
// guest's waiting line) between hands; "Play again" and "Leave" at game over; nothing while
// watching. controls: the state's controls face.
Item {
    id: root
    property var controls: ({kind: "none"})
    signal choose(string choice)
    signal peek()
    signal nextHand()
    signal playAgain()
    signal leave()

    readonly property string kind: controls.kind === undefined ? "none" : controls.kind
    implicitHeight: kind === "actions" ? actions.implicitHeight
                  : kind === "none" ? 0 : 46

    component WaitLine: Text {
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Qt.rgba(1, 1, 1, 0.8)
        font.family: UiKit.rounded
        font.weight: Font.DemiBold
        font.pixelSize: 14
    }

    PrimaryButton {
        objectName: "nextHandButton"
        visible: root.kind === "nextHand"
        width: root.width
        height: 46
        kind: "gold"
        text: root.controls.text === undefined ? "" : root.controls.text
        onClicked: root.nextHand()
    }
    WaitLine {
        objectName: "waitLine"
        visible: root.kind === "wait"
        width: root.width
        height: 46
        text: root.controls.text === undefined ? "" : root.controls.text
    }
    RowLayout {
        visible: root.kind === "gameOver"
        width: root.width
        height: 46
        spacing: 10
        PrimaryButton {
            objectName: "playAgainButton"
            visible: root.controls.guest !== true
            Layout.fillWidth: true
            Layout.fillHeight: true
            kind: "gold"
            text: root.controls.text === undefined ? "" : root.controls.text
            onClicked: root.playAgain()
        }
        WaitLine {
            objectName: "guestGameOverLine"
            visible: root.controls.guest === true
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: root.controls.text === undefined ? "" : root.controls.text
        }
        PrimaryButton {
            objectName: "leaveButton"
            Layout.fillHeight: true
            kind: "quiet"
            minimumLabelWidth: 90
            text: root.controls.leave === undefined ? "" : root.controls.leave
            onClicked: root.leave()
        }
    }

    ColumnLayout {
        id: actions
        objectName: "actionBar"
        visible: root.kind === "actions"
        width: root.width
        spacing: 8
        enabled: root.controls.enabled === true
        opacity: enabled ? 1 : 0.55
        NumberText {
            objectName: "turnCountdown"
            Layout.alignment: Qt.AlignHCenter
            visible: root.controls.countdown !== undefined && root.controls.countdown.length > 0
            text: visible ? root.controls.countdown : ""
            pixelSize: 13
            weight: Font.Black
            color: root.controls.urgent === true ? UiKit.palette.coral : UiKit.palette.cream
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            readonly property real labelSize: width < 360 ? 14 : 16
            PrimaryButton {
                objectName: "foldButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 46
                kind: "fold"
                fontSize: parent.labelSize
                horizontalPadding: 8
                text: root.controls.fold === undefined ? "" : root.controls.fold
                onClicked: root.choose("fold")
            }
            PrimaryButton {
                objectName: "stayButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1.3
                Layout.preferredHeight: 46
                kind: "call"
                fontSize: parent.labelSize
                horizontalPadding: 8
                text: root.controls.stay === undefined ? "" : root.controls.stay
                onClicked: root.choose("stay")
            }
            PrimaryButton {
                objectName: "boldButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1.3
                Layout.preferredHeight: 46
                kind: "raise"
                fontSize: parent.labelSize
                horizontalPadding: 8
                enabled: root.controls.boldEnabled === true
                opacity: enabled ? 1 : 0.4
                text: root.controls.bold === undefined ? "" : root.controls.bold
                onClicked: root.choose("bold")
            }
        }
        PrimaryButton {
            objectName: "peekButton"
            Layout.fillWidth: true
            Layout.preferredHeight: 34
            visible: root.controls.peek === true
            enabled: root.controls.peekEnabled === true
            opacity: enabled ? 1 : 0.4
            kind: "quiet"
            icon: "eye.fill"
            fontSize: 13
            fontWeight: Font.Bold
            text: root.controls.peekLabel === undefined ? "" : root.controls.peekLabel
            onClicked: root.peek()
        }
    }
}
