import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile
import Parlorix.App

// One door of the concourse: the room's shop front turned on its hinge, lit and zoomed a
// little under the pointer, over a caption with the room's icon, title and blurb.
PressButton {
    id: root
    property string room
    property real tilt: 9
    // Shown as a star pill when not empty (the 21 door: the star count).
    property string extra
    readonly property var info: AppModel.roomInfo(room)

    objectName: "door_" + room
    hoverEnabled: true
    accessibleName: info.title
    Accessible.description: info.blurb
    implicitHeight: body.implicitHeight
    onClicked: AppModel.enterRoom(room)

    Column {
        id: body
        width: root.width
        spacing: 16
        scale: root.hovered ? 1.025 : 1
        Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }

        Storefront {
            id: front
            width: root.width
            room: root.room
            lit: root.hovered
            // The turn on the hinge, drawn as a flat slant and a narrowing: the software
            // renderer washes out perspective transforms.
            transform: Matrix4x4 {
                readonly property real c: Math.cos(root.tilt * Math.PI / 180)
                readonly property real k: -0.25 * Math.sin(root.tilt * Math.PI / 180)
                readonly property real ox: root.tilt > 0 ? front.width : 0
                matrix: Qt.matrix4x4(c, 0, 0, ox * (1 - c),
                                     k, 1, 0, -k * ox,
                                     0, 0, 1, 0,
                                     0, 0, 0, 1)
            }
        }
        RowLayout {
            x: 6
            width: root.width - 12
            spacing: 10
            Item {
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                Layout.alignment: Qt.AlignTop
                CandyShape {
                    anchors.fill: parent
                    ellipse: true
                    color: Qt.rgba(root.info.accent.r, root.info.accent.g, root.info.accent.b, 0.14)
                }
                CandyShape {
                    anchors.fill: parent
                    ellipse: true
                    ring: 1
                    color: Qt.rgba(root.info.accent.r, root.info.accent.g, root.info.accent.b, 0.5)
                }
                Symbol {
                    anchors.centerIn: parent
                    name: root.info.icon
                    size: 15
                    color: root.info.accent
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    objectName: "doorTitle"
                    width: parent.width
                    text: root.info.title
                    textFormat: Text.PlainText
                    color: "white"
                    font.family: UiKit.rounded
                    font.weight: Font.Black
                    font.pixelSize: 16
                }
                Text {
                    width: parent.width
                    text: root.info.blurb
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Qt.rgba(1, 1, 1, 0.62)
                    font.weight: Font.Medium
                    font.pixelSize: 12
                }
            }
            Item {
                objectName: "starPill"
                visible: root.extra.length > 0
                Layout.preferredWidth: starText.implicitWidth + 16
                Layout.preferredHeight: starText.implicitHeight + 6
                CandyShape {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.4)
                    strokeColor: Qt.rgba(1, 0.89, 0.48, 0.4)
                    strokeWidth: 1
                }
                NumberText {
                    id: starText
                    anchors.centerIn: parent
                    text: root.extra + " \u2605"
                    pixelSize: 11
                    weight: Font.Black
                    color: UiKit.palette.cream
                }
            }
            Symbol {
                name: "chevron.right.circle.fill"
                size: 22
                color: root.info.accent
            }
        }
    }
}
