import QtQuick
import Parlorix.Ui
import Parlorix.Solitaire

// The how-to-play sheet of a casual game over a dimmed screen, while shown.
Item {
    id: root
    property string kind
    property bool shown: false
    signal dismissed()

    visible: shown
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.dismissed()
    }
    Loader {
        active: root.shown
        anchors.centerIn: parent
        width: Math.min(parent.width - 24, 560)
        height: Math.min(parent.height - 48, 680)
        sourceComponent: CardGameHelpView {
            objectName: "helpSheet"
            kind: root.kind
            onDismissed: root.dismissed()
        }
    }
}
