import QtQuick
import QtQuick.Controls
import Parlorix.Ui
import Parlorix.History

// The hand-history sheet: the kept hands (newest first, optionally only the starred ones) and
// the table's running log. A row opens its replay inside the sheet; a row's star stars it.
// Every presentation starts on the Hands tab, with the filter off and no replay open.
FocusScope {
    id: root
    objectName: "historySheet"
    // The log of the table on show, oldest first.
    property var lines: []
    property HistoryModel history: HistoryModel {}
    signal done()

    implicitWidth: 480
    implicitHeight: 560
    focus: true

    property int tab: 0
    property string openHand: ""

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }

    CandySheetChrome {
        id: chrome
        anchors.fill: parent
        visible: root.openHand === ""
        title: UiKit.tr("Hand History")
        focus: visible
        onDone: root.done()

        Column {
            id: column
            anchors.fill: parent

            Item {
                id: tabs
                x: 16
                width: parent.width - 32
                height: tabRow.height + 20
                Accessible.name: UiKit.tr("View")
                Row {
                    id: tabRow
                    y: 10
                    spacing: 8
                    PrimaryButton {
                        objectName: "handsTab"
                        kind: root.tab === 0 ? "gold" : "quiet"
                        text: UiKit.tr("Hands")
                        fontSize: 14
                        minimumLabelWidth: 70
                        onClicked: root.tab = 0
                    }
                    PrimaryButton {
                        objectName: "logTab"
                        kind: root.tab === 1 ? "gold" : "quiet"
                        text: UiKit.tr("Log")
                        fontSize: 14
                        minimumLabelWidth: 70
                        onClicked: root.tab = 1
                    }
                }
                PrimaryButton {
                    objectName: "starFilter"
                    anchors.right: parent.right
                    anchors.verticalCenter: tabRow.verticalCenter
                    visible: root.tab === 0
                    kind: root.history.starredOnly ? "gold" : "quiet"
                    icon: root.history.starredOnly ? "star.fill" : "star"
                    fontSize: 14
                    Accessible.name: UiKit.tr("Show starred hands only")
                    onClicked: root.history.starredOnly = !root.history.starredOnly
                }
            }

            Item {
                width: parent.width
                height: parent.height - tabs.height

                // The Hands tab.
                ListView {
                    id: hands
                    objectName: "handList"
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    bottomMargin: 20
                    visible: root.tab === 0
                    clip: true
                    spacing: 8
                    model: root.history.rows
                    ScrollBar.vertical: ScrollBar {}
                    delegate: HandRow {
                        required property var modelData
                        width: hands.width
                        row: modelData
                        onOpened: root.openHand = modelData.id
                        onStarred: root.history.toggleFavorite(modelData.id)
                    }
                }
                Column {
                    objectName: "emptyNotice"
                    visible: root.tab === 0 && hands.count === 0
                    x: 30
                    y: 60
                    width: parent.width - 60
                    spacing: 8
                    Symbol {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: root.history.starredOnly ? "star" : "suit.spade.fill"
                        size: 30
                        color: UiKit.palette.gold
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        color: Qt.rgba(1, 1, 1, 0.7)
                        font.family: UiKit.rounded
                        font.pixelSize: 15
                        text: root.history.starredOnly
                              ? UiKit.tr("No starred hands yet. Open a hand and tap the star.")
                              : UiKit.tr("The hands you play are kept here. Tap one to replay it.")
                    }
                }

                // The Log tab.
                ListView {
                    id: log
                    objectName: "logList"
                    anchors.fill: parent
                    anchors.margins: 16
                    visible: root.tab === 1
                    clip: true
                    spacing: 6
                    model: root.lines
                    ScrollBar.vertical: ScrollBar {}
                    // The log grows while the sheet is open: it follows the newest line unless
                    // the player has scrolled back to read.
                    property bool following: true
                    onMovementEnded: following = atYEnd
                    onCountChanged: if (following) Qt.callLater(positionViewAtEnd)
                    onVisibleChanged: if (visible && following) Qt.callLater(positionViewAtEnd)
                    delegate: Text {
                        required property string modelData
                        width: log.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        font.family: "DejaVu Sans Mono"
                        font.pixelSize: 14
                        color: root.history.isHeadline(modelData) ? UiKit.palette.gold : "white"
                        text: modelData
                    }
                }
                Text {
                    objectName: "emptyLogNotice"
                    visible: root.tab === 1 && log.count === 0
                    x: 30
                    y: 60
                    width: parent.width - 60
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.family: UiKit.rounded
                    font.pixelSize: 15
                    text: UiKit.tr("Nothing has happened at a table yet. The log of the table you play shows here.")
                }
            }
        }
    }

    Loader {
        id: replay
        anchors.fill: parent
        active: root.openHand !== ""
        sourceComponent: ReplayView {
            recordId: root.openHand
            onBack: root.openHand = ""
        }
    }
}
