import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The table has ended for this guest: why, whether the lost table is being looked for, and
// the way back to the menu. card: the guest model's closedCard.
Item {
    id: root
    property var card: ({})
    signal backToMenu()

    objectName: "closedTableCard"

    // The table behind has ended: dim it so its controls read as gone.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    CandyShape {
        x: panel.x - 24
        y: panel.y - 24
        width: panel.width + 48
        height: panel.height + 48
        radius: 30
        color: Qt.rgba(0.227, 0.129, 0.329, 0.7)
    }
    MouseArea { anchors.fill: parent }
    CandyPanel {
        id: panel
        width: Math.min(360, root.width - 48)
        anchors.centerIn: parent
        radius: 20
        padding: 22
        tint: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.4)
        implicitHeight: inner.implicitHeight + 44
        ColumnLayout {
            id: inner
            width: parent.width
            spacing: 14
            CardSpinner {
                objectName: "closedSpinner"
                Layout.alignment: Qt.AlignHCenter
                visible: root.card.spinner === true
            }
            Text {
                objectName: "closedTitle"
                Layout.fillWidth: true
                text: root.card.title === undefined ? "" : root.card.title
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
                visible: text.length > 0
                text: root.card.detail === undefined ? "" : root.card.detail
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: Qt.rgba(1, 1, 1, 0.75)
                font.family: UiKit.rounded
                font.pixelSize: 13
            }
            PrimaryButton {
                objectName: "backToMenu"
                Layout.fillWidth: true
                kind: "gold"
                text: UiKit.tr("Back to Menu")
                minimumLabelHeight: 44
                onClicked: root.backToMenu()
            }
        }
    }
}
