import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Online

// Settings' "Online play": the account (name@server), its password (kept in the desktop
// keyring only), an optional server host:port, sign in or create the account, sign out, add
// a friend and answer friend requests.
Column {
    id: root
    objectName: "onlineSettings"
    property OnlineAccountModel account
    spacing: 6

    Text {
        text: UiKit.tr("Online play").toUpperCase()
        color: Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: 11
        font.weight: Font.Bold
        font.letterSpacing: 0.8
        leftPadding: 14
    }

    Item {
        width: root.width
        height: box.implicitHeight + 16
        CandyShape {
            anchors.fill: parent
            radius: 12
            color: Qt.rgba(0.227, 0.129, 0.329, 0.38)
        }
        Column {
            id: box
            x: 14
            y: 8
            width: parent.width - 28
            spacing: 8

            component Field: RowLayout {
                id: fieldRow
                property alias label: fieldLabel.text
                property alias field: input
                width: box.width
                height: 34
                // At least 90 so the fields line up; wider where a language's word needs it.
                Text { id: fieldLabel; color: "white"; font.pixelSize: 14; Layout.preferredWidth: Math.max(90, implicitWidth) }
                TextField {
                    id: input
                    Layout.fillWidth: true
                    color: "white"
                    font.pixelSize: 14
                    placeholderTextColor: Qt.rgba(1, 1, 1, 0.4)
                    background: Rectangle { radius: 8; color: Qt.rgba(1, 1, 1, 0.08) }
                    enabled: root.account !== null && !root.account.signedIn && !root.account.busy
                }
            }

            // Signed in: who, and the way out.
            RowLayout {
                visible: root.account !== null && root.account.signedIn
                width: box.width
                height: 44
                spacing: 10
                Item {
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: 36
                    AvatarDot { anchors.fill: parent; size: 36; isMe: true; visible: !me.ready }
                    RoundPhoto { id: me; anchors.fill: parent; source: root.account ? root.account.photo : ""; visible: ready }
                }
                Text {
                    objectName: "signedInAs"
                    Layout.fillWidth: true
                    text: root.account ? UiKit.trf("Signed in as %@", [root.account.account]) : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    color: "white"
                    font.pixelSize: 14
                }
                PrimaryButton {
                    objectName: "signOut"
                    kind: "quiet"
                    text: UiKit.tr("Sign Out")
                    fontSize: 14
                    onClicked: root.account.signOut()
                }
            }

            Field {
                id: accountField
                visible: root.account !== null && !root.account.signedIn
                label: UiKit.tr("Account")
                field.objectName: "accountField"
                field.placeholderText: UiKit.tr("name@server")
                field.text: root.account ? root.account.account : ""
                field.inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhEmailCharactersOnly
            }
            Field {
                id: passwordField
                visible: root.account !== null && !root.account.signedIn
                label: UiKit.tr("Password")
                field.objectName: "passwordField"
                field.echoMode: TextInput.Password
                field.inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            }
            Field {
                id: serverField
                visible: root.account !== null && !root.account.signedIn
                label: UiKit.tr("Server")
                field.objectName: "serverField"
                field.placeholderText: UiKit.tr("optional host:port")
                field.text: root.account ? root.account.server : ""
            }
            RowLayout {
                visible: root.account !== null && !root.account.signedIn
                width: box.width
                spacing: 10
                PrimaryButton {
                    objectName: "signIn"
                    Layout.fillWidth: true
                    kind: "gold"
                    text: root.account && root.account.busy ? UiKit.tr("Signing in…") : UiKit.tr("Sign In")
                    fontSize: 14
                    enabled: root.account !== null && !root.account.busy
                    onClicked: {
                        root.account.signIn(accountField.field.text, passwordField.field.text, serverField.field.text)
                        passwordField.field.text = ""
                    }
                }
                PrimaryButton {
                    objectName: "createAccount"
                    Layout.fillWidth: true
                    visible: root.account !== null && !root.account.busy
                    kind: "quiet"
                    text: UiKit.tr("Create this account")
                    fontSize: 14
                    onClicked: {
                        root.account.createAccount(accountField.field.text, passwordField.field.text, serverField.field.text)
                        passwordField.field.text = ""
                    }
                }
                // A server that stops answering is given up on after a while; the player need
                // not wait for that.
                PrimaryButton {
                    objectName: "cancelSignIn"
                    Layout.fillWidth: true
                    visible: root.account !== null && root.account.busy
                    kind: "quiet"
                    text: UiKit.tr("Cancel")
                    fontSize: 14
                    onClicked: root.account.cancelSignIn()
                }
            }

            Text {
                objectName: "onlineProblem"
                visible: text.length > 0
                width: box.width
                // Sentences of our own, about the server's answer.
                text: root.account ? (root.account.notice.length > 0 ? root.account.notice : (root.account.signedIn ? "" : root.account.problem)) : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Qt.rgba(1, 0.75, 0.7, 1)
                font.pixelSize: 13
            }

            // Friends: add one, answer requests.
            RowLayout {
                visible: root.account !== null && root.account.signedIn
                width: box.width
                height: 36
                spacing: 8
                TextField {
                    id: friendField
                    objectName: "friendField"
                    Layout.fillWidth: true
                    placeholderText: UiKit.tr("friend@server")
                    placeholderTextColor: Qt.rgba(1, 1, 1, 0.4)
                    color: "white"
                    font.pixelSize: 14
                    background: Rectangle { radius: 8; color: Qt.rgba(1, 1, 1, 0.08) }
                }
                PrimaryButton {
                    objectName: "addFriend"
                    kind: "gold"
                    icon: "person.badge.plus"
                    text: UiKit.tr("Add Friend")
                    fontSize: 14
                    onClicked: {
                        root.account.addFriend(friendField.text)
                        friendField.text = ""
                    }
                }
            }
            // Requests by server, the player's own first: the newest one by one, and a whole
            // server's declined at once when it sent more than are shown.
            Repeater {
                model: root.account && root.account.signedIn ? root.account.friendRequestGroups : []
                Column {
                    id: group
                    required property var modelData
                    width: box.width
                    spacing: 0
                    Repeater {
                        model: group.modelData.shown
                        RowLayout {
                            required property string modelData
                            width: box.width
                            height: 44
                            spacing: 8
                            Column {
                                Layout.fillWidth: true
                                Text {
                                    width: parent.width
                                    text: modelData
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    color: "white"
                                    font.pixelSize: 14
                                    font.weight: Font.DemiBold
                                }
                                Text {
                                    width: parent.width
                                    text: UiKit.tr("wants to be your friend")
                                    elide: Text.ElideRight
                                    color: Qt.rgba(1, 1, 1, 0.7)
                                    font.pixelSize: 12
                                }
                            }
                            PrimaryButton { kind: "quiet"; text: UiKit.tr("Decline"); fontSize: 13; onClicked: root.account.answerFriendRequest(modelData, false) }
                            PrimaryButton { kind: "gold"; text: UiKit.tr("Accept"); fontSize: 13; onClicked: root.account.answerFriendRequest(modelData, true) }
                        }
                    }
                    RowLayout {
                        objectName: "friendRequestServer"
                        visible: group.modelData.count > group.modelData.shown.length
                        width: box.width
                        height: visible ? 44 : 0
                        spacing: 8
                        Text {
                            Layout.fillWidth: true
                            text: UiKit.trn(group.modelData.count, "%@: %lld request in all", "%@: %lld requests in all",
                                            [group.modelData.server, group.modelData.count])
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            color: Qt.rgba(1, 1, 1, 0.7)
                            font.pixelSize: 12
                        }
                        PrimaryButton {
                            objectName: "declineServer"
                            kind: "quiet"
                            text: UiKit.tr("Decline All")
                            fontSize: 13
                            onClicked: root.account.declineFriendRequestsFrom(group.modelData.server)
                        }
                    }
                }
            }
        }
    }

    Text {
        width: root.width
        text: UiKit.sentences([UiKit.tr("Play with friends anywhere through an XMPP chat account. The password is kept in the desktop keyring."),
                               UiKit.tr("Leave Server empty when the part after @ in your account is the server itself; otherwise write the server's host:port, for example chat.example.org:5222.")])
        wrapMode: Text.Wrap
        color: Qt.rgba(1, 1, 1, 0.55)
        font.pixelSize: 12
        leftPadding: 14
        rightPadding: 14
    }
}
