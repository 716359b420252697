import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The table's first row: leave, the game capsule (title and summary line; opens the
// tournament sheet), the reactions toggle while the viewer has a seat, help and history.
Item {
    id: root
    property var view: ({})
    property bool showEmotes: false
    property bool canHelp: true
    signal leave()
    signal info()
    signal emotes()
    signal help()
    signal history()

    readonly property real hiddenOpacity: root.view.clean ? 0 : 1
    implicitHeight: row.implicitHeight + 16

    RowLayout {
        id: row
        x: 14
        y: 8
        width: root.width - 28
        spacing: 10

        TableIconButton {
            objectName: "backButton"
            icon: "chevron.left"
            accessibleName: UiKit.tr("Menu")
            opacity: root.hiddenOpacity
            enabled: opacity > 0
            onClicked: root.leave()
        }
        Item { Layout.fillWidth: true }
        Item {
            id: capsule
            objectName: "gameInfoCapsule"
            Layout.maximumWidth: Math.max(80, row.width - 4 * 46 - 20)
            implicitWidth: Math.min(Layout.maximumWidth, Math.max(titleRow.implicitWidth, summary.implicitWidth) + 32)
            implicitHeight: titleRow.implicitHeight + summary.implicitHeight + 10
            Accessible.role: Accessible.Button
            Accessible.name: UiKit.tr("Game info: prizes, blinds and chip counts")
            CandyPanel {
                anchors.fill: parent
                tint: Qt.rgba(1, 0.89, 0.48, 0.22)
                radius: 20
            }
            Column {
                anchors.centerIn: parent
                width: capsule.width - 32
                Row {
                    id: titleRow
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4
                    Text {
                        objectName: "tableTitle"
                        text: root.view.title || ""
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: UiKit.rounded
                        font.weight: Font.Bold
                        font.pixelSize: 14
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        width: Math.min(implicitWidth, capsule.width - 32 - 14)
                        elide: Text.ElideRight
                    }
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "info.circle"
                        size: 10
                        bold: true
                        color: Qt.rgba(1, 0.89, 0.48, 0.8)
                    }
                }
                Text {
                    id: summary
                    objectName: "summaryLine"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, capsule.width - 32)
                    text: root.view.summary || ""
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.65)
                    font.family: UiKit.rounded
                    font.weight: Font.Medium
                    font.pixelSize: 11
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 7
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.info()
            }
        }
        Item { Layout.fillWidth: true }
        TableIconButton {
            objectName: "reactionsButton"
            visible: root.view.hasSeat === true
            icon: root.showEmotes ? "xmark" : "face.smiling"
            active: root.showEmotes
            accessibleName: UiKit.tr("Reactions")
            onClicked: root.emotes()
        }
        TableIconButton {
            objectName: "helpButton"
            visible: root.canHelp
            icon: "questionmark"
            iconSize: 14
            accessibleName: UiKit.tr("How to play")
            opacity: root.hiddenOpacity
            enabled: opacity > 0
            onClicked: root.help()
        }
        TableIconButton {
            objectName: "historyButton"
            icon: "list.bullet"
            iconSize: 14
            accessibleName: UiKit.tr("Hand history")
            opacity: root.hiddenOpacity
            enabled: opacity > 0
            onClicked: root.history()
        }
    }
}
