import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.CardTables

// "Host a Table": the host arranges the seats before the start. Every change goes through the
// host; the rows follow what it publishes. cancelled() is "Cancel" (the caller closes the
// table and leaves).
Item {
    id: root
    property CardHostModel host
    signal cancelled()

    readonly property var st: host ? host.state : ({})
    readonly property var rows: st.rows === undefined ? [] : st.rows

    objectName: "cardHostLobby"
    Component.onCompleted: if (host) host.shown()

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            width: Math.min(620, flick.width) - 40
            x: (flick.width - width) / 2
            y: 20
            spacing: 18

            RowLayout {
                Layout.fillWidth: true
                CardPillButton {
                    objectName: "cancelButton"
                    text: UiKit.tr("Cancel")
                    onClicked: root.cancelled()
                }
                Item { Layout.fillWidth: true }
            }
            GoldText {
                text: UiKit.tr("Host a Table")
                size: 32
            }
            Text {
                objectName: "gameTitle"
                text: root.st.gameTitle === undefined ? "" : root.st.gameTitle
                textFormat: Text.PlainText
                color: UiKit.palette.gold
                font.family: UiKit.rounded
                font.weight: Font.Bold
                font.pixelSize: 18
            }
            Text {
                Layout.fillWidth: true
                text: UiKit.tr("People nearby see this table under Tables nearby when they are on the same local network. Empty seats go to computer players when you start, and people who arrive later can sit in for one, or watch.")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Qt.rgba(1, 1, 1, 0.75)
                font.family: UiKit.rounded
                font.pixelSize: 15
            }
            Text {
                objectName: "hostWarning"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.st.warning === undefined ? "" : root.st.warning
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: UiKit.palette.coral
                font.family: UiKit.rounded
                font.weight: Font.DemiBold
                font.pixelSize: 15
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: root.rows
                    delegate: CandyPanel {
                        id: slotRow
                        required property var modelData
                        required property int index
                        objectName: "slotRow" + index
                        Layout.fillWidth: true
                        radius: 14
                        padding: 12
                        tint: modelData.open ? Qt.rgba(1, 1, 1, 0.1)
                                             : Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.3)
                        implicitHeight: slotLine.implicitHeight + 24

                        RowLayout {
                            id: slotLine
                            width: parent.width
                            spacing: 12
                            Item {
                                Layout.preferredWidth: 32
                                Layout.preferredHeight: 32
                                Symbol {
                                    anchors.centerIn: parent
                                    name: slotRow.modelData.icon
                                    size: 20
                                    color: slotRow.modelData.open ? Qt.rgba(1, 1, 1, 0.4) : UiKit.palette.gold
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    objectName: "slotCaption" + slotRow.index
                                    Layout.fillWidth: true
                                    text: slotRow.modelData.caption
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: Qt.rgba(1, 1, 1, 0.55)
                                    font.family: UiKit.rounded
                                    font.pixelSize: 12
                                }
                                Text {
                                    objectName: "slotName" + slotRow.index
                                    Layout.fillWidth: true
                                    text: slotRow.modelData.name
                                    textFormat: Text.PlainText
                                    // Two lines before a long name is cut (an open slot beside
                                    // its button on a narrow window).
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    color: slotRow.modelData.open ? Qt.rgba(1, 1, 1, 0.55) : "white"
                                    font.family: UiKit.rounded
                                    font.weight: Font.Bold
                                    font.pixelSize: 17
                                }
                            }
                            // Add a computer to an open slot.
                            Item {
                                objectName: "addComputer" + slotRow.index
                                visible: slotRow.modelData.action === "addComputer"
                                implicitWidth: addRow.implicitWidth + 22
                                implicitHeight: addRow.implicitHeight + 12
                                Accessible.role: Accessible.Button
                                Accessible.name: UiKit.tr("Add computer")
                                CandyShape {
                                    anchors.fill: parent
                                    radius: height / 2
                                    ring: 1.2
                                    color: Qt.rgba(1, 1, 1, 0.5)
                                }
                                Row {
                                    id: addRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    Symbol { name: "plus"; size: 13; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                                    Text {
                                        text: UiKit.tr("Add computer")
                                        textFormat: Text.PlainText
                                        color: "white"
                                        font.family: UiKit.rounded
                                        font.weight: Font.DemiBold
                                        font.pixelSize: 14
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.host.addComputer(slotRow.index)
                                }
                            }
                            // Remove a computer or send a guest away.
                            Item {
                                objectName: "remove" + slotRow.index
                                visible: slotRow.modelData.action === "removeComputer" || slotRow.modelData.action === "removeGuest"
                                implicitWidth: 30
                                implicitHeight: 30
                                Accessible.role: Accessible.Button
                                Accessible.name: UiKit.tr("Remove")
                                Symbol {
                                    anchors.centerIn: parent
                                    name: "xmark.circle.fill"
                                    size: 20
                                    color: slotRow.modelData.action === "removeGuest"
                                           ? Qt.rgba(UiKit.palette.coral.r, UiKit.palette.coral.g, UiKit.palette.coral.b, 0.8)
                                           : Qt.rgba(1, 1, 1, 0.6)
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: slotRow.modelData.action === "removeGuest"
                                               ? root.host.removeGuest(slotRow.index)
                                               : root.host.removeComputer(slotRow.index)
                                }
                            }
                            Column {
                                visible: slotRow.modelData.chevrons
                                spacing: 0
                                Repeater {
                                    model: ["up", "down"]
                                    delegate: Item {
                                        required property string modelData
                                        readonly property bool can: modelData === "up" ? slotRow.modelData.upEnabled
                                                                                       : slotRow.modelData.downEnabled
                                        objectName: (modelData === "up" ? "moveUp" : "moveDown") + slotRow.index
                                        enabled: can
                                        width: 26
                                        height: 18
                                        Accessible.role: Accessible.Button
                                        Accessible.name: modelData === "up" ? UiKit.tr("Move up") : UiKit.tr("Move down")
                                        Symbol {
                                            anchors.centerIn: parent
                                            name: parent.modelData === "up" ? "chevron.up" : "chevron.down"
                                            size: 11
                                            bold: true
                                            color: Qt.rgba(1, 1, 1, parent.can ? 0.6 : 0.2)
                                        }
                                        MouseArea {
                                            anchors.fill: parent
                                            enabled: parent.can
                                            onClicked: parent.modelData === "up" ? root.host.moveUp(slotRow.index)
                                                                                 : root.host.moveDown(slotRow.index)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            PrimaryButton {
                objectName: "startButton"
                Layout.fillWidth: true
                kind: "gold"
                text: UiKit.tr("Start Game")
                minimumLabelHeight: 46
                onClicked: root.host.start()
            }
            Text {
                Layout.fillWidth: true
                text: UiKit.tr("Empty seats get computer players when you start.")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Qt.rgba(1, 1, 1, 0.55)
                font.family: UiKit.rounded
                font.pixelSize: 13
            }
        }
    }
}
