import QtQuick
import Parlorix.Ui

// A tile of the style sheet: a swatch over its title, locked (faded, with a lock and the level
// it opens at) above the player's level, gold-bordered when chosen.
PressButton {
    id: root
    property string title
    property int unlockLevel: 1
    property int level: 1
    property bool selected: false
    default property alias swatch: swatchHolder.data
    readonly property bool locked: level < unlockLevel
    signal chosen()

    implicitHeight: column.implicitHeight + 20
    implicitWidth: 92
    accessibleName: locked ? UiKit.trf("%@, opens at level %lld", [title, unlockLevel]) : title
    onClicked: if (!locked) chosen()

    CandyShape {
        anchors.fill: parent
        radius: 12
        color: root.selected ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(1, 1, 1, 0.04)
        strokeColor: root.selected ? UiKit.palette.gold : Qt.rgba(1, 1, 1, 0.1)
        strokeWidth: root.selected ? 2 : 1
    }
    Column {
        id: column
        y: 10
        width: root.width
        spacing: 6
        Item {
            width: parent.width
            height: swatchHolder.childrenRect.height
            Item {
                id: swatchHolder
                width: parent.width
                height: childrenRect.height
                opacity: root.locked ? 0.35 : 1
            }
            Symbol {
                visible: root.locked
                anchors.centerIn: parent
                name: "lock.fill"
                size: 16
                color: Qt.rgba(1, 1, 1, 0.85)
            }
        }
        Text {
            objectName: "tileCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.locked ? UiKit.trf("Level %lld", [root.unlockLevel]) : root.title
            color: root.locked ? Qt.rgba(1, 1, 1, 0.5) : root.selected ? UiKit.palette.cream : Qt.rgba(1, 1, 1, 0.85)
            font.family: UiKit.rounded
            font.weight: Font.Bold
            font.pixelSize: 11
        }
    }
}
