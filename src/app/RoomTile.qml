import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.Profile

// A tile of a room: a badge, a title over a line, and a play mark (or a chevron for the set-up
// card), on a candy panel. The whole tile is one button.
PressButton {
    id: root
    property color accent: UiKit.palette.mint
    // "accent": the symbol on the room's colour; "game": the game's symbol in gold.
    property string badge: "accent"
    property string icon: "play.fill"
    property string title
    property string line
    property string pill
    property bool chevron: false
    property color tint: Qt.rgba(accent.r, accent.g, accent.b, 0.5)
    property bool singleLine: false

    implicitHeight: Math.max(84, row.implicitHeight + 28)
    implicitWidth: 280
    accessibleName: title

    CandyPanel {
        width: root.width
        height: root.height
        radius: 16
        tint: root.tint

        RowLayout {
            id: row
            x: 14
            width: parent.width - 28
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14
            Item {
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                CandyShape {
                    anchors.fill: parent
                    ellipse: true
                    visible: root.badge === "accent"
                    color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.16)
                    strokeColor: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.7)
                    strokeWidth: 1.2
                }
                CandyShape {
                    anchors.fill: parent
                    ellipse: true
                    visible: root.badge === "game"
                    stops: [Qt.rgba(1, 0.96, 0.75, 0.25), Qt.rgba(1, 0.72, 0.64, 0.15)]
                    strokeColor: Qt.rgba(1, 0.89, 0.48, 0.6)
                    strokeWidth: 1.2
                }
                Symbol {
                    anchors.centerIn: parent
                    name: root.icon
                    size: 20
                    color: root.badge === "game" ? UiKit.palette.gold : root.accent
                    stops: root.badge === "game" ? UiKit.goldGradient : []
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                RowLayout {
                    spacing: 8
                    Layout.fillWidth: true
                    Text {
                        objectName: "tileTitle"
                        Layout.fillWidth: root.pill.length === 0
                        text: root.title
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: UiKit.rounded
                        font.weight: Font.Black
                        font.pixelSize: 16
                        // A long title takes a second line at its own size rather than shrinking
                        // beside its neighbours' titles.
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Pill {
                        objectName: "tilePill"
                        visible: root.pill.length > 0
                        text: root.pill
                    }
                    Item { Layout.fillWidth: root.pill.length > 0 }
                }
                Text {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.line
                    textFormat: Text.PlainText
                    wrapMode: root.singleLine ? Text.NoWrap : Text.WordWrap
                    elide: root.singleLine ? Text.ElideRight : Text.ElideNone
                    color: Qt.rgba(1, 1, 1, 0.65)
                    font.weight: Font.Medium
                    font.pixelSize: 12
                }
            }
            Item {
                Layout.preferredWidth: root.chevron ? 26 : 30
                Layout.preferredHeight: root.chevron ? 26 : 30
                CandyShape {
                    anchors.fill: parent
                    ellipse: true
                    visible: !root.chevron
                    stops: UiKit.goldGradient
                }
                Symbol {
                    anchors.centerIn: parent
                    name: root.chevron ? "chevron.right.circle.fill" : "play.fill"
                    size: root.chevron ? 22 : 13
                    color: root.chevron ? root.accent : Qt.rgba(0.22, 0.14, 0.02, 1)
                }
            }
        }
    }
}
