import QtQuick
import Parlorix.Ui
import Parlorix.App

// The splash picture over the live root view: 1.3 s, then a 0.5 s fade. It never comes back.
Item {
    id: root
    objectName: "splash"
    readonly property bool showing: AppModel.splashShowing

    visible: opacity > 0
    opacity: showing ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }
    Component.onCompleted: AppModel.splashShown()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0.43, 0.32, 0.78, 1)
    }
    ArtImage {
        anchors.fill: parent
        source: "qrc:/qt/qml/Parlorix/App/art/LoadingArt.svg"
        crop: true
    }
    MouseArea {
        // Nothing beneath takes a click while the picture covers it.
        anchors.fill: parent
        enabled: root.showing
    }
}
