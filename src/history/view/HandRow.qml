import QtQuick
import Parlorix.Ui

// One kept hand in the history list: the cards, the title and summary, the chip result and
// the pot, and a star. The star stars; anywhere else opens the replay.
Item {
    id: root
    property var row: ({})
    signal opened()
    signal starred()

    implicitHeight: content.implicitHeight + 20
    objectName: "handRow"

    CandyPanel {
        anchors.fill: parent
        radius: 14
        tint: root.row.favorite ? Qt.rgba(1, 0.89, 0.48, 0.45) : Qt.rgba(1, 1, 1, 0.08)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.opened()
    }

    Row {
        id: content
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 24
        spacing: 12

        Item {
            width: 62
            height: 46
            anchors.verticalCenter: parent.verticalCenter
            Row {
                spacing: -10
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    model: (root.row.cards || []).length > 0 ? root.row.cards : [null]
                    CardView {
                        required property var modelData
                        card: modelData
                        cardWidth: 32
                    }
                }
            }
        }
        Column {
            width: content.width - 62 - 12 - right.width - 12 - star.width - 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: root.row.title || ""
                textFormat: Text.PlainText
                color: "white"
                font.family: UiKit.rounded
                font.pixelSize: 14
                font.bold: true
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
            }
            Text {
                width: parent.width
                text: root.row.summary || ""
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.65)
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
        Column {
            id: right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            NumberText {
                objectName: "netText"
                anchors.right: parent.right
                text: root.row.netText || ""
                pixelSize: 15
                weight: Font.Black
                color: root.row.netTone === "gain" ? Qt.rgba(0.3, 0.82, 0.52, 1)
                     : root.row.netTone === "loss" ? Qt.rgba(0.94, 0.4, 0.36, 1)
                     : Qt.rgba(1, 1, 1, 0.6)
            }
            NumberText {
                anchors.right: parent.right
                text: root.row.potText || ""
                pixelSize: 11
                weight: Font.Normal
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }
        Item {
            id: star
            objectName: "rowStar"
            width: 32
            height: 32
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: root.row.favorite ? UiKit.tr("Remove star") : UiKit.tr("Star This Hand")
            Symbol {
                anchors.centerIn: parent
                name: root.row.favorite ? "star.fill" : "star"
                size: 18
                color: root.row.favorite ? UiKit.palette.gold : Qt.rgba(1, 1, 1, 0.4)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.starred()
            }
        }
    }
}
