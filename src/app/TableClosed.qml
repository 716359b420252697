import QtQuick
import Parlorix.Ui
import Parlorix.App

// A case of the switch whose screen is not in this build (the rooms never offer one; an
// invitation or an old launch option might still lead here): it says so and leads back.
Item {
    objectName: "tableClosed"

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        spacing: 18
        GoldText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: UiKit.tr("Table closed")
            size: 28
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: UiKit.tr("This table is not open in this version of Parlorix.")
            color: Qt.rgba(1, 1, 1, 0.8)
            font.pixelSize: 14
        }
        PrimaryButton {
            objectName: "leaveButton"
            anchors.horizontalCenter: parent.horizontalCenter
            kind: "gold"
            text: UiKit.tr("Back")
            minimumLabelWidth: 120
            minimumLabelHeight: 40
            onClicked: AppModel.leaveGame()
        }
    }
}
