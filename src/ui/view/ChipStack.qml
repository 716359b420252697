import QtQuick
import Parlorix.Ui

// An amount as a small heap of chips (up to three columns, largest denomination on the left,
// at most six chips a column), optionally with the amount written in a pill below.
Column {
    id: root
    property var amount: 0
    property real size: 24
    property bool showAmount: false
    readonly property real s: size

    spacing: 0.05 * s

    Row {
        id: columns
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0.04 * root.s
        Repeater {
            model: UiKit.chipColumns(root.amount)
            Item {
                id: column
                required property var modelData
                width: root.s
                height: 0.72 * root.s + (column.modelData.drawn - 1) * 0.14 * root.s
                anchors.bottom: parent.bottom
                Repeater {
                    model: column.modelData.drawn
                    ChipView {
                        required property int index
                        value: column.modelData.value
                        size: root.s
                        y: column.height - height - index * 0.14 * root.s
                    }
                }
            }
        }
    }

    Item {
        objectName: "amountPill"
        visible: root.showAmount
        anchors.horizontalCenter: parent.horizontalCenter
        width: amountText.implicitWidth + 0.6 * root.s
        height: amountText.implicitHeight + 0.12 * root.s
        CandyShape {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(UiKit.palette.plum.r, UiKit.palette.plum.g, UiKit.palette.plum.b, 0.62)
            strokeColor: Qt.rgba(UiKit.palette.gold.r, UiKit.palette.gold.g, UiKit.palette.gold.b, 0.35)
            strokeWidth: 0.8
        }
        NumberText {
            id: amountText
            objectName: "amountText"
            anchors.centerIn: parent
            text: UiKit.groupedNumber(root.amount)
            pixelSize: Math.max(10, 0.6 * root.s)
            weight: Font.Black
            color: "white"
        }
    }
}
