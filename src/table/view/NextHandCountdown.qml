import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// Between hands: "Next hand in 3" (then "Dealing…") and, at a table without friends, "Deal Now"
// (Return presses it; the screen handles the key).
RowLayout {
    id: root
    property var countdown: ({})
    signal dealNow()
    spacing: 10

    Item {
        Layout.fillWidth: true
        Layout.minimumHeight: 48
        NumberText {
            objectName: "countdownText"
            anchors.centerIn: parent
            text: root.countdown.text || ""
            pixelSize: 17
            weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.85)
        }
    }
    PrimaryButton {
        objectName: "dealNowButton"
        visible: root.countdown.dealNow === true
        kind: "gold"
        text: UiKit.tr("Deal Now")
        horizontalPadding: 18
        minimumLabelHeight: 48
        onClicked: root.dealNow()
    }
}
