import QtQuick
import Parlorix.Ui

// The dealer's portrait at the head of a table: w wide and 0.96·w high, with the dealer's
// name on a tag. The face follows the mood (0 calm, 1 surprised, 2 happy); a calm dealer
// blinks, and every dealer on screen bobs gently, in step with the shared clock.
Item {
    id: root
    property real portraitWidth: 120
    property int mood: 0
    // {id, name} or null for the dealer of the choice setting.
    property var dealer: null
    property string choice: UiSettings.dealerWho

    readonly property real w: portraitWidth
    readonly property var shown: dealer ? dealer : UiKit.dealerFor(choice)
    property real t: UiKit.now2001()

    width: w
    height: 0.96 * w
    Accessible.role: Accessible.Graphic
    Accessible.name: UiKit.trf("The dealer, %@", [shown.name])

    Timer {
        interval: 1000 / 12
        running: root.visible
        repeat: true
        onTriggered: root.t = UiKit.now2001()
    }

    Item {
        id: bobbing
        width: root.w
        height: root.height
        y: UiKit.dealerBob(root.t) * root.w

        ArtImage {
            objectName: "portrait"
            x: -0.08 * root.w
            width: 1.16 * root.w
            height: 1.16 * root.w
            crop: false
            source: UiKit.portraitSource(root.shown.id, UiKit.dealerFace(root.mood, root.t))
            // The bust fades out from 82 % of a 1.12·w box and is gone at its bottom.
            fadeFrom: 0.82 * 1.12 / 1.16
            fadeTo: 1.12 / 1.16
        }

        Item {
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
