import QtQuick
import QtQuick.Controls
import Parlorix.Ui

// The table's log, newest last: what the hand-history sheet shows of the current table.
CandySheetChrome {
    id: root
    property var lines: []
    signal dismissed()

    title: UiKit.tr("Hand history")
    onDone: dismissed()

    ListView {
        id: list
        objectName: "logList"
        anchors.fill: parent
        anchors.margins: 20
        clip: true
        spacing: 4
        model: root.lines
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
        Component.onCompleted: positionViewAtEnd()
        delegate: Text {
            required property string modelData
            width: list.width - 12
            text: modelData
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Qt.rgba(1, 1, 1, 0.85)
            font.pixelSize: 13
        }
    }
}
