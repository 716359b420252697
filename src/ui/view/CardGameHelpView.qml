import QtQuick
import QtQuick.Controls
import Parlorix.Ui

// The rules sheet of a casual game: the game's name in the header and its rules in short
// titled sections, in a centred column at most 640 points wide. Done (or Return) emits
// dismissed(); the presenting screen closes the sheet.
CandySheetChrome {
    id: root
    property string kind: "blackjack"
    signal dismissed()

    implicitWidth: 520
    implicitHeight: 640
    title: UiKit.helpTitle(kind)
    onDone: dismissed()

    // The sheet's own solid backing, behind its header and rules (the chrome draws none): the
    // screens present it over a game, whose cards must not show through its text.
    CandyShape {
        objectName: "helpBacking"
        parent: root
        z: -1
        anchors.fill: parent
        radius: 18
        stops: [Qt.rgba(0.43, 0.32, 0.78, 1), Qt.rgba(0.64, 0.36, 0.74, 1)]
        strokeColor: Qt.rgba(1, 1, 1, 0.25)
        strokeWidth: 1
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

        Column {
            id: column
            objectName: "helpColumn"
            width: Math.min(640, flick.width) - 40
            x: (flick.width - Math.min(640, flick.width)) / 2 + 20
            y: 20
            spacing: 18
            Repeater {
                model: UiKit.helpSections(root.kind)
                Column {
                    objectName: "helpSection"
                    required property var modelData
                    width: column.width
                    spacing: 8
                    Text {
                        width: parent.width
                        text: modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: "white"
                        font.pixelSize: 20
                        font.weight: Font.Bold
                    }
                    Column {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: modelData.lines
                            Text {
                                required property string modelData
                                width: parent.width
                                // Our own string-table text, escaped, with only bold marks added.
                                text: modelData
                                textFormat: Text.StyledText
                                wrapMode: Text.WordWrap
                                color: "white"
                                font.pixelSize: 17
                            }
                        }
                    }
                }
            }
        }
    }
}
