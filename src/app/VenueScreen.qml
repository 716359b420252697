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

    // 480 logical points below 720, 1060 above, never below 1 nor above 2.
    function scaleFor(w) {
        return Math.min(2, Math.max(1, w / (w < 720 ? 480 : 1060)))
    }

    ConcourseFloor {
        anchors.fill: parent
    }

    WindowScaled {
        id: scaled
        anchors.fill: parent
        scaleRule: function (w, h) { return root.scaleFor(w) }
        content: Component {
            Flickable {
                id: flick
                objectName: "concourseScroll"
                readonly property real logicalWidth: width
                readonly property bool wide: width >= 720
                contentWidth: width
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                Column {
                    id: column
                    x: 20
                    width: flick.width - 40
                    // Tighter on a wide window, so the usual window shows everything.
                    spacing: flick.wide ? 14 : 22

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
                        Item { width: 1; height: 4 }
                        ProfileCard {
                            width: Math.min(560, flick.width - 40)
                            anchors.horizontalCenter: parent.horizontalCenter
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
                        anchors.horizontalCenter: parent.horizontalCenter
                        d: 58
                    }

                    // 3. The doors
                    Loader {
                        width: parent.width
                        sourceComponent: flick.wide ? wideDoors : narrowDoors
                    }
                    Component {
                        id: wideDoors
                        // The three doors side by side, so a window of the usual height shows
                        // them and the menu buttons without scrolling.
                        Row {
                            readonly property real doorWidth: (Math.min(1000, flick.width - 48) - 2 * 48) / 3 * 0.9
                            width: column.width
                            spacing: 48
                            leftPadding: (width - 3 * doorWidth - 2 * spacing) / 2
                            ShopButton { room: "pokerRoom"; width: doorWidth; tilt: 9 }
                            ShopButton { room: "twentyOne"; width: doorWidth; tilt: -9; extra: AppModel.starsText }
                            ShopButton { room: "solitaire"; width: doorWidth; tilt: 9 }
                        }
                    }
                    Component {
                        id: narrowDoors
                        Column {
                            readonly property real doorWidth: Math.min(430, flick.width - 40) * 0.92
                            spacing: 32
                            width: column.width
                            ShopButton { anchors.horizontalCenter: parent.horizontalCenter; room: "pokerRoom"; width: doorWidth; tilt: 6 }
                            ShopButton { anchors.horizontalCenter: parent.horizontalCenter; room: "twentyOne"; width: doorWidth; tilt: -6; extra: AppModel.starsText }
                            ShopButton { anchors.horizontalCenter: parent.horizontalCenter; room: "solitaire"; width: doorWidth; tilt: 6 }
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
}
