import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Online

// Our own matchmaker. The host sees the friends invited and their answers, may invite more,
// and starts with those who accepted (Play) or calls it off (Cancel). A guest waits for the
// host to start, or cancels.
Item {
    id: root
    property OnlineScreenModel model
    implicitHeight: 520

    Rectangle {
        anchors.fill: parent
        radius: 22
        border.color: Qt.rgba(1, 1, 1, 0.18)
        border.width: 1
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.36, 0.26, 0.66, 1) }
            GradientStop { position: 1; color: Qt.rgba(0.52, 0.28, 0.62, 1) }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 14

        GradientText {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            text: root.model && root.model.host ? UiKit.tr("Invite friends") : UiKit.tr("Invitation accepted")
            pixelSize: 22
            weight: Font.Black
            stops: UiKit.goldGradient
            singleLine: true
            alignment: Text.AlignLeft
            maxWidth: width
        }
        Text {
            Layout.fillWidth: true
            text: root.model && root.model.host
                  ? UiKit.tr("Your friends get an invitation. Press Play once those who are coming have accepted.")
                  : root.model && root.model.inviterName !== ""
                    ? UiKit.trf("Waiting for %@ to start the table…", [root.model.inviterName])
                    : UiKit.tr("Waiting for the host to start the table…")
            // It may carry the inviter's name as they sent it.
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Qt.rgba(1, 1, 1, 0.75)
            font.pixelSize: 14
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: lists.implicitHeight
            visible: root.model !== null && root.model.host
            ColumnLayout {
                id: lists
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.model ? root.model.invitees : []
                    CandyPanel {
                        required property var modelData
                        objectName: "invitee_" + modelData.id
                        Layout.fillWidth: true
                        implicitHeight: 56
                        radius: 14
                        tint: modelData.answer === "accepted" ? Qt.rgba(1, 0.89, 0.48, 0.6) : Qt.rgba(1, 1, 1, 0.1)
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 10
                            spacing: 12
                            AvatarDot { name: modelData.name; size: 36 }
                            Text {
                                Layout.fillWidth: true
                                text: modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: "white"
                                font.family: UiKit.rounded
                                font.pixelSize: 16
                                font.weight: Font.DemiBold
                            }
                            InfoPill {
                                text: modelData.answerText
                            }
                        }
                    }
                }
                Text {
                    visible: root.model !== null && root.model.invitable.length > 0
                    Layout.topMargin: 6
                    text: UiKit.tr("Invite more")
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Repeater {
                    model: root.model ? root.model.invitable : []
                    CandyPanel {
                        required property var modelData
                        objectName: "invitable_" + modelData.id
                        Layout.fillWidth: true
                        implicitHeight: 50
                        radius: 14
                        tint: Qt.rgba(1, 1, 1, 0.06)
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 8
                            spacing: 12
                            AvatarDot { name: modelData.name; size: 32 }
                            Text {
                                Layout.fillWidth: true
                                text: modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Qt.rgba(1, 1, 1, 0.85)
                                font.family: UiKit.rounded
                                font.pixelSize: 15
                            }
                            Symbol { name: "plus.circle.fill"; size: 20; color: UiKit.palette.gold }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.model.invite(modelData.id)
                        }
                    }
                }
                Text {
                    visible: root.model !== null && root.model.invitees.length === 0 && root.model.invitable.length === 0
                    Layout.fillWidth: true
                    text: UiKit.tr("You have no friends on the online service yet. Add some in Settings under Online play.")
                    wrapMode: Text.Wrap
                    color: Qt.rgba(1, 1, 1, 0.75)
                    font.pixelSize: 14
                }
            }
        }
        Item {
            Layout.fillHeight: true
            Layout.fillWidth: true
            visible: root.model === null || !root.model.host
            Spinner { anchors.centerIn: parent }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            PrimaryButton {
                objectName: "matchCancel"
                Layout.fillWidth: true
                kind: "quiet"
                text: UiKit.tr("Cancel")
                minimumLabelHeight: 44
                onClicked: root.model.cancel()
            }
            PrimaryButton {
                objectName: "matchPlay"
                Layout.fillWidth: true
                visible: root.model !== null && root.model.host
                enabled: root.model !== null && root.model.canPlay
                opacity: enabled ? 1 : 0.5
                kind: "gold"
                icon: "play.fill"
                text: UiKit.tr("Play")
                minimumLabelHeight: 44
                onClicked: root.model.play()
            }
        }
    }
}
