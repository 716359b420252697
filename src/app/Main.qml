import QtQuick
import QtQuick.Window
import Parlorix.App

// The program's one window: the root view, with the splash laid over it for a moment.
Window {
    id: window
    objectName: "mainWindow"
    title: "Parlorix"
    width: 1060
    height: 800
    minimumWidth: 560
    minimumHeight: 720
    visible: true
    color: "#1b1430"

    onActiveChanged: if (active) AppModel.becameActive()

    RootView {
        id: root
        objectName: "root"
        anchors.fill: parent
    }
    SplashHost {
        anchors.fill: parent
    }
}
