import QtQuick
import QtQuick.Controls
import Parlorix.Ui
import Parlorix.Profile

// The frame of the set-up sheets: the purple backdrop, a Cancel capsule, the gold title and a
// line, then the sheet's own rows, in a scrolling column at most 560 wide.
Item {
    id: root
    property string title
    property string line
    default property alias rows: extra.data
    signal cancel()

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }
    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        Column {
            id: column
            width: Math.min(560, flick.width) - 40
            x: (flick.width - width) / 2
            y: 20
            spacing: 18
            PressButton {
                objectName: "cancelButton"
                accessibleName: UiKit.tr("Cancel")
                width: cancelRow.implicitWidth + 24
                height: cancelRow.implicitHeight + 16
                onClicked: root.cancel()
                CandyShape {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.22)
                    strokeColor: Qt.rgba(1, 1, 1, 0.45)
                    strokeWidth: 1
                }
                Row {
                    id: cancelRow
                    anchors.centerIn: parent
                    spacing: 6
                    Symbol { name: "xmark"; size: 12; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: UiKit.tr("Cancel")
                        color: "white"
                        font.family: UiKit.rounded
                        font.weight: Font.Bold
                        font.pixelSize: 13
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            GoldText {
                text: root.title
                size: 30
                alignment: Text.AlignLeft
            }
            Text {
                width: parent.width
                text: root.line
                wrapMode: Text.WordWrap
                color: Qt.rgba(1, 1, 1, 0.75)
                font.pixelSize: 14
            }
            Column {
                id: extra
                width: parent.width
                spacing: 18
            }
        }
    }
}
