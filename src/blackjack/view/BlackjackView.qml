import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Blackjack

// The 21 table screen for every role: solo, watching the computers, host, guest and spectator
// of a friends' table. Top bar, the felt, the status line and the controls; the leave question
// and the how-to-play sheet over them. It starts the session when shown and stops it when it
// goes away; exitRequested() asks the app to leave the screen.
Item {
    id: root
    property BlackjackModel model
    signal exitRequested()

    property bool showHelp: false
    property bool confirmExit: false
    property real panelHeight: 0

    readonly property var st: model ? model.state : ({})
    readonly property bool watching: st.watching === true
    readonly property string area: st.actionArea === undefined ? "none" : st.actionArea

    objectName: "blackjackScreen"
    Component.onCompleted: if (model) model.start()
    Component.onDestruction: if (model) model.stop()

    function leave() {
        if (st.leaveAsks === true) {
            confirmExit = true
            leaveDialog.isPresented = true
        } else {
            exitRequested()
        }
    }
    function clicked(action) {
        if (action === "deal") model.dealMeIn()
        else if (action === "freshStars") model.freshStars()
        else if (action === "tips") model.toggleTips()
        else model.act(action)
    }

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }

    // The control panel's indigo wash, deepening downwards, from edge to edge of the window.
    Rectangle {
        readonly property real scale: UiKit.gameScale(root.width, root.height)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: (root.panelHeight + 24) * scale
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.36, 0.26, 0.70, 0) }
            GradientStop { position: 0.4; color: Qt.rgba(0.36, 0.26, 0.70, 0.9) }
            GradientStop { position: 1; color: Qt.rgba(0.36, 0.26, 0.70, 1) }
        }
    }

    GameFrame {
        anchors.fill: parent
        maxWidth: 760
        game: ColumnLayout {
            spacing: 0
            GameTopBar {
                Layout.fillWidth: true
                title: "21"
                subtitle: root.st.subtitle === undefined ? "" : root.st.subtitle
                onLeave: root.leave()
                onHelp: root.showHelp = true
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 300
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 4
                BlackjackTable {
                    id: felt
                    objectName: "table"
                    anchors.fill: parent
                    model: root.model
                    table: root.st.table === undefined ? ({}) : root.st.table
                }
                BannerView {
                    objectName: "banner"
                    readonly property var b: root.st.banner
                    // The banner keeps its words while it fades out: an empty capsule says nothing.
                    property var kept: null
                    onBChanged: if (b !== null && b !== undefined) kept = b
                    Component.onCompleted: if (b !== null && b !== undefined) kept = b
                    readonly property var c: kept !== null ? kept : ({text: "", icon: "", tint: [1, 0.89, 0.48]})
                    anchors.horizontalCenter: parent.horizontalCenter
                    // Every banner speaks of the player's hand: it stands just above the player's
                    // cards, a clear gap below the dealer's total. Where the felt leaves no such
                    // room it stands just below the player's cards and total, over the avatar,
                    // so that it hides neither hand.
                    readonly property bool roomAbove: felt.playerTop - height - 8 >= felt.dealerBottom + 14
                    y: Math.min(roomAbove ? felt.playerTop - height - 8 : felt.playerTotalsBottom + 4,
                                parent.height - height)
                    z: 5
                    shown: b !== null && b !== undefined
                    text: c.text
                    icon: c.icon
                    tint: Qt.rgba(c.tint[0], c.tint[1], c.tint[2], 1)
                }
            }
            // The control panel, on an indigo wash that deepens downwards.
            Item {
                id: panel
                Layout.fillWidth: true
                Layout.preferredHeight: controls.implicitHeight + 20
                // The wash behind it spans the whole window (below), so it is measured here.
                onHeightChanged: root.panelHeight = height
                Component.onCompleted: root.panelHeight = height
                Column {
                    id: controls
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.topMargin: 8
                    spacing: 8
                    StatusLine {
                        objectName: "statusLine"
                        anchors.horizontalCenter: parent.horizontalCenter
                        maxWidth: parent.width - 24
                        text: root.st.status === undefined ? "" : root.st.status
                        warning: root.st.statusWarning === true
                    }
                    TurnClockBar {
                        objectName: "turnClock"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: !root.watching && running
                        clock: root.model ? root.model.clock : null
                        extendAction: function () { root.model.moreTime() }
                    }
                    // Between rounds for a spectator: the space the deal button would take.
                    Item {
                        objectName: "emptyStrip"
                        visible: root.area === "emptyStrip"
                        width: parent.width
                        height: 40
                    }
                    Item {
                        objectName: "waitingLine"
                        visible: root.area === "waiting"
                        width: parent.width
                        height: 60
                        Row {
                            anchors.centerIn: parent
                            spacing: 10
                            Spinner {
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            NumberText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.st.waitingText === undefined ? "" : root.st.waitingText
                                pixelSize: 14
                                weight: Font.DemiBold
                                color: Qt.rgba(1, 1, 1, 0.8)
                            }
                        }
                    }
                    Column {
                        objectName: "dealArea"
                        visible: root.area === "deal"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 6
                        NumberText {
                            objectName: "countdown"
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: text !== ""
                            text: root.st.countdown === undefined ? "" : root.st.countdown
                            pixelSize: 13
                            weight: Font.DemiBold
                            color: UiKit.palette.cream
                        }
                        PrimaryButton {
                            readonly property var b: root.st.dealButton === undefined ? ({}) : root.st.dealButton
                            objectName: b.action === "freshStars" ? "freshStarsButton" : "dealButton"
                            width: parent.width
                            minimumLabelHeight: 44
                            kind: "gold"
                            text: b.label === undefined ? "" : b.label
                            icon: b.symbol === undefined ? "" : b.symbol
                            enabled: b.enabled === true
                            opacity: b.opacity === undefined ? 1 : b.opacity
                            onClicked: root.clicked(b.action)
                        }
                    }
                    Column {
                        objectName: "playArea"
                        visible: root.area === "play"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 8
                        Row {
                            id: playRow
                            width: parent.width
                            spacing: 10
                            Repeater {
                                model: root.st.playButtons === undefined ? [] : root.st.playButtons
                                delegate: PrimaryButton {
                                    required property var modelData
                                    objectName: modelData.action + "Button"
                                    width: (playRow.width - 2 * playRow.spacing) / 3
                                    minimumLabelHeight: 38
                                    horizontalPadding: 6
                                    kind: modelData.kind
                                    text: modelData.label
                                    enabled: modelData.enabled
                                    opacity: modelData.opacity
                                    onClicked: root.clicked(modelData.action)
                                }
                            }
                        }
                        PrimaryButton {
                            readonly property var b: root.st.tipsButton === undefined ? ({}) : root.st.tipsButton
                            objectName: "tipsButton"
                            width: parent.width
                            minimumLabelHeight: 34
                            fontSize: 14
                            kind: "quiet"
                            text: b.label === undefined ? "" : b.label
                            icon: b.symbol === undefined ? "" : b.symbol
                            opacity: b.opacity === undefined ? 1 : b.opacity
                            onClicked: root.clicked("tips")
                        }
                    }
                    WatchInset {
                        objectName: "watchInset"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        watch: root.model ? root.model.watch : null
                        cleanAction: null
                        takeSeat: function () { root.model.takeSeat() }
                    }
                }
            }
        }
    }

    GameDialog {
        id: leaveDialog
        objectName: "leaveDialog"
        anchors.fill: parent
        title: UiKit.tr("Leave the table?")
        message: root.st.leaveMessage === undefined ? "" : root.st.leaveMessage
        confirm: UiKit.tr("Leave Table")
        cancel: UiKit.tr("Keep Playing")
        onIsPresentedChanged: root.confirmExit = isPresented
        onConfirmed: root.exitRequested()
    }

    // The how-to-play sheet over a dimmed screen.
    Item {
        objectName: "helpSheet"
        anchors.fill: parent
        visible: root.showHelp
        z: 20
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.45)
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.showHelp = false
        }
        Loader {
            active: root.showHelp
            anchors.centerIn: parent
            width: Math.min(parent.width - 24, 560)
            height: Math.min(parent.height - 48, 680)
            sourceComponent: CardGameHelpView {
                kind: "blackjack"
                onDismissed: root.showHelp = false
            }
        }
    }
}
