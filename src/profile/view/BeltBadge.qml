import QtQuick
import Parlorix.Ui
import Parlorix.Profile

// A level on the colours of a belt: a lavender disc, the belt's ring (a second gold ring for
// black), "LV" over the number.
Item {
    id: root
    property int belt: 0
    property int level: 1
    property real size: 58
    readonly property color beltColor: ProgressModel.beltColor(belt)

    width: size
    height: size
    Accessible.role: Accessible.StaticText
    Accessible.name: UiKit.trf("Level %lld, %@ belt", [level, ProgressModel.beltTitle(belt)])

    Shadow {
        target: disc
        ellipse: true
        color: Qt.rgba(root.beltColor.r, root.beltColor.g, root.beltColor.b, 0.35)
        blur: 0.12 * root.size
    }
    CandyShape {
        id: disc
        anchors.fill: parent
        ellipse: true
        stops: [UiKit.palette.lavender, UiKit.palette.indigo]
    }
    CandyShape {
        anchors.fill: parent
        ellipse: true
        ring: 0.085 * root.size
        stops: [root.beltColor, Qt.rgba(root.beltColor.r, root.beltColor.g, root.beltColor.b, 0.55)]
    }
    CandyShape {
        visible: root.belt === 7
        anchors.fill: parent
        anchors.margins: 0.1 * root.size
        ellipse: true
        ring: 1
        color: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.8)
    }
    Column {
        anchors.centerIn: parent
        spacing: -0.04 * root.size
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: UiKit.tr("LV")
            color: Qt.rgba(1, 1, 1, 0.6)
            font.family: UiKit.rounded
            font.weight: Font.Black
            font.pixelSize: 0.16 * root.size
        }
        Text {
            objectName: "badgeLevel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: String(root.level)
            color: "white"
            font.family: UiKit.rounded
            font.weight: Font.Black
            font.pixelSize: 0.38 * root.size
        }
    }
}
