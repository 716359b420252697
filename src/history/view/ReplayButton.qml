import QtQuick
import Parlorix.Ui

// A step control of the replay: a symbol in a 36-point square, dim and inert when disabled.
Item {
    id: root
    property string symbol
    property string label
    signal pressed()

    width: 36
    height: 36
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    Accessible.name: label
    Symbol {
        anchors.centerIn: parent
        name: root.symbol
        size: 17
        bold: true
        color: root.enabled ? "white" : Qt.rgba(1, 1, 1, 0.25)
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.enabled
        onClicked: root.pressed()
    }
}
