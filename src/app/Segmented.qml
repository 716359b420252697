import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile

// A segmented picker: one capsule per choice ({value, label}), the chosen one in gold.
Item {
    id: root
    property var choices: []
    property var value
    signal picked(var value)

    implicitHeight: 32
    implicitWidth: row.implicitWidth

    CandyShape {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.18)
        strokeColor: Qt.rgba(1, 1, 1, 0.14)
        strokeWidth: 1
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 2
        spacing: 2
        Repeater {
            model: root.choices
            delegate: PressButton {
                readonly property bool chosen: modelData.value === root.value
                objectName: "segment_" + modelData.value
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                implicitWidth: label.implicitWidth + 20
                accessibleName: modelData.label
                onClicked: root.picked(modelData.value)
                CandyShape {
                    anchors.fill: parent
                    radius: height / 2
                    visible: chosen
                    stops: UiKit.goldGradient
                }
                Text {
                    id: label
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 8)
                    elide: Text.ElideRight
                    text: modelData.label
                    textFormat: Text.PlainText
                    color: chosen ? UiKit.palette.plum : "white"
                    font.family: UiKit.rounded
                    font.weight: Font.Bold
                    font.pixelSize: 13
                }
            }
        }
    }
}
