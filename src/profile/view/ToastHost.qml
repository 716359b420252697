import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile

// The progress toasts, one at a time at the top under the top bars, each for 3.4 s; the rest
// wait their turn. Clicks pass through to the screen below. A toast rests at the top centre
// unless a seat, a dealer or a speech bubble is there (a table's top seat, the dealer at its
// head and the word she says): then it stands beside them on the same line, or below them, as
// far down as the first place where it covers none of them. Once it rests it stays there while
// that place is clear: a bubble that goes does not send it sliding across the table.
Item {
    id: root
    readonly property var toast: ProgressModel.toast
    readonly property string toastId: toast.id !== undefined ? toast.id : ""
    property var shown: ({})
    // The toast hangs below the screens' top bars (a table's title and summary, a game's
    // buttons), which it would otherwise cover.
    property real topClearance: 70
    // Where the card rests while it shows (this item's coordinates).
    property point rest: Qt.point((width - card.width) / 2, topClearance)
    // Whether the toast showing has been given its place yet.
    property bool placed: false

    function place() {
        const origin = root.mapToItem(null, 0, 0);
        const resting = placed ? Qt.rect(origin.x + rest.x, origin.y + rest.y, card.width, card.height)
                               : Qt.rect(0, 0, 0, 0);
        const r = UiKit.toastPlace(card.width, card.height,
                                   Qt.rect(origin.x + 16, origin.y + topClearance, width - 32,
                                           Math.max(card.height, height - topClearance - 16)),
                                   resting);
        rest = Qt.point(r.x - origin.x, r.y - origin.y);
        placed = true;
        if (!enter.running && card.opacity > 0) card.y = rest.y;
    }

    onToastIdChanged: {
        if (toastId.length > 0) {
            shown = toast
            placed = false
            place()
            card.y = -card.height - 20
            card.opacity = 0
            enter.restart()
            timer.restart()
        } else {
            leave.restart()
        }
    }
    // A window resized under a toast finds it a new place, and so do seats that move under it.
    onWidthChanged: if (toastId.length > 0) Qt.callLater(place)
    onHeightChanged: if (toastId.length > 0) Qt.callLater(place)
    Connections {
        target: UiKit
        function onKeepClearMoved() { if (root.toastId.length > 0) root.place() }
    }

    // Where the card rests while it shows, for the screens' own notices to keep clear of it.
    Binding {
        target: UiKit
        property: "toastRect"
        value: root.toastId.length > 0 ? root.mapToItem(null, root.rest.x, root.rest.y, card.width, card.height)
                                        : Qt.rect(0, 0, 0, 0)
    }

    Timer {
        id: timer
        objectName: "toastTimer"
        interval: 3400
        onTriggered: ProgressModel.removeToast(root.toastId)
    }
    Component.onCompleted: if (toastId.length > 0) toastIdChanged()
    Component.onDestruction: if (timer.running) ProgressModel.removeToast(root.toastId)

    ParallelAnimation {
        id: enter
        SpringAnimation { target: card; property: "y"; to: root.rest.y; spring: 4; damping: 0.4 }
        NumberAnimation { target: card; property: "opacity"; to: 1; duration: 250 }
        // The spring heads for the place found when the toast came; seats that moved meanwhile
        // (a table opening under it) may have found it another.
        onFinished: card.y = root.rest.y
    }
    ParallelAnimation {
        id: leave
        NumberAnimation { target: card; property: "y"; to: -card.height - 20; duration: 250; easing.type: Easing.InQuad }
        NumberAnimation { target: card; property: "opacity"; to: 0; duration: 250 }
    }

    Item {
        id: card
        objectName: "toastCard"
        visible: opacity > 0
        opacity: 0
        width: Math.min(420, root.width - 32)
        height: content.implicitHeight + 20
        x: root.rest.x
        y: -height - 20
        Behavior on x { enabled: card.opacity > 0; NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

        Shadow {
            target: face
            cornerRadius: 16
            color: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.25)
            blur: 12
            dy: 4
        }
        CandyShape {
            id: face
            anchors.fill: parent
            radius: 16
            color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.55)
            strokeColor: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.7)
            strokeWidth: 1.2
        }
        RowLayout {
            id: content
            x: 14
            y: 10
            width: card.width - 28
            spacing: 12
            Symbol {
                Layout.preferredWidth: 30
                name: root.shown.icon !== undefined ? root.shown.icon : ""
                size: 22
                stops: UiKit.goldGradient
                color: UiKit.palette.gold
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    objectName: "toastTitle"
                    Layout.fillWidth: true
                    text: root.shown.title !== undefined ? root.shown.title : ""
                    textFormat: Text.PlainText
                    color: "white"
                    font.family: UiKit.rounded
                    font.weight: Font.Black
                    font.pixelSize: 14
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 11
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: root.shown.subtitle !== undefined ? root.shown.subtitle : ""
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
