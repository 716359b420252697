import QtQuick
import QtQuick.Window
import Parlorix.App

// The program's one window: the root view, with the splash laid over it for a moment.
//
// The window never shows blank for long: the program shows it once everything in it is built
// (main.cpp), and its first frame holds the splash alone. The live root view joins the scene
// beneath the splash once that frame is on screen; drawing everything at once would keep a
// software-rendered window blank for more than half a second.
Window {
    id: window
    objectName: "mainWindow"
    title: "Parlorix"
    width: 1060
    height: 800
    minimumWidth: 560
    minimumHeight: 720
    visible: false
    color: "#1b1430"

    property bool splashDrawn: false
    Connections {
        target: window
        enabled: !window.splashDrawn
        function onFrameSwapped() { window.splashDrawn = true }
    }
    Timer {
        // Should no frame be reported, the root view joins anyway.
        interval: 500
        running: window.visible && !window.splashDrawn
        onTriggered: window.splashDrawn = true
    }

    onActiveChanged: if (active) AppModel.becameActive()

    RootView {
        id: root
        objectName: "root"
        // Outside the scene (nothing of it is drawn or prepared) until the splash is on screen.
        parent: window.splashDrawn ? window.contentItem : null
        width: window.width
        height: window.height
    }
    SplashHost {
        // Over the root view, which joins the window after it.
        z: 1
        anchors.fill: parent
    }
}
