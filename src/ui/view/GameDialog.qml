import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The program's own confirmation card over a dimmed screen. Lay it over the screen (filling
// it) and set isPresented to open it; the dialog clears isPresented when the player cancels
// (the cancel button, or a click on the dim) or confirms, and after confirming emits
// confirmed() once. It handles no keys.
Item {
    id: root
    property string title
    // Absent (empty) = no message line.
    property string message
    property bool isPresented: false
    property string confirm
    property string cancel
    // Something the screen keeps in view while it asks (a running clock), under the buttons,
    // inside the card, so that it covers nothing of the screen; none when null.
    property Component footer: null
    signal confirmed()

    opacity: isPresented ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

    Rectangle {
        objectName: "dialogDim"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.5)
    }
    MouseArea {
        // The dim takes every click; one outside the card's panel cancels.
        anchors.fill: parent
        enabled: root.isPresented
        onClicked: root.isPresented = false
    }

    // Nothing is blurred behind the card's glass (the kit draws no shader effects), so on its
    // own the glass lets a busy screen beneath (a table's cards, a room's tiles) show sharply
    // through the question. A plum base under the glass keeps the card one solid piece over
    // the dimmed screen.
    CandyShape {
        objectName: "dialogCardBase"
        anchors.fill: card
        radius: card.cornerRadius
        color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.85)
    }
    CandyPanel {
        id: card
        objectName: "dialogCard"
        tint: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.4)
        radius: 22
        width: Math.min(340, root.width - 48)
        height: stack.implicitHeight + 44
        anchors.centerIn: parent

        MouseArea {
            // Clicks on the card between its texts do nothing.
            width: card.width
            height: card.height
            enabled: root.isPresented
        }
        ColumnLayout {
            id: stack
            x: 22
            y: 22
            width: card.width - 44
            spacing: 14
            GradientText {
                objectName: "dialogTitle"
                Layout.alignment: Qt.AlignHCenter
                text: UiKit.tr(root.title)
                pixelSize: 20
                weight: Font.Black
                stops: UiKit.goldGradient
                maxWidth: stack.width
            }
            Text {
                objectName: "dialogMessage"
                visible: root.message.length > 0
                Layout.fillWidth: true
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: Qt.rgba(1, 1, 1, 0.8)
                font.pixelSize: 14
                font.weight: Font.Medium
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                PrimaryButton {
                    objectName: "dialogCancel"
                    kind: "quiet"
                    text: UiKit.tr(root.cancel)
                    wrap: true
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    minimumLabelHeight: 40
                    onClicked: root.isPresented = false
                }
                PrimaryButton {
                    objectName: "dialogConfirm"
                    kind: "fold"
                    text: UiKit.tr(root.confirm)
                    wrap: true
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    minimumLabelHeight: 40
                    onClicked: {
                        root.isPresented = false
                        root.confirmed()
                    }
                }
            }
            Loader {
                objectName: "dialogFooter"
                Layout.alignment: Qt.AlignHCenter
                active: root.footer !== null
                visible: active
                sourceComponent: root.footer
            }
        }
    }
}
