import QtQuick
import QtQuick.Window
import Parlorix.Ui

// The dealer's portrait at the head of a table: w wide and 0.96·w high, with the dealer's
// name on a tag. The face follows the mood (0 calm, 1 surprised, 2 happy); a calm dealer
// blinks, and every dealer on screen bobs gently, in step with the shared clock.
//
// The timeline ticks 12 times a second, but a tick changes the picture only when the bob has
// moved by a whole device pixel or the face changes: with Qt Quick's OpenGL renderer every
// change redraws the whole window, and the bob swings by about a pixel, so a calm dealer costs
// a redraw or two a second instead of twelve, each one a move that shows. The timeline stops
// while the portrait is hidden, the window is not on screen or the owner holds it still.
Item {
    id: root
    property real portraitWidth: 120
    property int mood: 0
    // {id, name} or null for the dealer of the choice setting.
    property var dealer: null
    property string choice: UiSettings.dealerWho
    // Holds the portrait as it stands (a paused table): nothing ticks.
    property bool still: false

    readonly property real w: portraitWidth
    readonly property var shown: dealer ? dealer : UiKit.dealerFor(choice)
    // The shared clock (seconds since 2001), the bob's offset in whole device pixels, and the
    // face shown. A tick that changes neither redraws nothing.
    property real t: UiKit.now2001()
    readonly property real bobStep: 1 / Math.max(1, Screen.devicePixelRatio)
    readonly property real bobY: Math.round(UiKit.dealerBob(t) * w / bobStep) * bobStep
    readonly property string face: UiKit.dealerFace(mood, t)
    readonly property bool onScreen: visible && Window.visibility !== Window.Hidden
                                     && Window.visibility !== Window.Minimized

    width: w
    height: 0.96 * w
    // Notices (a progress toast, a table's banner) stand clear of the dealer's face and name.
    Component.onCompleted: {
        UiKit.keepClear(root)
        UiKit.keepClear(nameTag)
    }
    Accessible.role: Accessible.Graphic
    Accessible.name: UiKit.trf("The dealer, %@", [shown.name])

    Timer {
        interval: 1000 / 12
        running: root.onScreen && !root.still
        repeat: true
        onTriggered: root.t = UiKit.now2001()
    }

    Item {
        id: bobbing
        width: root.w
        height: root.height
        y: root.bobY

        ArtImage {
            objectName: "portrait"
            x: -0.08 * root.w
            width: 1.16 * root.w
            height: 1.16 * root.w
            crop: false
            source: UiKit.portraitSource(root.shown.id, root.face)
            // The bust fades out from 82 % of a 1.12·w box and is gone at its bottom.
            fadeFrom: 0.82 * 1.12 / 1.16
            fadeTo: 1.12 / 1.16
        }

        Item {
            id: nameTag
            objectName: "nameTag"
            x: 0.8 * root.w
            y: 0.3 * root.w
            width: nameText.implicitWidth + 2 * Math.max(6, 0.045 * root.w)
            height: nameText.implicitHeight + 2 * Math.max(2, 0.015 * root.w)
            CandyShape {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.55)
                strokeColor: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.45)
                strokeWidth: 0.8
            }
            Text {
                id: nameText
                anchors.centerIn: parent
                text: root.shown.name
                textFormat: Text.PlainText
                color: UiKit.palette.cream
                font.family: UiKit.rounded
                font.weight: Font.Bold
                font.pixelSize: Math.max(10, 0.085 * root.w)
            }
        }
    }
}
