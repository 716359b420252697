import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile
import Parlorix.History
import Parlorix.App

// One room off the concourse: back to the concourse, the room's shop front, title and blurb,
// and its games as tiles. Every tile hands its choice to the root view; only games whose
// screens are built into the program are offered.
Item {
    id: root
    objectName: "roomScreen"
    property string room: "pokerRoom"
    readonly property var info: AppModel.roomInfo(room)
    readonly property color accent: info.accent
    readonly property var available: ScreenCases.available
    // The set-up card's table: Stay or Fold in the poker room, 21 in the 21 room.
    readonly property bool canSetUp: room === "pokerRoom" ? available.stayFold
                                   : room === "twentyOne" ? available.blackjack : false
    property bool showSetup: false
    property bool showPokerSetup: false
    property bool showHistory: false
    property string pokerFormat: "sng"

    // Not scaled up to 640 points; then laid out 640 wide up to a scale of 2, but never so large
    // that fewer than 720 logical points of height remain: on a wide, short window (a laptop's)
    // the magnified page would show the shop front and little else.
    function scaleFor(w, h) { return Math.min(2, Math.max(1, Math.min(w / 640, h / 720))) }

    RoomBackdrop {
        anchors.fill: parent
        room: root.room
    }

    WindowScaled {
        id: scaled
        anchors.fill: parent
        scaleRule: function (w, h) { return root.scaleFor(w, h) }
        // Under an open sheet the room stands still: drawn once into a texture, it costs one
        // picture per frame of the sheet's animations (every frame redraws the whole window on
        // the OpenGL path) instead of all its tiles. The software scene graph repaints only what
        // changed, but a layer whole with every frame: there the room stays as it is.
        layer.enabled: (root.showSetup || root.showPokerSetup || root.showHistory)
                       && GraphicsInfo.api !== GraphicsInfo.Software
        content: Component {
            Flickable {
                id: flick
                objectName: "roomScroll"
                contentWidth: width
                contentHeight: twoPanes ? Math.max(header.height, offer.y + offer.height)
                                        : offer.y + offer.height
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: CueScrollBar {}
                // A wide window puts the room's picture, title and blurb beside its games, so
                // that every game shows without scrolling on a laptop's screen.
                // The games take their width first (two columns of tiles whose titles fit need 600
                // points), the side pane what is left, 280 to 340 points.
                readonly property bool twoPanes: width >= 40 + 24 + 280 + 600
                readonly property real offerWidth: twoPanes ? Math.min(640, width - 40 - 24 - 280) : column.width
                readonly property real paneWidth: twoPanes ? Math.min(340, width - 40 - 24 - offerWidth) : column.width
                readonly property real paneLeft: twoPanes ? (width - paneWidth - 24 - offerWidth) / 2 : column.x
                readonly property int columns: offerWidth >= 560 ? 2 : 1

                Item {
                    // The single column's frame: at most 640 wide, centred.
                    id: column
                    width: Math.min(640, flick.width) - 40
                    x: (flick.width - width) / 2
                }

                Column {
                    id: header
                    x: flick.paneLeft
                    width: flick.paneWidth
                    spacing: 12
                    // Below the bunting's pennants, which would cover the back button.
                    topPadding: 40
                    bottomPadding: flick.twoPanes ? 20 : 0
                    PressButton {
                        objectName: "backButton"
                        accessibleName: UiKit.tr("Concourse")
                        width: backRow.implicitWidth + 24
                        height: backRow.implicitHeight + 14
                        onClicked: AppModel.backToLobby()
                        CandyShape {
                            anchors.fill: parent
                            radius: height / 2
                            color: Qt.rgba(1, 1, 1, 0.1)
                            strokeColor: Qt.rgba(1, 1, 1, 0.14)
                            strokeWidth: 1
                        }
                        Row {
                            id: backRow
                            anchors.centerIn: parent
                            spacing: 6
                            Symbol {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "chevron.left"
                                size: 13
                                color: "white"
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: UiKit.tr("Concourse")
                                color: "white"
                                font.family: UiKit.rounded
                                font.weight: Font.Bold
                                font.pixelSize: 13
                            }
                        }
                    }
                    Storefront {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: flick.twoPanes ? header.width - 20 : Math.min(340, 0.62 * Math.min(640, flick.width - 40))
                        room: root.room
                    }
                    Column {
                        width: parent.width
                        spacing: 3
                        Text {
                            objectName: "roomTitle"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: root.info.title
                            textFormat: Text.PlainText
                            color: root.accent
                            font.family: UiKit.rounded
                            font.weight: Font.Black
                            font.pixelSize: 26
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: root.info.blurb
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: Qt.rgba(1, 1, 1, 0.7)
                            font.weight: Font.Medium
                            font.pixelSize: 13
                        }
                    }
                    // The tables with friends: the card that sets one up and, right under it, the
                    // tables friends nearby are hosting. Under the room's blurb, so that beside the
                    // games they share the side pane with it.
                    Column {
                        visible: root.room !== "solitaire"
                        width: parent.width
                        topPadding: 18 - 12
                        spacing: 18
                        RoomTile {
                            objectName: "setupCard"
                            visible: root.canSetUp
                            width: parent.width
                            accent: root.accent
                            icon: "plus"
                            chevron: true
                            title: UiKit.tr("Set up a table")
                            line: UiKit.tr("Play the computer now, or wait for friends nearby to join. Empty seats are played by the computer.")
                            onClicked: root.showSetup = true
                        }
                        NearbyTablesSection { width: parent.width; room: root.room; onJoined: AppModel.showJoin() }
                    }
                }

                Column {
                    id: offer
                    x: flick.twoPanes ? flick.paneLeft + flick.paneWidth + 24 : column.x
                    y: flick.twoPanes ? 40 : header.height + 18
                    width: flick.offerWidth
                    spacing: 18

                    // The offer of the room
                    Loader {
                        width: parent.width
                        sourceComponent: root.room === "pokerRoom" ? pokerOffer
                                       : root.room === "twentyOne" ? twentyOneOffer : solitaireOffer
                    }

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: UiKit.tr("Play money only. No real-money gambling.")
                        wrapMode: Text.WordWrap
                        color: Qt.rgba(1, 1, 1, 0.4)
                        font.pixelSize: 11
                        bottomPadding: 20
                    }

                    Component {
                        id: pokerOffer
                        Column {
                            width: offer.width
                            spacing: 18
                            Column {
                                width: parent.width
                                spacing: 12
                                visible: root.available.pokerTable
                                RoomHeading {
                                    width: parent.width
                                    title: UiKit.tr("Texas Hold'em")
                                    line: UiKit.tr("Sit-and-go tournaments and cash tables against computer players.")
                                }
                                RoomTile {
                                    objectName: "continueTile"
                                    // A game hosted for friends opens again only where hosting is built in.
                                    visible: AppModel.hasSavedPoker && (!AppModel.savedPokerHosted || root.available.hostPoker)
                                    width: parent.width
                                    accent: root.accent
                                    icon: AppModel.savedPokerHosted ? "person.2.fill" : "arrow.uturn.backward"
                                    title: UiKit.tr("Continue")
                                    line: AppModel.savedPokerHosted
                                          ? UiKit.trf("With friends nearby · %@", [AppModel.savedPokerLine])
                                          : AppModel.savedPokerLine
                                    tint: Qt.rgba(1, 0.89, 0.48, 0.4)
                                    onClicked: AppModel.continuePoker()
                                }
                                GridLayout {
                                    width: parent.width
                                    columns: flick.columns
                                    columnSpacing: 12
                                    rowSpacing: 12
                                    RoomTile {
                                        objectName: "sitAndGoTile"
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        Layout.fillHeight: true
                                        accent: root.accent
                                        badge: "game"
                                        icon: "trophy.fill"
                                        title: UiKit.tr("Sit & Go")
                                        line: UiKit.tr("Rising blinds until one player holds every chip. Prizes for the top places.")
                                        tint: Qt.rgba(1, 0.89, 0.48, 0.25)
                                        onClicked: { root.pokerFormat = "sng"; root.showPokerSetup = true }
                                    }
                                    RoomTile {
                                        objectName: "cashTile"
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        Layout.fillHeight: true
                                        accent: root.accent
                                        badge: "game"
                                        icon: "dollarsign.circle.fill"
                                        title: UiKit.tr("Cash Table")
                                        line: UiKit.tr("Fixed blinds, top up when you run low, leave whenever you like.")
                                        tint: Qt.rgba(1, 0.89, 0.48, 0.25)
                                        onClicked: { root.pokerFormat = "cash"; root.showPokerSetup = true }
                                    }
                                    RoomTile {
                                        objectName: "handHistoryTile"
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        Layout.fillHeight: true
                                        accent: root.accent
                                        icon: "list.bullet"
                                        chevron: true
                                        title: UiKit.tr("Hand History")
                                        line: UiKit.tr("Your kept hands, their replays and how you play.")
                                        onClicked: root.showHistory = true
                                    }
                                    RoomTile {
                                        objectName: "watchPokerTile"
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        Layout.fillHeight: true
                                        accent: root.accent
                                        icon: "eye.fill"
                                        title: UiKit.tr("Watch the computers play")
                                        line: UiKit.tr("Six computer players, one sit-and-go. Pause, speed up, see their cards.")
                                        onClicked: AppModel.watchPoker("sng", "standard", 6)
                                    }
                                }
                            }
                            Column {
                                width: parent.width
                                spacing: 12
                                visible: root.available.stayFold
                                RoomHeading {
                                    width: parent.width
                                    title: UiKit.tr("Stay or Fold")
                                    line: UiKit.tr("Casual Texas Hold'em with stars. Stay or fold at every card.")
                                }
                                GridLayout {
                                    width: parent.width
                                    columns: flick.columns
                                    columnSpacing: 12
                                    rowSpacing: 12
                                    RoomTile {
                                        objectName: "playStayTile"
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        Layout.fillHeight: true
                                        accent: root.accent
                                        icon: "star.fill"
                                        title: UiKit.tr("Play Stay or Fold")
                                        line: UiKit.tr("You and three computer players. 15\u2605 each, six hands, always-on hints.")
                                        onClicked: AppModel.startStay(false)
                                    }
                                    RoomTile {
                                        objectName: "watchStayTile"
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        Layout.fillHeight: true
                                        accent: root.accent
                                        icon: "eye.fill"
                                        title: UiKit.tr("Watch the computers play")
                                        line: UiKit.tr("Four computer players, one table. Pause, speed up, or take a seat.")
                                        onClicked: AppModel.startStay(true)
                                    }
                                }
                            }
                            ComingSoon { width: parent.width; visible: !root.available.pokerTable && !root.available.stayFold }
                        }
                    }

                    Component {
                        id: twentyOneOffer
                        Column {
                            width: offer.width
                            spacing: 18
                            Column {
                                width: parent.width
                                spacing: 12
                                visible: root.available.blackjack
                                RoomHeading {
                                    width: parent.width
                                    title: UiKit.tr("Play the dealer")
                                    line: UiKit.tr("Start a table right away. Computer players fill the other seats.")
                                }
                                GridLayout {
                                    width: parent.width
                                    columns: flick.columns
                                    columnSpacing: 12
                                    rowSpacing: 12
                                    GameTile { kind: "blackjack"; accent: root.accent; pill: UiKit.trf("%@ \u2605", [AppModel.starsText]); Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.fillHeight: true }
                                    WatchTile { kind: "blackjack"; accent: root.accent; Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.fillHeight: true }
                                }
                            }
                            ComingSoon { width: parent.width; visible: !root.available.blackjack }
                        }
                    }

                    Component {
                        id: solitaireOffer
                        Column {
                            width: offer.width
                            spacing: 12
                            readonly property var kinds: ["solitaire", "freecell", "spider", "twenty48"].filter(
                                function (k) { return root.available[k] })
                            RoomHeading {
                                visible: kinds.length > 0
                                width: parent.width
                                title: UiKit.tr("Play the computer")
                                line: UiKit.tr("Start a game right away.")
                            }
                            GridLayout {
                                visible: kinds.length > 0
                                width: parent.width
                                columns: flick.columns
                                columnSpacing: 12
                                rowSpacing: 12
                                Repeater {
                                    model: kinds
                                    delegate: GameTile { kind: modelData; accent: root.accent; Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.fillHeight: true }
                                }
                            }
                            RoomHeading {
                                visible: kinds.length > 0
                                width: parent.width
                                title: UiKit.tr("Watch the computers play")
                                line: ""
                            }
                            GridLayout {
                                visible: kinds.length > 0
                                width: parent.width
                                columns: flick.columns
                                columnSpacing: 12
                                rowSpacing: 12
                                Repeater {
                                    model: kinds
                                    delegate: WatchTile { kind: modelData; accent: root.accent; Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.fillHeight: true }
                                }
                            }
                            ComingSoon { width: parent.width; visible: kinds.length === 0 }
                        }
                    }

                }
            }
        }
    }

    ScrollCue {
        flickable: scaled.contentItem
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
    }

    SheetOverlay {
        objectName: "setupSheet"
        anchors.fill: parent
        open: root.showSetup
        maxWidth: 600
        onDismissRequested: root.showSetup = false
        sheet: Component {
            TableSetupSheet {
                family: root.room === "pokerRoom" ? "stayFold" : "twentyOne"
                canWait: ScreenCases.available.hostCards
                offersHoldem: root.room === "pokerRoom" && root.available.pokerTable
                onPickHoldem: { root.showSetup = false; root.pokerFormat = "sng"; root.showPokerSetup = true }
                onPlayNow: function (kind) { root.showSetup = false; Qt.callLater(function () { AppModel.setUpTable(kind, false) }) }
                onWaitForPlayers: function (kind) { root.showSetup = false; Qt.callLater(function () { AppModel.setUpTable(kind, true) }) }
                onWatchComputers: function (kind) { root.showSetup = false; Qt.callLater(function () { AppModel.watchComputers(kind) }) }
                onCancel: root.showSetup = false
            }
        }
    }

    SheetOverlay {
        objectName: "pokerSetupSheet"
        anchors.fill: parent
        open: root.showPokerSetup
        maxWidth: 600
        onDismissRequested: root.showPokerSetup = false
        sheet: Component {
            PokerSetupSheet {
                format: root.pokerFormat
                onPlayNow: function (format, structure, seats) {
                    root.showPokerSetup = false
                    Qt.callLater(function () { AppModel.startPoker(format, structure, seats) })
                }
                canWait: root.available.hostPoker
                onWaitForPlayers: function (format, structure, seats) {
                    root.showPokerSetup = false
                    Qt.callLater(function () { AppModel.hostPoker(format, structure, seats) })
                }
                onWatchComputers: function (format, structure, seats) {
                    root.showPokerSetup = false
                    Qt.callLater(function () { AppModel.watchPoker(format, structure, seats) })
                }
                onCancel: root.showPokerSetup = false
            }
        }
    }

    SheetOverlay {
        objectName: "roomHistorySheet"
        anchors.fill: parent
        open: root.showHistory
        maxWidth: 640
        onDismissRequested: root.showHistory = false
        sheet: Component {
            HistorySheet {
                onDone: root.showHistory = false
            }
        }
    }
}
