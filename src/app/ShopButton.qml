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
    // The magnification of the concourse's scaled area, for the sharpness of the slanted picture.
    property real pixelScale: 1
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

        // The turn on the hinge, drawn as a flat slant and a narrowing: the software renderer
        // washes out perspective transforms. The picture is slanted as one smooth texture, so
        // its sign, awning and frame keep clean edges on the software renderer too.
        SmoothLayer {
            id: picture
            width: root.width
            height: front.height
            // The shop front's shadows reach 29 points round it and 10 further down.
            margin: 40
            pixelScale: root.pixelScale
            transform: Matrix4x4 {
                readonly property real c: Math.cos(root.tilt * Math.PI / 180)
                readonly property real k: -0.25 * Math.sin(root.tilt * Math.PI / 180)
                readonly property real ox: root.tilt > 0 ? picture.width : 0
                matrix: Qt.matrix4x4(c, 0, 0, ox * (1 - c),
                                     k, 1, 0, -k * ox,
                                     0, 0, 1, 0,
                                     0, 0, 0, 1)
            }
            Storefront {
                id: front
                width: root.width
                room: root.room
                lit: root.hovered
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
                // The star pill rides beside the title rather than beside the blurb: on a door
                // a third of a laptop's window wide it would squeeze the blurb into a column of
                // single words.
                RowLayout {
                    width: parent.width
                    spacing: 8
                    Text {
                        objectName: "doorTitle"
                        Layout.fillWidth: !starPill.visible
                        Layout.maximumWidth: parent.width - (starPill.visible ? starPill.Layout.preferredWidth + 8 : 0)
                        text: root.info.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: "white"
                        font.family: UiKit.rounded
                        font.weight: Font.Black
                        font.pixelSize: 16
                    }
                    Item {
                        id: starPill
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
                    Item { Layout.fillWidth: starPill.visible }
                }
                Text {
                    objectName: "doorBlurb"
                    width: parent.width
                    text: root.info.blurb
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Qt.rgba(1, 1, 1, 0.62)
                    font.weight: Font.Medium
                    font.pixelSize: 12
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
