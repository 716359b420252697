import QtQuick
import QtQuick.Window

// The program's one window. The game canvas is 440 × 780 points; screens scale it to fit.
Window {
    id: window
    objectName: "mainWindow"
    title: "Parlorix"
    width: 440
    height: 780
    minimumWidth: 330
    minimumHeight: 585
    visible: true
    color: "#1b1430"

    Item {
        id: root
        objectName: "root"
        anchors.fill: parent
    }
}
