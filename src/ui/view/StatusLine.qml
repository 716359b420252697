import QtQuick
import Parlorix.Ui

// A game's one- or two-line status message on a plum capsule; coral when it warns. A change
// of the text cross-fades over 0.15 s.
Item {
    id: root
    property string text
    property bool warning: false
    property real maxWidth: 400

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 10

    CandyShape {
        anchors.fill: parent
        radius: Math.min(height / 2, 18)
        color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.55)
        strokeColor: Qt.rgba(1, 1, 1, 0.25)
        strokeWidth: 1
    }
    Text {
        id: label
        objectName: "statusText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.maxWidth - 24)
        text: root.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        fontSizeMode: Text.Fit
        minimumPixelSize: 13 * 0.8
        color: root.warning ? UiKit.palette.coral : UiKit.palette.cream
        font.family: UiKit.rounded
        font.weight: Font.DemiBold
        font.pixelSize: 13
        onTextChanged: change.restart()
        NumberAnimation on opacity {
            id: change
            running: false
            from: 0.3
            to: 1
            duration: 150
            easing.type: Easing.InOutQuad
        }
    }
}
