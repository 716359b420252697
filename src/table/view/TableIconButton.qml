import QtQuick
import Parlorix.Ui

// A round icon button of the table's top bar: a bold symbol in a 36-point circle of faint
// white with a fine white edge; gold while `active`.
Item {
    id: root
    property string icon
    property real iconSize: 15
    property bool active: false
    property string accessibleName
    signal clicked()

    implicitWidth: 36
    implicitHeight: 36
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: clicked()

    CandyShape {
        anchors.fill: parent
        ellipse: true
        color: root.active ? Qt.rgba(1, 0.89, 0.48, 0.35) : Qt.rgba(1, 1, 1, 0.1)
    }
    CandyShape {
        anchors.fill: parent
        ellipse: true
        ring: 1
        color: Qt.rgba(1, 1, 1, 0.12)
    }
    Symbol {
        anchors.centerIn: parent
        name: root.icon
        size: root.iconSize
        bold: true
        color: "white"
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
