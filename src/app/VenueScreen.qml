import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile
import Parlorix.App

// The concourse: title, the player's card, status pills, today's dealers, one door per room
// and the four menu buttons. It reads the statistics and the wallet and changes nothing.
Item {
    id: root
    objectName: "concourse"

    // 480 logical points below 720, 1060 above, never below 1 nor above 2; and never so large
    // that fewer than 700 logical points of height remain, or a wide, short window (a
    // maximised laptop screen) pushes the doors and the menu row below its bottom edge.
    function scaleFor(w, h) {
        return Math.min(2, Math.max(1, Math.min(w / (w < 720 ? 480 : 1060), h / 700)))
    }

    ConcourseFloor {
        anchors.fill: parent
    }

    WindowScaled {
        id: scaled
        anchors.fill: parent
        scaleRule: function (w, h) { return root.scaleFor(w, h) }
        content: Component {
            Flickable {
                id: flick
                objectName: "concourseScroll"
                readonly property real logicalWidth: width
                readonly property bool wide: width >= 720
                readonly property real footnoteHeight: footnote.height
                contentWidth: width
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: CueScrollBar {}

                Column {
                    id: column
                    x: 20
                    width: flick.width - 40
                    // Tighter on a wide window, so that a laptop's window shows everything, also
                    // with the longer captions of some languages.
                    spacing: flick.wide ? 10 : 22

                    // 1. Header
                    Column {
                        width: parent.width
                        spacing: 10
                        Item {
                            width: parent.width
                            height: 90 + 18
                            Rectangle {
                                // The halo behind the title.
                                width: 300
                                height: 90
                                radius: 45
                                anchors.horizontalCenter: parent.horizontalCenter
                                y: 18
                                opacity: 0.9
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: "transparent" }
                                    GradientStop { position: 0.5; color: Qt.rgba(1, 0.89, 0.48, 0.30) }
                                    GradientStop { position: 1; color: "transparent" }
                                }
                            }
                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                y: 18 + (90 - height) / 2
                                spacing: 14
                                Item {
                                    width: 54
                                    height: 54
                                    anchors.verticalCenter: parent.verticalCenter
                                    CandyShape {
                                        anchors.fill: parent
                                        ellipse: true
                                        stops: UiKit.goldGradient
                                    }
                                    CandyShape {
                                        anchors.fill: parent
                                        ellipse: true
                                        ring: 2
                                        color: Qt.rgba(1, 1, 1, 0.8)
                                    }
                                    Text {
                                        anchors.centerIn: parent
                                        text: "\u2605"
                                        color: UiKit.palette.plum
                                        font.family: UiKit.rounded
                                        font.weight: Font.Black
                                        font.pixelSize: 32
                                    }
                                }
                                GoldText {
                                    objectName: "productName"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Parlorix"
                                    size: 38
                                }
                            }
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: UiKit.tr("Pick a door. Every room plays differently.")
                            wrapMode: Text.WordWrap
                            color: Qt.rgba(1, 1, 1, 0.85)
                            font.family: UiKit.rounded
                            font.weight: Font.DemiBold
                            font.pixelSize: 15
                        }
                        // The card's own 4 points on top, where it stands under the line.
                        Item { width: 1; height: 4; visible: !cardAndDealers.beside }
                        // The player's card over the pills, and today's dealers: side by side on a
                        // wide window, so that the doors and the menu row keep the window's height.
                        Grid {
                            id: cardAndDealers
                            readonly property bool beside: flick.wide
                                && 400 + 24 + dealers.implicitWidth <= column.width
                            anchors.horizontalCenter: parent.horizontalCenter
                            columns: beside ? 2 : 1
                            columnSpacing: 24
                            rowSpacing: 22
                            horizontalItemAlignment: Grid.AlignHCenter
                            verticalItemAlignment: Grid.AlignVCenter
                            Column {
                                id: cardColumn
                                width: cardAndDealers.beside
                                       ? Math.min(560, column.width - 24 - dealers.implicitWidth)
                                       : Math.min(560, flick.width - 40)
                                spacing: 10
                                ProfileCard {
                                    width: parent.width
                                    onClicked: AppModel.openSheet("rewards")
                                }
                                Row {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    spacing: 8
                                    Repeater {
                                        model: {
                                            const pills = [UiKit.tr("Offline"), UiKit.tr("No ads"), UiKit.tr("Play money")]
                                            if (AppModel.recordPill.length > 0) pills.push(AppModel.recordPill)
                                            return pills
                                        }
                                        delegate: Pill { text: modelData }
                                    }
                                }
                            }
                            // 2. Dealers on duty
                            DealersOnDuty {
                                id: dealers
                                d: 58
                            }
                        }
                    }

                    // 3. The doors: three abreast where they stay wide enough for their captions,
                    // so a laptop's window shows them and the menu row without scrolling; two rows
                    // (the solitaire door under the poker door) on a window of middle width; one
                    // column on a narrow one.
                    Loader {
                        width: parent.width
                        sourceComponent: flick.width >= 1000 ? doorsAbreast : flick.wide ? doorsInTwoRows : narrowDoors
                    }
                    Component {
                        id: doorsAbreast
                        Row {
                            readonly property real doorWidth: (Math.min(1000, flick.width - 48) - 2 * 48) / 3 * 0.9
                            width: column.width
                            spacing: 48
                            leftPadding: (width - 3 * doorWidth - 2 * spacing) / 2
                            ShopButton { pixelScale: scaled.factor; room: "pokerRoom"; width: doorWidth; tilt: 9 }
                            ShopButton { pixelScale: scaled.factor; room: "twentyOne"; width: doorWidth; tilt: -9; extra: AppModel.starsText }
                            ShopButton { pixelScale: scaled.factor; room: "solitaire"; width: doorWidth; tilt: 9 }
                        }
                    }
                    Component {
                        id: doorsInTwoRows
                        Column {
                            readonly property real doorWidth: (Math.min(1000, flick.width - 48) - 64) * 0.5 * 0.94
                            width: column.width
                            spacing: 38
                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 64
                                ShopButton { pixelScale: scaled.factor; room: "pokerRoom"; width: doorWidth; tilt: 9 }
                                ShopButton { pixelScale: scaled.factor; room: "twentyOne"; width: doorWidth; tilt: -9; extra: AppModel.starsText }
                            }
                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 64
                                ShopButton { pixelScale: scaled.factor; room: "solitaire"; width: doorWidth; tilt: 9 }
                                Item { width: doorWidth; height: 1 }
                            }
                        }
                    }
                    Component {
                        id: narrowDoors
                        Column {
                            readonly property real doorWidth: Math.min(430, flick.width - 40) * 0.92
                            spacing: 32
                            width: column.width
                            ShopButton { pixelScale: scaled.factor; anchors.horizontalCenter: parent.horizontalCenter; room: "pokerRoom"; width: doorWidth; tilt: 6 }
                            ShopButton { pixelScale: scaled.factor; anchors.horizontalCenter: parent.horizontalCenter; room: "twentyOne"; width: doorWidth; tilt: -6; extra: AppModel.starsText }
                            ShopButton { pixelScale: scaled.factor; anchors.horizontalCenter: parent.horizontalCenter; room: "solitaire"; width: doorWidth; tilt: 6 }
                        }
                    }

                    // 4. Menu buttons
                    RowLayout {
                        width: Math.min(560, parent.width)
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 10
                        Repeater {
                            model: [
                                {sheet: "style", icon: "paintpalette.fill", title: QT_TR_NOOP("Style")},
                                {sheet: "stats", icon: "chart.bar.fill", title: QT_TR_NOOP("Stats")},
                                {sheet: "help", icon: "book.fill", title: QT_TR_NOOP("Help")},
                                {sheet: "settings", icon: "gearshape.fill", title: QT_TR_NOOP("Settings")},
                                {sheet: "friends", icon: "person.2.fill", title: QT_TR_NOOP("Friends")}
                            ]
                            delegate: PressButton {
                                objectName: "menu_" + modelData.sheet
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                implicitHeight: 64
                                accessibleName: UiKit.tr(modelData.title)
                                onClicked: AppModel.openSheet(modelData.sheet)
                                CandyPanel {
                                    width: parent.width
                                    height: 64
                                    radius: 14
                                    tint: Qt.rgba(1, 1, 1, 0.1)
                                    Column {
                                        anchors.centerIn: parent
                                        spacing: 6
                                        Symbol {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            name: modelData.icon
                                            size: 17
                                            color: UiKit.palette.gold
                                        }
                                        Text {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: UiKit.tr(modelData.title)
                                            color: "white"
                                            font.family: UiKit.rounded
                                            font.weight: Font.Bold
                                            font.pixelSize: 12
                                        }
                                    }
                                }
                            }
                        }
                    }

                    // 5. Footnote
                    Text {
                        id: footnote
                        objectName: "concourseFootnote"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: UiKit.tr("Play money only. No real-money gambling.")
                        wrapMode: Text.WordWrap
                        color: Qt.rgba(1, 1, 1, 0.4)
                        font.pixelSize: 11
                        bottomPadding: 24
                    }
                }
            }
        }
    }

    ScrollCue {
        flickable: scaled.contentItem
        // The footnote that ends the page comes into view on its own: the cue (at the bottom
        // centre, where the footnote stands) goes before it, never over it.
        quietEnd: scaled.contentItem ? scaled.contentItem.footnoteHeight + 12 : 8
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
    }
}
