import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// One line of a score table: name, note, the latest change and the running total (totals of
// stacked rows line up on the right).
RowLayout {
    id: root
    property string name
    property string detail
    property int delta: 0
    property int total: 0
    property bool highlight: false
    property color textColor: "white"

    spacing: 6

    Item { implicitHeight: 2; implicitWidth: 0 }
    Text {
        objectName: "scoreName"
        text: root.name
        textFormat: Text.PlainText
        color: root.textColor
        font.family: UiKit.rounded
        font.pixelSize: 14
        font.weight: root.highlight ? Font.Black : Font.DemiBold
        Layout.topMargin: 2
        Layout.bottomMargin: 2
    }
    Text {
        text: root.detail
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: 12
    }
    Item { Layout.fillWidth: true }
    NumberText {
        objectName: "scoreDelta"
        text: root.delta > 0 ? UiKit.trf("+%lld", [root.delta]) : UiKit.trf("%lld", [root.delta])
        pixelSize: 15
        weight: Font.Black
        color: root.delta > 0 ? UiKit.palette.green : root.delta < 0 ? UiKit.palette.coral : Qt.rgba(1, 1, 1, 0.6)
    }
    Item {
        implicitWidth: 44
        implicitHeight: totalText.implicitHeight
        NumberText {
            id: totalText
            objectName: "scoreTotal"
            anchors.right: parent.right
            text: UiKit.trf("%lld", [root.total])
            pixelSize: 13
            weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.65)
        }
    }
}
