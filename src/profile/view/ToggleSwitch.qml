import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile

// A row with a label and a switch tinted gold.
PressButton {
    id: root
    property string label
    property bool checked: false
    signal toggled(bool checked)

    implicitHeight: Math.max(34, text.implicitHeight + 10)
    implicitWidth: 240
    accessibleName: label
    Accessible.checkable: true
    Accessible.checked: checked
    onClicked: root.toggled(!root.checked)

    RowLayout {
        width: root.width
        height: root.height
        spacing: 10
        Text {
            id: text
            Layout.fillWidth: true
            text: root.label
            wrapMode: Text.WordWrap
            color: "white"
            font.pixelSize: 14
        }
        Item {
            objectName: "switch"
            Layout.preferredWidth: 44
            Layout.preferredHeight: 26
            CandyShape {
                anchors.fill: parent
                radius: height / 2
                color: root.checked ? UiKit.palette.gold : Qt.rgba(1, 1, 1, 0.18)
            }
            Rectangle {
                width: 22
                height: 22
                radius: 11
                y: 2
                x: root.checked ? parent.width - width - 2 : 2
                color: "white"
                Behavior on x { NumberAnimation { duration: 120 } }
            }
        }
    }
}
