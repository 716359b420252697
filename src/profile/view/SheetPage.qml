import QtQuick
import QtQuick.Controls
import Parlorix.Ui

// The look every menu sheet shares: the purple backdrop, the chrome with its title and "Done",
// and a scrolling column of at most maxContentWidth, centred. done() asks to close the sheet.
Item {
    id: root
    property string title
    property real maxContentWidth: 680
    property real padding: 20
    property real spacing: 22
    default property alias content: column.data
    readonly property real contentWidth: column.width
    readonly property alias flickable: flick
    signal done()

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }
    CandySheetChrome {
        id: chrome
        anchors.fill: parent
        title: root.title
        onDone: root.done()

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight + 2 * root.padding
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            Column {
                id: column
                x: Math.max(root.padding, (flick.width - width) / 2)
                y: root.padding
                width: Math.min(root.maxContentWidth, flick.width) - 2 * root.padding
                spacing: root.spacing
            }
        }
    }
}
