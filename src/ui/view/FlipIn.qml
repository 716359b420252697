import QtQuick

// Turns its content about the vertical axis through its centre, in perspective; edge-on and
// beyond (more than 89 degrees) it is not drawn, so a card never shows its mirrored side.
// Parents animate angle from 90 to 0 to flip a card into place.
Item {
    id: root
    property real angle: 0
    default property alias content: holder.data
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    opacity: Math.abs(angle) > 89 ? 0 : 1

    Item {
        id: holder
        anchors.fill: parent
        transform: Rotation {
            origin.x: root.width / 2
            origin.y: root.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: root.angle
        }
    }
}
