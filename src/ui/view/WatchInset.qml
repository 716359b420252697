import QtQuick
import Parlorix.Ui

// The tag over a watch bar, at the bottom of a casual game that computers play. Shows nothing
// and takes no room without a controller or in recording mode.
Item {
    id: root
    property WatchPlayModel watch: null
    property var cleanAction: null
    property var takeSeat: function () {}

    readonly property bool shown: watch !== null && !watch.clean
    visible: shown
    implicitWidth: shown ? column.implicitWidth : 0
    implicitHeight: shown ? column.implicitHeight : 0

    Column {
        id: column
        width: root.width
        spacing: 6
        WatchTag {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        WatchBar {
            width: parent.width
            watch: root.watch
            canTakeSeat: true
            cleanAction: root.cleanAction
            takeSeat: root.takeSeat
        }
    }
}
