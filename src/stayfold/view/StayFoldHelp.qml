import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlorix.Ui

// The rules sheet: eleven short rules, each beside its symbol, scrolling when they do not
// fit. done() closes it. rules: [{symbol, text}].
Item {
    id: root
    property var rules: []
    signal done()

    objectName: "stayFoldHelp"

    Backdrop {
        anchors.fill: parent
        topColor: Qt.rgba(0.43, 0.32, 0.78, 1)
        bottomColor: Qt.rgba(0.64, 0.36, 0.74, 1)
    }
    MouseArea { anchors.fill: parent }
    CandySheetChrome {
        anchors.fill: parent
        title: UiKit.tr("Stay or Fold")
        onDone: root.done()

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight + 40
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            ColumnLayout {
                id: column
                objectName: "rulesColumn"
                width: Math.min(640, flick.width) - 40
                x: (flick.width - width) / 2
                y: 20
                spacing: 14
                Repeater {
                    model: root.rules
                    delegate: RowLayout {
                        required property var modelData
                        objectName: "ruleRow"
                        Layout.fillWidth: true
                        spacing: 12
                        Item {
                            Layout.preferredWidth: 28
                            Layout.preferredHeight: 22
                            Layout.alignment: Qt.AlignTop
                            Symbol {
                                anchors.centerIn: parent
                                name: modelData.symbol
                                size: 18
                                bold: true
                                color: UiKit.palette.cream
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            text: modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: "white"
                            font.family: UiKit.rounded
                            font.weight: Font.Medium
                            font.pixelSize: 15
                        }
                    }
                }
            }
        }
    }
}
