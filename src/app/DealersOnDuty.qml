import QtQuick
import Parlorix.Ui

// Today's dealers: each portrait in a lavender disc; the dealer of the day enlarged with a gold
// ring, the others faded. Absent with fewer than two dealers.
Item {
    id: root
    property real d: 58
    readonly property var roster: UiKit.dealerRoster()
    readonly property var today: UiKit.dealerFor("today")

    visible: roster.length >= 2
    implicitWidth: visible ? panel.width : 0
    implicitHeight: visible ? panel.height : 0
    Accessible.role: Accessible.StaticText
    Accessible.name: UiKit.tr("Dealers on duty today")

    CandyPanel {
        id: panel
        width: stack.implicitWidth + 40
        height: stack.implicitHeight + 20
        radius: 16
        tint: Qt.rgba(1, 1, 1, 0.1)
        Column {
            id: stack
            x: 20
            y: 10
            spacing: 8
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: UiKit.tr("Dealers on duty today").toUpperCase()
                color: Qt.rgba(1, 0.89, 0.48, 0.9)
                font.family: UiKit.rounded
                font.weight: Font.Bold
                font.pixelSize: 11
                font.letterSpacing: 1.2
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 18
                Repeater {
                    model: root.roster
                    delegate: Column {
                        readonly property bool onDuty: modelData.id === root.today.id && modelData.name === root.today.name
                        objectName: onDuty ? "dealerOnDuty" : "dealer"
                        spacing: 4
                        Item {
                            width: root.d
                            height: root.d
                            anchors.horizontalCenter: parent.horizontalCenter
                            scale: onDuty ? 1.12 : 1
                            opacity: onDuty ? 1 : 0.7
                            CandyShape {
                                anchors.fill: parent
                                ellipse: true
                                stops: [UiKit.palette.lavender, Qt.rgba(0.36, 0.26, 0.7, 1)]
                            }
                            ArtImage {
                                // Fitted in a square 1.75 d, moved down 0.33 d, cut to the disc.
                                anchors.fill: parent
                                source: UiKit.portraitSource(modelData.id, "calm")
                                clipRadius: root.d / 2
                                crop: true
                            }
                            CandyShape {
                                anchors.fill: parent
                                ellipse: true
                                ring: onDuty ? 2.5 : 1
                                stops: onDuty ? UiKit.goldGradient : []
                                color: onDuty ? "transparent" : Qt.rgba(1, 1, 1, 0.2)
                            }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.name
                            textFormat: Text.PlainText
                            color: onDuty ? UiKit.palette.cream : Qt.rgba(1, 1, 1, 0.6)
                            font.family: UiKit.rounded
                            font.weight: Font.Bold
                            font.pixelSize: 12
                        }
                    }
                }
            }
        }
    }
}
