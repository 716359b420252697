import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlorix.Ui

// Where the game stands: the player's chips against the field, then the prizes and blind
// schedule of a sit-and-go, or a cash table's rules. Every figure comes from the bridge.
CandySheetChrome {
    id: root
    // TableScreenModel.tournamentInfo()
    property var info: ({})
    signal dismissed()

    title: info.title || ""
    onDone: dismissed()

    component Header: Column {
        property string title
        property string subtitle
        width: parent ? parent.width : 0
        spacing: 2
        Text {
            text: parent.title
            textFormat: Text.PlainText
            color: "white"
            font.family: UiKit.rounded
            font.weight: Font.Black
            font.pixelSize: 18
        }
        Text {
            visible: text.length > 0
            width: parent.width
            text: parent.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Qt.rgba(1, 1, 1, 0.6)
            font.pixelSize: 12
        }
    }
    component Tile: Item {
        property string value
        property string label
        implicitHeight: tileColumn.implicitHeight + 20
        CandyPanel {
            anchors.fill: parent
            tint: Qt.rgba(1, 1, 1, 0.1)
            radius: 12
        }
        Column {
            id: tileColumn
            anchors.centerIn: parent
            width: parent.width - 12
            spacing: 3
            NumberText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: parent.parent.value
                pixelSize: 16
                weight: Font.Black
                maxWidth: parent.width
                minimumScale: 0.7
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: parent.parent.label
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.6)
                font.weight: Font.Medium
                font.pixelSize: 11
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

        ColumnLayout {
            id: content
            objectName: "infoColumn"
            width: Math.min(560, flick.width) - 40
            x: (flick.width - Math.min(560, flick.width)) / 2 + 20
            y: 20
            spacing: 20

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                Header { title: UiKit.tr("Where you stand") }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Tile {
                        objectName: "playersLeftTile"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: root.info.playersLeft || ""
                        label: UiKit.tr("Players left")
                    }
                    Tile {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: root.info.myChips || ""
                        label: UiKit.tr("Your chips")
                    }
                    Tile {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: root.info.average || ""
                        label: UiKit.tr("Average")
                    }
                }
                Text {
                    objectName: "standing"
                    visible: text.length > 0
                    Layout.fillWidth: true
                    text: root.info.standing || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Qt.rgba(1, 1, 1, 0.75)
                    font.weight: Font.Medium
                    font.pixelSize: 13
                }
            }

            ColumnLayout {
                visible: root.info.sitAndGo === true
                Layout.fillWidth: true
                spacing: 10
                Header {
                    Layout.fillWidth: true
                    title: UiKit.tr("Prizes")
                    subtitle: root.info.prizeSubtitle || ""
                }
                Repeater {
                    model: root.info.prizes || []
                    Item {
                        required property var modelData
                        Layout.fillWidth: true
                        implicitHeight: prizeRow.implicitHeight + 24
                        CandyPanel {
                            anchors.fill: parent
                            tint: Qt.rgba(1, 1, 1, 0.08)
                            radius: 12
                        }
                        RowLayout {
                            id: prizeRow
                            x: 12
                            width: parent.width - 24
                            anchors.verticalCenter: parent.verticalCenter
                            Item {
                                implicitWidth: 26
                                implicitHeight: 20
                                Symbol {
                                    anchors.centerIn: parent
                                    name: modelData.place === 1 ? "crown.fill" : "medal.fill"
                                    size: 16
                                    color: modelData.place === 1 ? UiKit.palette.cream
                                         : modelData.place === 2 ? Qt.rgba(0.85, 0.85, 0.85, 1)
                                         : Qt.rgba(0.86, 0.58, 0.34, 1)
                                }
                            }
                            Text {
                                text: modelData.placeText
                                textFormat: Text.PlainText
                                color: "white"
                                font.family: UiKit.rounded
                                font.weight: Font.Bold
                                font.pixelSize: 15
                            }
                            Item { Layout.fillWidth: true }
                            NumberText {
                                text: modelData.points
                                pixelSize: 15
                                weight: Font.Black
                                color: UiKit.palette.cream
                            }
                        }
                    }
                }
                Text {
                    text: UiKit.tr("Everyone else gets 10 XP for playing.")
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.6)
                    font.pixelSize: 12
                }
            }

            ColumnLayout {
                visible: root.info.sitAndGo === true
                Layout.fillWidth: true
                spacing: 10
                Header {
                    Layout.fillWidth: true
                    title: UiKit.tr("Blinds")
                    subtitle: root.info.schedule || ""
                }
                Item {
                    Layout.fillWidth: true
                    implicitHeight: levelColumn.implicitHeight
                    CandyPanel {
                        anchors.fill: parent
                        tint: Qt.rgba(1, 1, 1, 0.1)
                        radius: 12
                    }
                    Column {
                        id: levelColumn
                        width: parent.width
                        Repeater {
                            model: root.info.levels || []
                            Item {
                                required property var modelData
                                required property int index
                                objectName: "level" + index
                                width: levelColumn.width
                                implicitHeight: levelRow.implicitHeight + 16
                                readonly property bool current: modelData.when === "current"
                                readonly property bool past: modelData.when === "past"
                                Rectangle {
                                    anchors.fill: parent
                                    visible: parent.current
                                    color: Qt.rgba(1, 0.89, 0.48, 0.16)
                                    radius: index === 0 || index === 11 ? 12 : 0
                                }
                                Rectangle {
                                    visible: parent.current
                                    width: 3
                                    height: parent.height
                                    color: UiKit.palette.gold
                                }
                                RowLayout {
                                    id: levelRow
                                    x: 12
                                    width: parent.width - 24
                                    anchors.verticalCenter: parent.verticalCenter
                                    Text {
                                        text: modelData.label
                                        textFormat: Text.PlainText
                                        color: parent.parent.past ? Qt.rgba(1, 1, 1, 0.4) : "white"
                                        font.family: UiKit.rounded
                                        font.weight: Font.DemiBold
                                        font.pixelSize: 13
                                    }
                                    Item { Layout.fillWidth: true }
                                    NumberText {
                                        text: modelData.blinds
                                        pixelSize: 14
                                        weight: Font.Black
                                        color: parent.parent.past ? Qt.rgba(1, 1, 1, 0.4)
                                             : parent.parent.current ? UiKit.palette.cream : "white"
                                    }
                                    Text {
                                        Layout.preferredWidth: 96
                                        horizontalAlignment: Text.AlignRight
                                        text: modelData.hands
                                        textFormat: Text.PlainText
                                        color: Qt.rgba(1, 1, 1, 0.5)
                                        font.pixelSize: 11
                                    }
                                }
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                visible: root.info.sitAndGo === false
                Layout.fillWidth: true
                spacing: 8
                Header { title: UiKit.tr("Cash table") }
                Text {
                    objectName: "cashText"
                    Layout.fillWidth: true
                    text: root.info.cashText || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Qt.rgba(1, 1, 1, 0.8)
                    font.pixelSize: 14
                }
            }
        }
    }
}
