import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile

// A labelled picker that shows the current choice and opens a list of all of them.
Item {
    id: root
    property string label
    property var choices: []
    property var value
    // The choices are languages by their own names: each is drawn in its script's forms.
    property bool languageNames: false
    // Han, kana and Hangul fill the whole em where Latin letters stand on a low x-height, and
    // their dense strokes draw solid where the rounded face's thin ones are softened: a name
    // written in them (日本語, or システム for the System choice) is set smaller and a shade
    // lighter, so that it reads at the size and weight of Deutsch beside it.
    function inCjkScript(label) {
        return languageNames && /[\u3040-\u30ff\u3400-\u9fff\uac00-\ud7af]/.test(label)
    }
    signal picked(var value)
    readonly property string currentLabel: {
        for (let i = 0; i < choices.length; ++i) if (choices[i].value === value) return choices[i].label
        return ""
    }

    implicitHeight: 34
    RowLayout {
        anchors.fill: parent
        spacing: 10
        Text {
            Layout.fillWidth: true
            text: root.label
            color: "white"
            font.pixelSize: 14
        }
        PressButton {
            id: opener
            objectName: "menuOpener"
            Layout.preferredWidth: Math.max(120, current.implicitWidth + 44)
            Layout.preferredHeight: 30
            accessibleName: root.label
            onClicked: popup.open()
            CandyShape {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.12)
                strokeColor: Qt.rgba(1, 1, 1, 0.2)
                strokeWidth: 1
            }
            Text {
                id: current
                objectName: "menuCurrent"
                anchors.verticalCenter: parent.verticalCenter
                x: 14
                text: root.currentLabel
                textFormat: Text.PlainText
                color: UiKit.palette.gold
                font.family: root.languageNames ? UiKit.familyForLanguage(String(root.value)) : UiKit.rounded
                font.weight: Font.Bold
                font.pixelSize: 13
            }
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: 10
                name: "chevron.down"
                size: 11
                color: UiKit.palette.gold
            }
            Popup {
                id: popup
                // Wider than its opener, the list lines up with the opener's right edge, so a
                // picker at the right of a row keeps its list inside the window.
                x: Math.min(0, opener.width - width)
                y: opener.height + 4
                width: Math.max(opener.width, 180)
                padding: 6
                background: CandyShape {
                    radius: 14
                    color: Qt.rgba(0.227, 0.129, 0.329, 0.96)
                    strokeColor: Qt.rgba(1, 1, 1, 0.2)
                    strokeWidth: 1
                }
                contentItem: Column {
                    Repeater {
                        model: root.choices
                        delegate: PressButton {
                            objectName: "choice_" + modelData.value
                            width: popup.width - 12
                            height: 30
                            accessibleName: modelData.label
                            onClicked: { popup.close(); root.picked(modelData.value) }
                            Rectangle {
                                anchors.fill: parent
                                radius: 8
                                color: modelData.value === root.value ? Qt.rgba(1, 0.89, 0.48, 0.2) : "transparent"
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                x: 10
                                text: modelData.label
                                textFormat: Text.PlainText
                                color: root.inCjkScript(modelData.label) ? Qt.rgba(1, 1, 1, 0.82) : "white"
                                font.family: root.languageNames ? UiKit.familyForLanguage(String(modelData.value))
                                                                : Qt.application.font.family
                                font.pixelSize: root.inCjkScript(modelData.label) ? 11 : 13
                            }
                        }
                    }
                }
            }
        }
    }
}
