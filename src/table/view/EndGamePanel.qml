import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// Busted, out of chips or game over: what happened in gold, a line under it, and what can be
// done next (rebuy, play again or rematch, leave).
ColumnLayout {
    id: root
    // {title, subtitle, note, buttons: [{id, label, kind}]}
    property var panel: ({})
    signal pressed(string id)
    spacing: 10

    Text {
        objectName: "panelTitle"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.panel.title || ""
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: UiKit.palette.gold
        font.family: UiKit.rounded
        font.weight: Font.Bold
        font.pixelSize: 20
    }
    Text {
        objectName: "panelSubtitle"
        visible: text.length > 0
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.panel.subtitle || ""
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Qt.rgba(1, 1, 1, 0.8)
        font.pixelSize: 15
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        Text {
            objectName: "panelNote"
            visible: text.length > 0
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumHeight: 44
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            text: root.panel.note || ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: 13
        }
        Repeater {
            model: root.panel.buttons || []
            PrimaryButton {
                required property var modelData
                objectName: "panel_" + modelData.id
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                kind: modelData.kind
                text: modelData.label
                minimumLabelHeight: 44
                onClicked: root.pressed(modelData.id)
            }
        }
    }
}
