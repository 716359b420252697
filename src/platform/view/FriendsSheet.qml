import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Online

// The friends to invite to an online table. One model per presentation; the load starts when
// the sheet is shown. Cancel hands nothing on; "Choose in the online service instead" hands
// an empty list (the matchmaker then offers every friend); the invite bar hands the picked
// friends, in list order. The sheet hands the friends on first and then asks to be closed:
// closing unloads it, and an unloaded sheet could hand nothing on.
FocusScope {
    id: root
    objectName: "friendsSheet"
    property FriendsSheetModel model
    // Called with the picked friends' ids (possibly none), just before done().
    signal invite(var ids)
    signal done()

    implicitWidth: 460
    implicitHeight: 520
    focus: true
    Component.onCompleted: if (root.model) root.model.load()

    function pickedIds() {
        const out = []
        if (!root.model) return out
        for (const f of root.model.friends) {
            if (f.picked) out.push(f.id)
        }
        return out
    }

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }

    CandySheetChrome {
        id: chrome
        anchors.fill: parent
        title: UiKit.tr("Friends")
        onDone: root.done()

        Flickable {
            id: scroll
            anchors.fill: parent
            anchors.bottomMargin: bar.visible ? bar.height : 0
            contentHeight: column.implicitHeight + 40
            clip: true

            ColumnLayout {
                id: column
                x: Math.max(20, (scroll.width - width) / 2)
                y: 20
                width: Math.min(560, scroll.width - 40)
                spacing: 16

                Text {
                    Layout.fillWidth: true
                    text: UiKit.tr("Invite friends to a Texas Hold'em table. They get an invitation from the online service and join from anywhere.")
                    wrapMode: Text.Wrap
                    color: Qt.rgba(1, 1, 1, 0.75)
                    font.pixelSize: 14
                }

                RowLayout {
                    objectName: "loadingRow"
                    visible: root.model !== null && root.model.status === "loading"
                    spacing: 10
                    Spinner { size: 22 }
                    Text {
                        text: UiKit.tr("Loading your friends…")
                        color: Qt.rgba(1, 1, 1, 0.7)
                        font.pixelSize: 15
                    }
                }

                CandyPanel {
                    id: card
                    objectName: "messageCard"
                    readonly property var texts: ({
                        "signedOut": UiKit.tr("Sign in to the online service in Settings to see your friends."),
                        "needsPermission": UiKit.tr("Allow Parlorix to see your friends on the online service when asked."),
                        "denied": UiKit.tr("Friend list access is off. You can turn it on in Settings, or choose friends in the online service below."),
                        "empty": UiKit.tr("You have no friends on the online service yet. Add some in Settings under Online play, or choose below. A friend appears here once they accept your request in their own Settings.")
                    })
                    visible: root.model !== null && (root.model.status in texts || root.model.status === "failed")
                    Layout.fillWidth: true
                    implicitHeight: cardText.implicitHeight + 28
                    radius: 14
                    tint: Qt.rgba(1, 1, 1, 0.1)
                    Text {
                        id: cardText
                        objectName: "messageText"
                        x: 14
                        y: 14
                        width: parent.width - 28
                        // A failure's sentence comes from the server: shown as it came.
                        text: !root.model ? "" : root.model.status === "failed" ? root.model.failure
                              : (card.texts[root.model.status] || "")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Qt.rgba(1, 1, 1, 0.75)
                        font.pixelSize: 14
                    }
                }

                ColumnLayout {
                    visible: root.model !== null && root.model.status === "ready"
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.model ? root.model.friends : []
                        CandyPanel {
                            id: row
                            required property var modelData
                            required property int index
                            objectName: "friendRow_" + index
                            Layout.fillWidth: true
                            implicitHeight: 64
                            radius: 14
                            tint: modelData.picked ? Qt.rgba(1, 0.89, 0.48, 0.6) : Qt.rgba(1, 1, 1, 0.1)
                            RowLayout {
                                anchors.fill: parent
                                anchors.margins: 12
                                spacing: 12
                                Item {
                                    // The friend's photo from their card, else their initials.
                                    Layout.preferredWidth: 40
                                    Layout.preferredHeight: 40
                                    AvatarDot {
                                        anchors.fill: parent
                                        name: row.modelData.name
                                        size: 40
                                        visible: !photo.ready
                                    }
                                    RoundPhoto {
                                        id: photo
                                        objectName: "friendPhoto"
                                        anchors.fill: parent
                                        source: row.modelData.photo
                                        visible: ready
                                    }
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: row.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: "white"
                                    font.family: UiKit.rounded
                                    font.pixelSize: 16
                                    font.weight: Font.DemiBold
                                }
                                Symbol {
                                    name: row.modelData.picked ? "checkmark.circle.fill" : "circle"
                                    size: 22
                                    color: row.modelData.picked ? UiKit.palette.gold : Qt.rgba(1, 1, 1, 0.35)
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                Accessible.role: Accessible.CheckBox
                                Accessible.name: row.modelData.name
                                onClicked: root.model.toggle(row.modelData.id)
                            }
                        }
                    }
                }

                PrimaryButton {
                    objectName: "chooseInService"
                    Layout.fillWidth: true
                    kind: "quiet"
                    icon: "gamecontroller.fill"
                    text: UiKit.tr("Choose in the online service instead")
                    minimumLabelHeight: 44
                    onClicked: {
                        root.invite([])
                        root.done()
                    }
                }
            }
        }

        Item {
            id: bar
            objectName: "inviteBar"
            visible: root.model !== null && root.model.selectedCount > 0
            anchors.bottom: parent.bottom
            width: parent.width
            height: inviteButton.height + 10 + 10
            PrimaryButton {
                id: inviteButton
                objectName: "inviteButton"
                x: 20
                y: 10
                width: parent.width - 40
                kind: "gold"
                text: root.model ? UiKit.trf("Invite %lld and start a table", [root.model.selectedCount]) : ""
                minimumLabelHeight: 48
                onClicked: {
                    root.invite(root.pickedIds())
                    root.done()
                }
            }
        }
    }
}
