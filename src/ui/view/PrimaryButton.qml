import QtQuick
import Parlorix.Ui

// The capsule button of the table screen and of the kit's dialog, sheet header and watch bar.
// kind: "fold", "call", "raise", "gold" or "quiet".
Item {
    id: root
    property string kind: "gold"
    property bool selected: false
    property string text
    property string icon
    property real fontSize: 16
    property int fontWeight: Font.Black
    property real horizontalPadding: 14
    property real minimumLabelWidth: 0
    property real minimumLabelHeight: 0
    property bool wrap: false
    signal clicked()

    readonly property bool pressed: mouse.pressed && mouse.containsMouse
    readonly property color labelColor: kind === "quiet" ? "white" : UiKit.palette.plum
    readonly property var fills: ({
        "gold": UiKit.goldGradient,
        "fold": [Qt.rgba(1.0, 0.62, 0.56, 1), UiKit.palette.coral],
        "call": [Qt.rgba(0.75, 0.98, 0.88, 1), UiKit.palette.mint],
        "raise": [UiKit.palette.peach, UiKit.palette.pink],
        "quiet": [Qt.rgba(1, 1, 1, 0.16), Qt.rgba(1, 1, 1, 0.10)]
    })

    implicitWidth: Math.max(minimumLabelWidth, label.implicitWidth) + 2 * horizontalPadding
    implicitHeight: Math.max(minimumLabelHeight, label.implicitHeight + 12)
    opacity: enabled ? 1 : 0.5
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: clicked()

    Item {
        id: body
        width: root.width
        height: root.height
        y: root.pressed ? 2 : 0
        Behavior on y { NumberAnimation { duration: 100; easing.type: Easing.OutQuad } }

        Shadow {
            target: capsule
            color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.35)
            blur: root.pressed ? 2 : 6
            dy: root.pressed ? 1 : 4
            cornerRadius: capsule.height / 2
        }
        CandyShape {
            id: capsule
            anchors.fill: parent
            radius: height / 2
            stops: root.fills[root.kind] !== undefined ? root.fills[root.kind] : UiKit.goldGradient
        }
        CandyShape {
            anchors.fill: parent
            radius: height / 2
            visible: root.kind === "quiet"
            ring: 1.2
            color: Qt.rgba(1, 1, 1, 0.7)
        }
        CandyShape {
            anchors.fill: parent
            radius: height / 2
            visible: root.selected
            ring: 2.5
            color: UiKit.palette.cream
        }
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6
            width: root.wrap ? Math.min(implicitWidth, root.width - 2 * root.horizontalPadding) : implicitWidth
            // A one-line label wider than the button (a longer language) is drawn smaller
            // rather than past the edges; scaling leaves the button's own sizes alone.
            scale: root.wrap || implicitWidth <= 0 ? 1
                 : Math.max(0.6, Math.min(1, (root.width - 2 * root.horizontalPadding) / implicitWidth))
            Symbol {
                visible: root.icon.length > 0
                name: root.icon
                size: root.fontSize
                color: root.labelColor
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: caption
                text: root.text
                textFormat: Text.PlainText
                color: root.labelColor
                font.family: UiKit.rounded
                font.weight: root.fontWeight
                font.pixelSize: root.fontSize
                horizontalAlignment: Text.AlignHCenter
                wrapMode: root.wrap ? Text.WordWrap : Text.NoWrap
                width: root.wrap ? Math.min(implicitWidth, root.width - 2 * root.horizontalPadding) : implicitWidth
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: root.enabled
        onClicked: root.clicked()
    }
}
