import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Online

// The screen of an online table. While the model waits for the sign-in or the matchmaker it
// shows the waiting panel (the status, or the failure with a way back); over it the
// matchmaker sheet while the model holds one; once the match is found, the table screen the
// app gives for the host or the guest, exactly as at a nearby table.
Item {
    id: root
    objectName: "onlineScreen"
    property OnlineScreenModel model
    // The table host's or guest lobby's screen, made by the app once the match is found.
    property Component tableScreen: null
    signal exit()

    implicitWidth: 440
    implicitHeight: 780

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }

    Loader {
        id: table
        anchors.fill: parent
        active: root.model !== null && root.model.hasTable && root.tableScreen !== null
        sourceComponent: root.tableScreen
    }

    Item {
        id: waiting
        objectName: "waitingPanel"
        anchors.fill: parent
        anchors.margins: 20
        visible: !table.active

        Rectangle {
            id: cancel
            objectName: "cancelButton"
            width: cancelRow.implicitWidth + 20
            height: cancelRow.implicitHeight + 16
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.1)
            Row {
                id: cancelRow
                anchors.centerIn: parent
                spacing: 4
                Symbol { name: "chevron.left"; size: 15; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: UiKit.tr("Cancel")
                    color: "white"
                    font.family: UiKit.rounded
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
            }
            MouseArea {
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: UiKit.tr("Cancel")
                onClicked: root.exit()
            }
        }

        ColumnLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width, 520)
            spacing: 18

            Symbol {
                Layout.alignment: Qt.AlignHCenter
                visible: root.model !== null && root.model.failed !== ""
                name: "exclamationmark.triangle"
                size: 40
                color: Qt.rgba(0.94, 0.40, 0.36, 1)
            }
            Text {
                objectName: "failureText"
                Layout.fillWidth: true
                visible: root.model !== null && root.model.failed !== ""
                text: root.model ? root.model.failed : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                font.family: UiKit.rounded
                font.pixelSize: 20
                font.weight: Font.DemiBold
            }
            PrimaryButton {
                objectName: "backToMenu"
                Layout.alignment: Qt.AlignHCenter
                visible: root.model !== null && root.model.failed !== ""
                kind: "gold"
                text: UiKit.tr("Back to Menu")
                minimumLabelWidth: 200
                minimumLabelHeight: 44
                onClicked: root.exit()
            }

            Spinner {
                Layout.alignment: Qt.AlignHCenter
                visible: root.model === null || root.model.failed === ""
            }
            Text {
                objectName: "statusText"
                Layout.fillWidth: true
                visible: root.model === null || root.model.failed === ""
                text: root.model ? root.model.status : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Qt.rgba(1, 1, 1, 0.8)
                font.family: UiKit.rounded
                font.pixelSize: 17
            }
        }
    }

    // The matchmaker: a sheet over the panel, dimming what is behind it.
    Rectangle {
        anchors.fill: parent
        visible: sheet.visible
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent }
    }
    MatchmakerSheet {
        id: sheet
        objectName: "matchmakerSheet"
        visible: root.model !== null && root.model.sheet && !table.active
        model: root.model
        width: Math.min(root.width - 24, 560)
        height: Math.min(root.height - 60, Math.max(520, implicitHeight))
        anchors.centerIn: parent
    }
}
