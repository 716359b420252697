import QtQuick
import Parlorix.Ui

// One round button of the watch bar: a symbol and an optional text, lit or dim.
Item {
    id: root
    property string icon
    property string text
    property bool lit: true
    property string accessibleName
    signal clicked()

    readonly property color ink: lit ? UiKit.palette.cream : Qt.rgba(1, 1, 1, 0.6)
    implicitWidth: row.implicitWidth + 22
    implicitHeight: Math.max(36, row.implicitHeight)
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: clicked()

    CandyShape {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, root.lit ? 0.12 : 0.06)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        Symbol {
            objectName: "chipSymbol"
            name: root.icon
            size: 14
            bold: true
            color: root.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        NumberText {
            visible: root.text.length > 0
            text: root.text
            pixelSize: 13
            weight: Font.Bold
            color: root.ink
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
