import QtQuick
import QtQuick.Layouts
import Parlorix.Ui

// The header of the kit's sheets: the title in gold and a Done button (Return presses it),
// with the sheet's content directly below. The title is shown exactly as passed.
FocusScope {
    id: root
    property string title
    default property alias content: body.data
    readonly property real headerHeight: header.implicitHeight + 22
    signal done()

    focus: true
    Keys.onReturnPressed: root.done()
    Keys.onEnterPressed: root.done()

    Item {
        id: body
        y: root.headerHeight
        width: root.width
        height: root.height - root.headerHeight
    }

    RowLayout {
        id: header
        x: 18
        y: 14
        width: root.width - 36
        spacing: 12
        GradientText {
            objectName: "sheetTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            text: root.title
            pixelSize: 22
            weight: Font.Black
            stops: UiKit.goldGradient
            singleLine: true
            minimumScale: 0.7
            alignment: Text.AlignLeft
            maxWidth: Math.max(40, header.width - done.width - 12 - 8)
        }
        Item { Layout.minimumWidth: 8; Layout.fillWidth: false }
        PrimaryButton {
            id: done
            objectName: "doneButton"
            kind: "gold"
            text: UiKit.tr("Done")
            minimumLabelWidth: 64
            minimumLabelHeight: 32
            onClicked: root.done()
        }
    }
}
