import QtQuick
import Parlorix.Ui

// One table banner ("BLINDS UP", a milestone): a symbol in gold, the title and the line under
// it on a plum capsule with a gold edge. The texts arrive in the player's language already.
Item {
    id: root
    // {icon, title, subtitle}
    property var banner: ({})

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 18

    Shadow {
        target: capsule
        color: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.3)
        blur: 10
        dy: 3
        cornerRadius: capsule.height / 2
    }
    CandyShape {
        id: capsule
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(0.227, 0.129, 0.329, 0.78)
    }
    CandyShape {
        anchors.fill: parent
        radius: height / 2
        ring: 1.2
        color: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.7)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.banner.icon || ""
            size: 20
            bold: true
            stops: UiKit.goldGradient
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                objectName: "bannerTitle"
                text: root.banner.title || ""
                textFormat: Text.PlainText
                color: UiKit.palette.cream
                font.family: UiKit.rounded
                font.weight: Font.Black
                font.pixelSize: 14
                font.letterSpacing: 1
            }
            Text {
                text: root.banner.subtitle || ""
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.8)
                font.weight: Font.Medium
                font.pixelSize: 12
            }
        }
    }
}
