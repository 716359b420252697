import QtQuick
import Parlorix.Ui

// The concourse background: the purple backdrop with bunting along the top.
Item {
    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }
    Bunting {
        width: parent.width
    }
}
