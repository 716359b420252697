import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile
import Parlorix.App
import Parlorix.Online

// The settings sheet: every control writes its setting at once; the two resets ask first.
Item {
    id: root
    objectName: "settingsView"
    property bool confirmReset: false
    property bool confirmResetProgress: false
    signal done()

    SheetPage {
        anchors.fill: parent
        title: UiKit.tr("Settings")
        maxContentWidth: 640
        spacing: 18
        onDone: root.done()

        FormSection {
            width: parent.width
            header: UiKit.tr("You")
            RowLayout {
                width: parent.width
                height: 34
                Text { text: UiKit.tr("Name"); color: "white"; font.pixelSize: 14; Layout.fillWidth: true }
                TextField {
                    objectName: "nameField"
                    Layout.preferredWidth: 200
                    horizontalAlignment: Text.AlignRight
                    text: ProfileSettings.playerName
                    color: "white"
                    font.pixelSize: 14
                    background: Item {}
                    onTextEdited: ProfileSettings.playerName = text
                }
            }
            ChoiceMenu {
                objectName: "languagePicker"
                width: parent.width
                languageNames: true
                label: UiKit.tr("Language")
                choices: ProfileSettings.languages()
                value: ProfileSettings.language
                onPicked: function (v) { ProfileSettings.language = v }
            }
        }
        OnlineSettingsSection { width: parent.width; account: OnlinePlay.account }
        FormSection {
            width: parent.width
            header: UiKit.tr("Difficulty")
            RowLayout {
                width: parent.width
                Text { text: UiKit.tr("Opponents"); color: "white"; font.pixelSize: 14; Layout.fillWidth: true }
                Segmented {
                    objectName: "difficultyPicker"
                    Layout.preferredWidth: 270
                    choices: ProfileSettings.difficulties()
                    value: ProfileSettings.difficulty
                    onPicked: function (v) { ProfileSettings.difficulty = v }
                }
            }
            Note { text: ProfileSettings.difficultyBlurb }
        }
        FormSection {
            width: parent.width
            header: UiKit.tr("Pace")
            RowLayout {
                width: parent.width
                Text { text: UiKit.tr("Bot speed"); color: "white"; font.pixelSize: 14; Layout.fillWidth: true }
                Segmented {
                    objectName: "speedPicker"
                    Layout.preferredWidth: 270
                    choices: ProfileSettings.speeds()
                    value: ProfileSettings.speed
                    onPicked: function (v) { ProfileSettings.speed = v }
                }
            }
        }
        FormSection {
            width: parent.width
            header: UiKit.tr("Table")
            ToggleSwitch {
                objectName: "dealerToggle"
                width: parent.width
                label: UiKit.tr("Show the dealer")
                checked: ProfileSettings.showDealer
                onToggled: function (v) { ProfileSettings.showDealer = v }
            }
            ChoiceMenu {
                objectName: "dealerPicker"
                visible: UiKit.dealerRoster().length >= 2
                width: parent.width
                label: UiKit.tr("Dealer")
                choices: [{value: "today", label: UiKit.tr("On duty today")}].concat(
                             UiKit.dealerRoster().map(function (d) { return {value: d.id, label: d.name} }))
                value: ProfileSettings.dealerWho
                onPicked: function (v) { ProfileSettings.dealerWho = v }
            }
        }
        FormSection {
            width: parent.width
            header: UiKit.tr("Clock")
            ChoiceMenu {
                objectName: "clockPicker"
                width: parent.width
                label: UiKit.tr("Turn clock")
                choices: ProfileSettings.clocks()
                value: ProfileSettings.soloClock
                onPicked: function (v) { ProfileSettings.soloClock = v }
            }
            Note { text: UiKit.tr("When the clock runs out the table checks if it can, otherwise folds. The dealer always deals the next hand by themselves.") }
        }
        FormSection {
            width: parent.width
            header: UiKit.tr("Sound")
            ToggleSwitch {
                objectName: "soundToggle"
                width: parent.width
                label: UiKit.tr("Sound effects")
                checked: ProfileSettings.soundOn
                onToggled: function (v) { ProfileSettings.soundOn = v }
            }
        }
        FormSection {
            width: parent.width
            header: UiKit.tr("Help")
            ToggleSwitch {
                objectName: "coachToggle"
                width: parent.width
                label: UiKit.tr("Odds coach")
                checked: ProfileSettings.coachOn
                onToggled: function (v) { ProfileSettings.coachOn = v }
            }
            Note { text: UiKit.tr("Shows your chance to win and whether the price to call is worth it.") }
            ToggleSwitch {
                width: parent.width
                label: UiKit.tr("Larger cards")
                checked: ProfileSettings.largeCards
                onToggled: function (v) { ProfileSettings.largeCards = v }
            }
            ToggleSwitch {
                width: parent.width
                label: UiKit.tr("Solitaire deck on the right (right-handed)")
                checked: ProfileSettings.rightHandedDeck
                onToggled: function (v) { ProfileSettings.rightHandedDeck = v }
            }
        }
        FormSection {
            width: parent.width
            PressButton {
                objectName: "resetStats"
                width: parent.width
                height: 32
                accessibleName: UiKit.tr("Reset Statistics")
                onClicked: root.confirmReset = true
                Text { anchors.verticalCenter: parent.verticalCenter; text: UiKit.tr("Reset Statistics"); color: UiKit.palette.coral; font.pixelSize: 14 }
            }
            PressButton {
                objectName: "resetProgress"
                width: parent.width
                height: 32
                accessibleName: UiKit.tr("Reset Level and Rewards")
                onClicked: root.confirmResetProgress = true
                Text { anchors.verticalCenter: parent.verticalCenter; text: UiKit.tr("Reset Level and Rewards"); color: UiKit.palette.coral; font.pixelSize: 14 }
            }
        }
    }

    GameDialog {
        objectName: "resetStatsDialog"
        anchors.fill: parent
        title: QT_TR_NOOP("Reset all statistics?")
        confirm: QT_TR_NOOP("Reset")
        cancel: QT_TR_NOOP("Cancel")
        isPresented: root.confirmReset
        onIsPresentedChanged: root.confirmReset = isPresented
        onConfirmed: ProfileSettings.resetStatistics()
    }
    GameDialog {
        objectName: "resetProgressDialog"
        anchors.fill: parent
        title: QT_TR_NOOP("Reset your level, belt, missions and achievements?")
        confirm: QT_TR_NOOP("Reset")
        cancel: QT_TR_NOOP("Cancel")
        isPresented: root.confirmResetProgress
        onIsPresentedChanged: root.confirmResetProgress = isPresented
        onConfirmed: ProfileSettings.resetProgress()
    }
}
