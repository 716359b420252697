import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The panel at the bottom of a table that tells a person they are only watching and, when a
// seat can be taken, opens the caller's panel of seat choices.
Item {
    id: root
    property string notice
    property bool hasOptions: false
    property bool filled: true
    property Component options
    property bool open: false

    onHasOptionsChanged: if (!hasOptions) open = false
    implicitHeight: column.implicitHeight + 20

    Rectangle {
        anchors.fill: parent
        visible: root.filled
        gradient: Gradient {
            GradientStop { position: 0; color: UiKit.palette.indigo }
            GradientStop { position: 1; color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.85) }
        }
    }

    ColumnLayout {
        id: column
        x: 16
        y: 10
        width: root.width - 32
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Symbol {
                name: "eye.fill"
                size: 15
                color: UiKit.palette.gold
            }
            Text {
                text: UiKit.tr("You are watching")
                textFormat: Text.PlainText
                color: UiKit.palette.gold
                font.family: UiKit.rounded
                font.weight: Font.Bold
                font.pixelSize: 15
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            Item {
                objectName: "dockToggle"
                visible: root.hasOptions || root.open
                implicitWidth: toggleRow.implicitWidth + 24
                implicitHeight: toggleRow.implicitHeight + 16
                Accessible.role: Accessible.Button
                Accessible.name: toggleText.text
                CandyShape {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.12)
                }
                Row {
                    id: toggleRow
                    anchors.centerIn: parent
                    spacing: 4
                    Text {
                        id: toggleText
                        text: UiKit.tr(root.open ? "Hide" : "Take a seat")
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: UiKit.rounded
                        font.weight: Font.DemiBold
                        font.pixelSize: 14
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Symbol {
                        name: root.open ? "chevron.down" : "chevron.up"
                        size: 14
                        color: "white"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.open = !root.open
                }
            }
        }
        Text {
            objectName: "dockNotice"
            visible: root.notice.length > 0
            Layout.fillWidth: true
            text: root.notice
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: UiKit.palette.coral
            font.pixelSize: 12
            font.weight: Font.Medium
        }
        Loader {
            objectName: "dockOptions"
            Layout.fillWidth: true
            active: root.open
            visible: active
            sourceComponent: root.options
            opacity: 0
            onLoaded: fadeIn.restart()
            NumberAnimation on opacity { id: fadeIn; running: false; from: 0; to: 1; duration: 200; easing.type: Easing.OutQuad }
        }
        Text {
            objectName: "noSeatText"
            visible: !root.hasOptions
            text: UiKit.tr("There is no seat to take.")
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: 13
            font.weight: Font.Medium
        }
    }
}
