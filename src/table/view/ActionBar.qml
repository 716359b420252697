import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The player's turn: the raise control (presets, then the stepper and slider) over the three
// big buttons Fold, Check/Call and Bet/Raise/All-in. The keys f, c and r press them (handled
// by the screen).
ColumnLayout {
    id: root
    property var model
    property var raise: ({})
    // A click on a big button counts when the button stood lit on screen as the press began.
    // A press that Qt hands to the buttons before any frame showed them lit began on what
    // stood there before (a pre-action toggle, the dimmed bar of a deal still running) and was
    // aimed at that: its click does nothing. Two frames are awaited, since the first one
    // swapped after the buttons lit up may have been drawn before they did.
    property int litFrames: 0
    readonly property bool seen: litFrames >= 2
    property bool misclick: false
    spacing: 8

    onEnabledChanged: litFrames = 0
    Connections {
        target: root.Window.window
        function onFrameSwapped() {
            if (!root.enabled || !root.visible || root.seen) return
            root.litFrames += 1
            if (!root.seen) root.Window.window.update()
        }
    }

    function pressBegan(pressed) {
        if (pressed) misclick = !seen
    }
    function press(act) {
        if (!misclick) act()
        misclick = false
    }

    ColumnLayout {
        objectName: "raiseControl"
        visible: root.raise.canRaise === true
        Layout.fillWidth: true
        spacing: 6
        Row {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.raise.presets || []
                RaiseChip {
                    required property var modelData
                    required property int index
                    objectName: "preset" + index
                    text: modelData.title
                    highlighted: modelData.highlighted
                    onClicked: root.model.choosePreset(index)
                }
            }
        }
        RowLayout {
            objectName: "stepperRow"
            visible: root.raise.stepper === true
            Layout.fillWidth: true
            spacing: 8
            RaiseChip {
                objectName: "stepDown"
                text: "\u2212"
                onClicked: root.model.stepDown()
            }
            RaiseSlider {
                objectName: "raiseSlider"
                Layout.fillWidth: true
                from: root.raise.min || 0
                to: root.raise.max || 1
                stepSize: root.raise.sliderStep || 1
                value: root.raise.amount || 0
                onMoved: (v) => root.model.slide(v)
            }
            RaiseChip {
                objectName: "stepUp"
                text: "+"
                onClicked: root.model.stepUp()
            }
            RaiseChip {
                objectName: "double"
                text: "2×"
                onClicked: root.model.doubleAmount()
            }
            Item {
                Layout.minimumWidth: Math.max(52, amountText.implicitWidth)
                implicitHeight: amountText.implicitHeight
                NumberText {
                    id: amountText
                    objectName: "raiseAmount"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.raise.amountText || ""
                    pixelSize: 15
                    weight: Font.Black
                    color: UiKit.palette.gold
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        PrimaryButton {
            objectName: "foldButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            kind: "fold"
            icon: "xmark"
            text: UiKit.tr("Fold")
            minimumLabelHeight: 48
            onPressedChanged: root.pressBegan(pressed)
            onClicked: root.press(() => root.model.fold())
        }
        PrimaryButton {
            objectName: "checkCallButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            kind: "call"
            icon: "checkmark"
            text: root.raise.checkCall || ""
            minimumLabelHeight: 48
            onPressedChanged: root.pressBegan(pressed)
            onClicked: root.press(() => root.model.checkOrCall())
        }
        PrimaryButton {
            objectName: "raiseButton"
            visible: root.raise.canRaise === true
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            kind: "raise"
            icon: "chevron.up"
            text: root.raise.raiseLabel || ""
            minimumLabelHeight: 48
            // The label stays on one line: a long amount shrinks it (icon and text together)
            // down to 0.7 of its size.
            fontSize: Math.max(0.7 * 16, Math.min(16, 16 * (width - 2 * horizontalPadding - 6) / (raiseMetrics.advanceWidth + 16)))
            onPressedChanged: root.pressBegan(pressed)
            onClicked: root.press(() => root.model.raiseNow())
            TextMetrics {
                id: raiseMetrics
                text: root.raise.raiseLabel || ""
                font.family: UiKit.rounded
                font.weight: Font.Black
                font.pixelSize: 16
            }
        }
    }
}
