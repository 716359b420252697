import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Table

// The emote picker: eight emoji, six quick phrases and the button that tips the dealer. It
// only reports picks; its owner sends them and hides it.
Item {
    id: root
    property var onPick: null   // function(code)
    property var tipAmount: 0
    property bool canTip: false
    property var onTip: null    // function()

    readonly property var all: TableKit.emotes()
    readonly property var emoji: all.filter(e => !e.phrase)
    readonly property var phrases: all.filter(e => e.phrase)

    implicitWidth: Math.min(360, content.implicitWidth + 24)
    implicitHeight: content.implicitHeight + 24
    width: implicitWidth
    height: implicitHeight

    Shadow {
        target: back
        cornerRadius: 18
        color: Qt.rgba(0, 0, 0, 0.5)
        blur: 14
        dy: 6
    }
    CandyShape {
        id: back
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.7)
    }
    CandyPanel {
        anchors.fill: parent
        radius: 18
        tint: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.4)
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Repeater {
                model: root.emoji
                Item {
                    required property var modelData
                    objectName: "emote" + modelData.code
                    width: Math.max(38, glyph.implicitWidth)
                    height: 44
                    Accessible.role: Accessible.Button
                    Accessible.name: UiKit.trf("Send %@", [modelData.text])
                    Text {
                        id: glyph
                        anchors.centerIn: parent
                        text: parent.modelData.text
                        textFormat: Text.PlainText
                        font.family: UiKit.emoji
                        font.pixelSize: 30
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (root.onPick) root.onPick(parent.modelData.code)
                    }
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 3
            columnSpacing: 6
            rowSpacing: 6
            Repeater {
                model: root.phrases
                Item {
                    required property var modelData
                    objectName: "emote" + modelData.code
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    Layout.minimumWidth: 10
                    Layout.minimumHeight: 32
                    implicitHeight: 32
                    CandyShape {
                        anchors.fill: parent
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.12)
                        strokeColor: Qt.rgba(1, 1, 1, 0.12)
                        strokeWidth: 1
                    }
                    Text {
                        anchors.fill: parent
                        anchors.leftMargin: 6
                        anchors.rightMargin: 6
                        text: parent.modelData.text
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: UiKit.rounded
                        font.weight: Font.Bold
                        font.pixelSize: 13
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10.4
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (root.onPick) root.onPick(parent.modelData.code)
                    }
                }
            }
        }

        Item {
            objectName: "tipButton"
            visible: root.tipAmount >= 1
            Layout.fillWidth: true
            Layout.minimumHeight: 34
            implicitHeight: 34
            enabled: root.canTip
            CandyShape {
                anchors.fill: parent
                radius: height / 2
                stops: root.canTip ? UiKit.goldGradient : []
                color: root.canTip ? "transparent" : Qt.rgba(1, 1, 1, 0.08)
            }
            Row {
                anchors.centerIn: parent
                spacing: 6
                readonly property color ink: root.canTip ? Qt.rgba(0.22, 0.14, 0.02, 1) : Qt.rgba(1, 1, 1, 0.4)
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "gift.fill"
                    size: 13
                    color: parent.ink
                }
                Text {
                    objectName: "tipLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.canTip ? UiKit.trf("Tip the dealer · %@", [UiKit.groupedNumber(root.tipAmount)])
                                      : UiKit.tr("Tip the dealer between hands")
                    textFormat: Text.PlainText
                    color: parent.ink
                    font.family: UiKit.rounded
                    font.weight: Font.Black
                    font.pixelSize: 13
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: root.canTip
                onClicked: if (root.onTip) root.onTip()
            }
        }
    }
}
