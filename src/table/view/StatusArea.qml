import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The strip between the table and the controls: what the table is doing and the turn clock,
// or on the player's turn with the coach on, the odds coach's panel. While the player plays
// with the coach on (`reserve`), the strip keeps the coach panel's height between turns, so
// that the table above keeps its size when the panel comes.
Item {
    id: root
    property var view: ({})
    property var clock: ({})
    property bool reserve: false
    signal useTimeBank()

    readonly property bool coach: view.statusCase === "coach" && view.coach !== undefined
    implicitHeight: coach ? Math.max(coachLoader.implicitHeight, reserved) : reserved
    readonly property real reserved: reserve ? Math.max(22, coachMeasure.implicitHeight) : 22

    RowLayout {
        objectName: "statusLine"
        visible: !root.coach
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 22
        Text {
            objectName: "phaseText"
            Layout.fillWidth: true
            text: root.view.phase || ""
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.7)
            font.family: UiKit.rounded
            font.weight: Font.Medium
            font.pixelSize: 13
            elide: Text.ElideRight
        }
        TurnClockRow {
            clock: root.clock
            view: root.view
            onUseTimeBank: root.useTimeBank()
        }
    }

    // Made afresh each time the coach shows: a row laid out while hidden keeps the hidden
    // widths of its texts when it comes back into view.
    Loader {
        id: coachLoader
        objectName: "coachPanel"
        visible: root.coach
        active: root.coach
        width: root.width
        sourceComponent: coachPanelComponent
    }
    // A coach panel with a one-line suggestion, the clock and the time-bank button, to measure.
    MeasureLoader {
        id: coachMeasure
        active: root.reserve
        width: root.width
        sourceComponent: coachPanelComponent
        onLoaded: item.sample = true
    }
    Component {
        id: coachPanelComponent
        Item {
            id: coachPanel
            objectName: "coachPanelContent"
            width: root.width
            implicitHeight: coachColumn.implicitHeight + 16
            property bool sample: false
            readonly property var advice: sample ? ({toWin: "100% to win", need: "· need 100%", suggestion: "Call",
                                                     tone: "green", equity: 1})
                                                 : (root.view.coach || ({}))
            readonly property color tone: advice.tone === "green" ? UiKit.palette.green
                                        : advice.tone === "gold" ? UiKit.palette.gold : UiKit.palette.coral
            CandyPanel {
                anchors.fill: parent
                tint: Qt.rgba(1, 0.89, 0.48, 0.2)
                radius: 12
            }
            ColumnLayout {
                id: coachColumn
                x: 12
                y: 8
                width: coachPanel.width - 24
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    EquityBar {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 8
                        value: coachPanel.advice.equity || 0
                    }
                    // The panel comes into view with its texts already set (after the deal):
                    // the widths are bound, so the row is laid out again when it shows.
                    NumberText {
                        objectName: "toWin"
                        Layout.preferredWidth: implicitWidth
                        Layout.minimumWidth: implicitWidth
                        text: coachPanel.advice.toWin || ""
                        pixelSize: 12
                        weight: Font.Bold
                        color: coachPanel.tone
                    }
                    NumberText {
                        visible: (coachPanel.advice.need || "").length > 0
                        Layout.preferredWidth: implicitWidth
                        Layout.minimumWidth: implicitWidth
                        text: coachPanel.advice.need || ""
                        pixelSize: 12
                        weight: Font.Medium
                        color: Qt.rgba(1, 1, 1, 0.65)
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Text {
                        objectName: "coachSuggestion"
                        Layout.fillWidth: true
                        text: coachPanel.advice.suggestion || ""
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: Qt.rgba(1, 0.96, 0.75, 0.9)
                        font.weight: Font.Medium
                        font.pixelSize: 12
                    }
                    TurnClockRow {
                        clock: coachPanel.sample ? ({text: "Auto-fold in 10s", urgent: true}) : root.clock
                        view: coachPanel.sample ? ({timeBank: "+20s · 1"}) : root.view
                        onUseTimeBank: root.useTimeBank()
                    }
                }
            }
        }
    }
}
