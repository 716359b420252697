import QtQuick
import QtQuick.Layouts
import Parlorix.Ui
import Parlorix.StayFold

// What stands under the table: the coach while the player's hand runs, the hand's result
// between hands, the final standings at game over, or the line of a player who folded.
// panel: the state's panel face.
Item {
    id: root
    property var panel: ({kind: "none"})
    readonly property string kind: panel.kind === undefined ? "none" : panel.kind
    readonly property real panelWidth: Math.min(520, width)
    // The height of the picture over the final standings: the screen gives it what room the
    // table leaves, 0 for none.
    property real artHeight: 110
    readonly property bool hasArt: panel.banner !== undefined && panel.banner.length > 0
    // The game-over panel's height besides its picture, and the room the picture takes besides
    // its own height, so the screen can size the picture without waiting for the layout.
    readonly property real gameOverRest: (outLine.visible ? outLine.implicitHeight + over.spacing : 0)
                                         + standingsRows.implicitHeight + 28
    readonly property real artMargins: standings.spacing + art.Layout.bottomMargin

    function colourOf(name) {
        switch (name) {
        case "green": return UiKit.palette.green
        case "coral": return UiKit.palette.coral
        case "gold": return UiKit.palette.gold
        }
        return "white"
    }
    function at(c, x) { return Qt.rgba(c.r, c.g, c.b, x) }

    implicitHeight: kind === "coach" ? coach.implicitHeight
                  : kind === "result" ? result.implicitHeight
                  : kind === "gameOver" ? over.implicitHeight
                  : kind === "folded" ? folded.implicitHeight : 0

    // Coach.
    CandyPanel {
        id: coach
        objectName: "coachPanel"
        visible: root.kind === "coach"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.panelWidth
        radius: 16
        padding: 12
        tint: root.at(root.colourOf(root.panel.color), 0.4)
        implicitHeight: coachColumn.implicitHeight + 24
        ColumnLayout {
            id: coachColumn
            width: parent.width
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Symbol { name: "lightbulb.fill"; size: 15; color: UiKit.palette.cream }
                Text {
                    objectName: "coachHand"
                    Layout.fillWidth: true
                    text: root.panel.handName === undefined ? "" : root.panel.handName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.family: UiKit.rounded
                    font.weight: Font.Black
                    font.pixelSize: 15
                }
                NumberText {
                    objectName: "coachPercent"
                    text: root.panel.percent === undefined ? "" : root.panel.percent
                    pixelSize: 15
                    weight: Font.Black
                    color: root.colourOf(root.panel.color)
                }
            }
            Item {
                objectName: "equityBar"
                Layout.fillWidth: true
                implicitHeight: 8
                CandyShape {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.12)
                }
                CandyShape {
                    objectName: "equityFill"
                    height: parent.height
                    width: Math.max(6, parent.width * (root.panel.equity === undefined ? 0 : root.panel.equity))
                    radius: height / 2
                    color: root.colourOf(root.panel.color)
                }
            }
            Text {
                objectName: "coachAdvice"
                Layout.fillWidth: true
                text: root.panel.advice === undefined ? "" : root.panel.advice
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Qt.rgba(1, 1, 1, 0.9)
                font.family: UiKit.rounded
                font.weight: Font.DemiBold
                font.pixelSize: 13
            }
            Text {
                objectName: "coachCost"
                Layout.fillWidth: true
                text: root.panel.cost === undefined ? "" : root.panel.cost
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Qt.rgba(1, 1, 1, 0.7)
                font.family: UiKit.rounded
                font.weight: Font.Medium
                font.pixelSize: 12
            }
        }
    }

    // The hand's result.
    CandyPanel {
        id: result
        objectName: "resultPanel"
        visible: root.kind === "result"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.panelWidth
        radius: 16
        padding: 12
        tint: root.at(UiKit.palette.gold, 0.28)
        implicitHeight: resultColumn.implicitHeight + 24
        ColumnLayout {
            id: resultColumn
            width: parent.width
            spacing: 4
            NumberText {
                objectName: "resultPot"
                Layout.alignment: Qt.AlignHCenter
                text: root.panel.pot === undefined ? "" : root.panel.pot
                pixelSize: 13
                weight: Font.Black
                color: UiKit.palette.cream
            }
            Repeater {
                model: root.kind === "result" ? root.panel.rows : []
                delegate: ScoreRow {
                    required property var modelData
                    Layout.fillWidth: true
                    name: modelData.name
                    detail: modelData.detail
                    delta: modelData.delta
                    total: modelData.total
                    highlight: modelData.highlight
                }
            }
        }
    }

    // Game over.
    ColumnLayout {
        id: over
        objectName: "gameOverPanel"
        visible: root.kind === "gameOver"
        width: root.panelWidth
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        Text {
            id: outLine
            objectName: "outLine"
            Layout.alignment: Qt.AlignHCenter
            visible: text.length > 0
            text: root.panel.outLine === undefined ? "" : root.panel.outLine
            textFormat: Text.PlainText
            color: UiKit.palette.coral
            font.family: UiKit.rounded
            font.weight: Font.Black
            font.pixelSize: 17
        }
        CandyPanel {
            objectName: "standingsPanel"
            Layout.fillWidth: true
            radius: 16
            padding: 14
            tint: root.at(UiKit.palette.gold, 0.28)
            implicitHeight: standings.implicitHeight + 28
            ColumnLayout {
                id: standings
                width: parent.width
                spacing: 6
                StayFoldBannerArt {
                    id: art
                    objectName: "bannerArt"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: 4
                    visible: root.hasArt && root.artHeight > 0
                    winner: root.panel.banner === "BannerWinner"
                    Layout.preferredWidth: Math.min(parent.width, 300)
                    Layout.preferredHeight: root.artHeight
                }
                ColumnLayout {
                    id: standingsRows
                    Layout.fillWidth: true
                    spacing: standings.spacing
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: root.panel.title === undefined ? "" : root.panel.title
                        textFormat: Text.PlainText
                        color: UiKit.palette.cream
                        font.family: UiKit.rounded
                        font.weight: Font.Black
                        font.pixelSize: 14
                    }
                    Repeater {
                        model: root.kind === "gameOver" ? root.panel.rows : []
                        delegate: RowLayout {
                            required property var modelData
                            required property int index
                            objectName: "standingsRow" + index
                            Layout.fillWidth: true
                            spacing: 6
                            Text {
                                Layout.preferredWidth: 22
                                text: String(modelData.place)
                                textFormat: Text.PlainText
                                color: "white"
                                font.family: UiKit.rounded
                                font.weight: Font.Black
                                font.pixelSize: 14
                            }
                            Text {
                                objectName: "standingsName"
                                Layout.fillWidth: true
                                text: modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: "white"
                                font.family: UiKit.rounded
                                font.weight: modelData.leader ? Font.Black : Font.DemiBold
                                font.pixelSize: 15
                            }
                            Text {
                                visible: modelData.out.length > 0
                                text: modelData.out
                                textFormat: Text.PlainText
                                color: Qt.rgba(1, 1, 1, 0.6)
                                font.family: UiKit.rounded
                                font.weight: Font.Bold
                                font.pixelSize: 12
                            }
                            NumberText {
                                text: modelData.stars
                                pixelSize: 16
                                weight: Font.Black
                                color: UiKit.palette.cream
                            }
                        }
                    }
                }
            }
        }
    }

    StatusLine {
        id: folded
        objectName: "foldedLine"
        visible: root.kind === "folded"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.panel.text === undefined ? "" : root.panel.text
        warning: false
    }
}
