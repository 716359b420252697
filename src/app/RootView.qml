import QtQuick
import Parlorix.Ui
import Parlorix.Profile
import Parlorix.App
import Parlorix.Online

// The window's content: the one screen the navigation shows (rebuilt from scratch when the
// language changes), the menu sheet over it, the replace question and the progress toasts.
Item {
    id: root
    readonly property string screenKey: AppModel.language + "|" + AppModel.screenSerial
    readonly property Item currentScreen: screenLoader.item

    Component.onCompleted: {
        rebuild()
        OnlinePlay.app = AppModel
        AppModel.appeared()
    }
    onScreenKeyChanged: rebuild()

    // A new screen (or a new language) builds the screen afresh, with new view state.
    function rebuild() {
        screenLoader.sourceComponent = null
        switch (AppModel.screen) {
        case "menu": screenLoader.sourceComponent = concourse; break
        case "room": screenLoader.sourceComponent = roomScreen; break
        default: screenLoader.sourceComponent = gameScreen
        }
    }

    Loader {
        id: screenLoader
        objectName: "screenContainer"
        anchors.fill: parent
    }

    Component {
        id: concourse
        VenueScreen {}
    }
    Component {
        id: roomScreen
        RoomScreen { room: AppModel.room }
    }
    Component {
        id: gameScreen
        GameScreenHost {}
    }

    // The menu sheets, over every screen.
    Item {
        id: sheetLayer
        objectName: "sheetLayer"
        anchors.fill: parent
        visible: AppModel.sheet.length > 0

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.45)
        }
        MouseArea {
            anchors.fill: parent
            onClicked: AppModel.closeSheet()
            onWheel: (wheel) => { wheel.accepted = true } // the page behind stays put
        }
        Item {
            id: sheetFrame
            width: Math.min(parent.width - 24, 760)
            height: parent.height - 24
            anchors.centerIn: parent
            clip: true
            MouseArea { anchors.fill: parent; onWheel: (wheel) => { wheel.accepted = true } }
            Loader {
                id: sheetLoader
                objectName: "sheetContainer"
                anchors.fill: parent
                focus: true
                active: sheetLayer.visible
                property string key: AppModel.sheet + "|" + AppModel.language
                onKeyChanged: { active = false; active = Qt.binding(function () { return sheetLayer.visible }) }
                sourceComponent: {
                    switch (AppModel.sheet) {
                    case "settings": return settingsSheet
                    case "stats": return statsSheet
                    case "help": return helpSheet
                    case "rewards": return rewardsSheet
                    case "style": return styleSheet
                    case "friends": return friendsSheet
                    default: return null
                    }
                }
            }
            CandyShape {
                anchors.fill: parent
                radius: 18
                ring: 1
                color: Qt.rgba(1, 1, 1, 0.25)
            }
        }
    }
    Component { id: settingsSheet; SettingsView { onDone: AppModel.closeSheet() } }
    Component { id: statsSheet; StatsView { onDone: AppModel.closeSheet() } }
    Component { id: helpSheet; HowToPlayView { onDone: AppModel.closeSheet() } }
    Component {
        id: rewardsSheet
        RewardsView {
            onDone: AppModel.closeSheet()
            openStyle: function () { AppModel.openStyleSoon() }
        }
    }
    Component { id: styleSheet; CustomizeView { onDone: AppModel.closeSheet() } }
    Component { id: friendsSheet; FriendsSheet { model: OnlinePlay.newFriendsModel(); onDone: AppModel.closeSheet(); onInvite: (ids) => OnlinePlay.inviteFriends(ids) } }

    // The overlays that outlive the screens are built afresh in each language too: the kit
    // looks a text up when its item is made.
    PerLanguage {
        anchors.fill: parent
        sourceComponent: GameDialog {
            id: replaceDialog
            objectName: "replaceDialog"
            title: QT_TR_NOOP("A saved game will be replaced")
            message: AppModel.savedPokerLine
            confirm: QT_TR_NOOP("Start New Table")
            cancel: QT_TR_NOOP("Cancel")
            isPresented: AppModel.replaceQuestion
            Connections {
                target: AppModel
                function onReplaceQuestionChanged() { replaceDialog.isPresented = AppModel.replaceQuestion }
            }
            // Closing without confirming keeps the saved game; a confirm has answered first.
            onIsPresentedChanged: if (!isPresented) Qt.callLater(function () {
                if (AppModel.replaceQuestion) AppModel.answerReplace(false)
            })
            onConfirmed: AppModel.answerReplace(true)
        }
    }

    ToastHost {
        anchors.fill: parent
    }

    // A friend's invitation, over every screen.
    PerLanguage {
        anchors.fill: parent
        z: 60
        sourceComponent: Item {
            InvitationBanner { account: OnlinePlay.account; anchors.horizontalCenter: parent.horizontalCenter; y: 12; width: Math.min(parent.width - 24, 420) }
        }
    }
}
