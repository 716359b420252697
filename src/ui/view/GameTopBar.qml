import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The strip at the top of a casual game: a back button, the title pill, a help button.
Item {
    id: root
    property string title
    property string subtitle
    signal leave()
    signal help()

    implicitHeight: row.implicitHeight + 16
    implicitWidth: row.implicitWidth + 28

    component RoundButton: Item {
        id: button
        property string icon
        property real iconSize: 15
        property string accessibleName
        signal clicked()
        implicitWidth: 36
        implicitHeight: 36
        Accessible.role: Accessible.Button
        Accessible.name: accessibleName
        Accessible.onPressAction: clicked()
        Shadow {
            target: disc
            ellipse: true
            color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.25)
            blur: 4
            dy: 2
        }
        CandyShape {
            id: disc
            anchors.fill: parent
            ellipse: true
            color: Qt.rgba(1, 1, 1, 0.22)
            strokeColor: Qt.rgba(1, 1, 1, 0.5)
            strokeWidth: 1.2
        }
        Symbol {
            anchors.centerIn: parent
            name: button.icon
            size: button.iconSize
            bold: true
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: button.clicked()
        }
    }

    RowLayout {
        id: row
        x: 14
        y: 8
        width: root.width - 28
        spacing: 10
        RoundButton {
            objectName: "backButton"
            icon: "chevron.left"
            iconSize: 15
            accessibleName: UiKit.tr("Menu")
            onClicked: root.leave()
        }
        Item { Layout.fillWidth: true }
        CandyPanel {
            objectName: "titlePill"
            tint: UiKit.palette.lavender
            radius: 22
            Layout.maximumWidth: row.width - 2 * 36 - 4 * 10
            implicitWidth: Math.max(titleText.implicitWidth, subtitleText.implicitWidth) + 32
            implicitHeight: titleText.implicitHeight + subtitleText.implicitHeight + 10
            Layout.preferredWidth: implicitWidth
            Column {
                x: 16
                y: 5
                width: parent.width - 32
                Text {
                    id: titleText
                    objectName: "titleText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.title
                    textFormat: Text.PlainText
                    color: "white"
                    font.family: UiKit.rounded
                    font.weight: Font.Bold
                    font.pixelSize: 14
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 14 * 0.8
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                NumberText {
                    id: subtitleText
                    objectName: "subtitleText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.subtitle
                    pixelSize: 11
                    weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.65)
                    maxWidth: Math.max(20, row.width - 2 * 36 - 4 * 10 - 32)
                    minimumScale: 0.7
                }
            }
        }
        Item { Layout.fillWidth: true }
        RoundButton {
            objectName: "helpButton"
            icon: "questionmark"
            iconSize: 14
            accessibleName: UiKit.tr("How to play")
            onClicked: root.help()
        }
    }
}
