import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Parlorix.Ui
import Parlorix.Solitaire

// A new-game panel: a title, option rows (restart, new deals, board sizes…) and Cancel, over a
// dim that closes it. rows: [{key, symbol, title, blurb, style}]; chosen(key) passes the key.
Item {
    id: root
    property bool shown: false
    property var rows: []
    signal chosen(string key)
    signal close()

    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    MouseArea {
        objectName: "newGameDim"
        anchors.fill: parent
        enabled: root.shown
        onClicked: root.close()
    }

    Item {
        id: panel
        anchors.centerIn: parent
        width: Math.min(380, root.width - 48)
        height: Math.min(content.implicitHeight + 40, root.height - 48)
        // A dark base under the glass keeps the text readable over the cards beneath.
        CandyShape {
            anchors.fill: parent
            radius: UiKit.panelRadius(22)
            color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.82)
        }
        CandyPanel {
            anchors.fill: parent
            tint: Qt.rgba(1, 0.89, 0.48, 0.4)
            radius: 22
        }
        MouseArea { anchors.fill: parent }
        Flickable {
            id: flick
            anchors.fill: parent
            anchors.margins: 20
            contentWidth: width
            contentHeight: content.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: flick.contentHeight > flick.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
            ColumnLayout {
                id: content
                width: parent.width
                spacing: 10
                GradientText {
                    Layout.alignment: Qt.AlignHCenter
                    text: UiKit.tr("New Game")
                    pixelSize: 22
                    stops: UiKit.goldGradient
                }
                Repeater {
                    model: root.rows
                    delegate: ChoiceRow {
                        required property var modelData
                        objectName: "row-" + modelData.key
                        Layout.fillWidth: true
                        symbol: modelData.symbol
                        title: modelData.title
                        blurb: modelData.blurb
                        style: modelData.style
                        enabled: root.shown
                        onClicked: root.chosen(modelData.key)
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 36
                    Text {
                        anchors.centerIn: parent
                        text: UiKit.tr("Cancel")
                        font.family: UiKit.rounded
                        font.pixelSize: 15
                        font.bold: true
                        color: Qt.rgba(1, 1, 1, 0.75)
                    }
                    MouseArea {
                        objectName: "newGameCancel"
                        anchors.fill: parent
                        enabled: root.shown
                        onClicked: root.close()
                    }
                }
            }
        }
    }
}
