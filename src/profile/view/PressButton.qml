import QtQuick
import Parlorix.Ui

// A button whose label shrinks to 0.97 and dims to 85 % while pressed (eased out over 0.12 s).
// The whole rectangle takes clicks. Put the label inside as children.
Item {
    id: root
    default property alias content: holder.data
    readonly property bool pressed: mouse.pressed && mouse.containsMouse
    readonly property bool hovered: mouse.containsMouse
    property bool hoverEnabled: false
    property string accessibleName
    signal clicked()

    // The label usually fills the button: callers give the size.
    implicitWidth: 0
    implicitHeight: 0
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: root.clicked()
    Keys.onSpacePressed: root.clicked()

    Item {
        id: holder
        width: root.width
        height: root.height
        scale: root.pressed ? 0.97 : 1
        opacity: root.pressed ? 0.85 : 1
        Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
        Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: root.enabled
        hoverEnabled: root.hoverEnabled
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
