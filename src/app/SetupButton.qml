import QtQuick
import Parlorix.Ui

// A large button of the set-up sheets: a headline over a smaller line, full width, at least
// 56 high.
Item {
    id: root
    property string kind: "quiet"
    property string headline
    property string line
    property string icon
    signal clicked()

    implicitHeight: Math.max(56, texts.implicitHeight + 16)
    width: parent ? parent.width : 300
    Accessible.role: Accessible.Button
    Accessible.name: headline

    PrimaryButton {
        anchors.fill: parent
        kind: root.kind
        onClicked: root.clicked()
    }
    Column {
        id: texts
        anchors.centerIn: parent
        width: root.width - 28
        spacing: 2
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Symbol {
                visible: root.icon.length > 0
                name: root.icon
                size: 15
                color: root.kind === "quiet" ? "white" : UiKit.palette.plum
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: root.headline
                color: root.kind === "quiet" ? "white" : UiKit.palette.plum
                font.family: UiKit.rounded
                font.weight: Font.Black
                font.pixelSize: 16
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.line
            opacity: 0.75
            color: root.kind === "quiet" ? "white" : UiKit.palette.plum
            font.pixelSize: 12
        }
    }
}
