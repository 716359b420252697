import QtQuick
import Parlorix.Ui
import Parlorix.Profile
import Parlorix.App

// The game and multiplayer screens of the switch. Each game's screen module joins here when it
// is built into the program; a case without one (never offered by the rooms) leads back.
Item {
    id: root
    objectName: "gameScreen"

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
