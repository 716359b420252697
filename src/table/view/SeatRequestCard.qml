import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The question a seated player gets when a watcher asks for their seat: the asker's name,
// what giving it up means, and the two answers.
Item {
    id: root
    property string prompt
    signal answer(bool accept)

    implicitWidth: Math.min(360, column.implicitWidth + 40)
    implicitHeight: column.implicitHeight + 40

    CandyPanel {
        anchors.fill: parent
        tint: Qt.rgba(1, 0.89, 0.48, 0.5)
        radius: 16
    }
    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: root.width - 40
        spacing: 14
        Text {
            objectName: "seatPrompt"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.prompt
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: "white"
            font.weight: Font.DemiBold
            font.pixelSize: 20
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: UiKit.tr("If you give it up you keep watching, and you can ask for a seat again.")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Qt.rgba(1, 1, 1, 0.75)
            font.pixelSize: 13
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            PrimaryButton {
                objectName: "keepSeatButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                kind: "quiet"
                text: UiKit.tr("Keep Playing")
                fontSize: 15
                minimumLabelHeight: 44
                onClicked: root.answer(false)
            }
            PrimaryButton {
                objectName: "giveSeatButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                kind: "gold"
                text: UiKit.tr("Give Up the Seat")
                fontSize: 15
                minimumLabelHeight: 44
                onClicked: root.answer(true)
            }
        }
    }
}
