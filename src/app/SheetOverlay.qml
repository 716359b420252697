import QtQuick
import Parlorix.Ui

// A sheet presented over a screen: a dim behind, the sheet centred at most maxWidth wide.
// A click on the dim asks to dismiss it.
Item {
    id: root
    property Component sheet
    property bool open: false
    property real maxWidth: 600
    property real maxHeight: 760
    readonly property Item sheetItem: loader.item
    signal dismissRequested()

    visible: open
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    // The dim takes the wheel too: the page behind a sheet stays where it is.
    MouseArea {
        anchors.fill: parent
        onClicked: root.dismissRequested()
        onWheel: (wheel) => { wheel.accepted = true }
    }
    Item {
        width: Math.min(root.width - 24, root.maxWidth)
        height: Math.min(root.height - 24, root.maxHeight)
        anchors.centerIn: parent
        clip: true
        MouseArea { anchors.fill: parent; onWheel: (wheel) => { wheel.accepted = true } }
        Loader {
            id: loader
            anchors.fill: parent
            active: root.open
            sourceComponent: root.sheet
        }
        CandyShape {
            anchors.fill: parent
            radius: 18
            ring: 1
            color: Qt.rgba(1, 1, 1, 0.25)
        }
    }
}
