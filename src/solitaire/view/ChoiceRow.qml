import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Solitaire

// One option of a new-game panel: a symbol, a title and an optional line of explanation, on a
// capsule button of the given kind, filling the width.
PrimaryButton {
    id: root
    property string symbol
    property string title
    property string blurb
    property string style: "quiet"

    kind: style
    text: ""
    implicitHeight: Math.max(46, content.implicitHeight + 24)
    Accessible.name: title

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 12
        Item {
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Symbol {
                anchors.centerIn: parent
                name: root.symbol
                size: 18
                bold: true
                color: root.labelColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                objectName: "choiceTitle"
                Layout.fillWidth: true
                text: root.title
                font.family: UiKit.rounded
                font.pixelSize: 16
                font.weight: Font.Black
                color: root.labelColor
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                visible: root.blurb.length > 0
                text: root.blurb
                font.pixelSize: 12
                font.weight: Font.Medium
                color: root.labelColor
                opacity: 0.75
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }
}
