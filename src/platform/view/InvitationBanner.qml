import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Online

// An invitation from a friend, over whatever screen is showing: accept or decline. The app
// opens the online screen for an accepted invitation only from the concourse or a room;
// anywhere else it answers it as declined.
Item {
    id: root
    objectName: "invitationBanner"
    property OnlineAccountModel account
    readonly property var invite: account && account.invites.length > 0 ? account.invites[0] : null
    visible: invite !== null
    implicitHeight: panel.implicitHeight
    implicitWidth: 420

    // The panel's glass is translucent: over a screen's own big title (the concourse's
    // "Parlorix") that title would show through the banner's text. An opaque backing in the
    // banner's colour keeps the text on a plain ground.
    CandyShape {
        objectName: "invitationBacking"
        anchors.fill: parent
        radius: panel.cornerRadius
        color: Qt.rgba(0.30, 0.20, 0.52, 1)
    }
    CandyPanel {
        id: panel
        anchors.fill: parent
        implicitHeight: layout.implicitHeight + 28
        radius: 18
        tint: Qt.rgba(0.30, 0.20, 0.52, 0.96)
        ColumnLayout {
            id: layout
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 10
            RowLayout {
                spacing: 12
                Layout.fillWidth: true
                AvatarDot { name: root.invite ? root.invite.name : ""; size: 40 }
                Column {
                    Layout.fillWidth: true
                    Text {
                        objectName: "inviterName"
                        width: parent.width
                        text: root.invite ? root.invite.name : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: "white"
                        font.family: UiKit.rounded
                        font.pixelSize: 17
                        font.weight: Font.Bold
                    }
                    Text {
                        width: parent.width
                        text: UiKit.tr("invites you to a Texas Hold'em table.")
                        color: Qt.rgba(1, 1, 1, 0.8)
                        font.pixelSize: 14
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                PrimaryButton {
                    objectName: "declineInvite"
                    Layout.fillWidth: true
                    kind: "quiet"
                    text: UiKit.tr("Decline")
                    onClicked: root.account.declineInvite(root.invite.index)
                }
                PrimaryButton {
                    objectName: "acceptInvite"
                    Layout.fillWidth: true
                    kind: "gold"
                    text: UiKit.tr("Join")
                    onClicked: root.account.acceptInvite(root.invite.index)
                }
            }
        }
    }
}
