import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The reactions tray: the emoji, the quick phrases and the dealer's tip between hands.
Item {
    id: root
    property var model: null
    property int tipAmount: 0
    property bool canTip: false
    signal pick(int code)
    signal tip()

    readonly property var all: root.model ? root.model.emotes() : []
    implicitHeight: column.implicitHeight + 24

    Shadow {
        target: panel
        color: Qt.rgba(0, 0, 0, 0.5)
        blur: 14
        dy: 6
        cornerRadius: 18
    }
    CandyShape {
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(0.227, 0.129, 0.329, 0.7)
    }
    CandyPanel {
        id: panel
        anchors.fill: parent
        tint: Qt.rgba(1, 0.89, 0.48, 0.4)
        radius: 18
    }
    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 10
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Repeater {
                model: root.all.filter(e => !e.isPhrase)
                Item {
                    required property var modelData
                    objectName: "emote" + modelData.code
                    implicitWidth: 38
                    implicitHeight: 44
                    Text {
                        anchors.centerIn: parent
                        text: modelData.text
                        textFormat: Text.PlainText
                        font.family: UiKit.emoji
                        font.pixelSize: 28
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.pick(modelData.code)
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
                model: root.all.filter(e => e.isPhrase)
                Item {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 32
                    CandyShape {
                        anchors.fill: parent
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.12)
                    }
                    Text {
                        anchors.centerIn: parent
                        width: parent.width - 12
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.text
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: UiKit.rounded
                        font.weight: Font.Bold
                        font.pixelSize: 13
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        elide: Text.ElideRight
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.pick(modelData.code)
                    }
                }
            }
        }
        Item {
            objectName: "tipButton"
            visible: root.tipAmount >= 1
            Layout.fillWidth: true
            implicitHeight: 34
            CandyShape {
                anchors.fill: parent
                radius: height / 2
                stops: root.canTip ? UiKit.goldGradient : []
                color: root.canTip ? "transparent" : Qt.rgba(1, 1, 1, 0.08)
            }
            Row {
                anchors.centerIn: parent
                spacing: 6
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "gift.fill"
                    size: 13
                    color: root.canTip ? Qt.rgba(0.22, 0.14, 0.02, 1) : Qt.rgba(1, 1, 1, 0.4)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.canTip && root.model ? root.model.tipLabel(root.tipAmount)
                                                      : UiKit.tr("Tip the dealer between hands")
                    textFormat: Text.PlainText
                    color: root.canTip ? Qt.rgba(0.22, 0.14, 0.02, 1) : Qt.rgba(1, 1, 1, 0.4)
                    font.family: UiKit.rounded
                    font.weight: Font.Black
                    font.pixelSize: 13
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: root.canTip
                onClicked: root.tip()
            }
        }
    }
}
