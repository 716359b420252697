import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// Another person asks for this guest's seat: keep it or give it up. answered(accept).
Item {
    id: root
    property string question
    signal answered(bool accept)

    objectName: "seatQuestion"

    CandyShape {
        x: card.x - 24
        y: card.y - 24
        width: card.width + 48
        height: card.height + 48
        radius: 28
        color: Qt.rgba(0.227, 0.129, 0.329, 0.6)
    }
    MouseArea { anchors.fill: parent }
    CandyPanel {
        id: card
        width: Math.min(360, root.width - 48)
        anchors.centerIn: parent
        radius: 16
        padding: 20
        tint: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.5)
        implicitHeight: inner.implicitHeight + 40
        ColumnLayout {
            id: inner
            width: parent.width
            spacing: 14
            Text {
                Layout.fillWidth: true
                text: root.question
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                font.family: UiKit.rounded
                font.weight: Font.DemiBold
                font.pixelSize: 20
            }
            Text {
                Layout.fillWidth: true
                text: UiKit.tr("If you give it up you keep watching, and you can ask for a seat again.")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: Qt.rgba(1, 1, 1, 0.75)
                font.family: UiKit.rounded
                font.pixelSize: 13
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                PrimaryButton {
                    objectName: "keepSeat"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    kind: "quiet"
                    text: UiKit.tr("Keep Playing")
                    fontSize: 15
                    minimumLabelHeight: 44
                    wrap: true
                    onClicked: root.answered(false)
                }
                PrimaryButton {
                    objectName: "giveUpSeat"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    kind: "gold"
                    text: UiKit.tr("Give Up the Seat")
                    fontSize: 15
                    minimumLabelHeight: 44
                    wrap: true
                    onClicked: root.answered(true)
                }
            }
        }
    }
}
