import QtQuick
import Parlorix.Ui

// A total or result capsule of the 21 table: equal-width digits on a fill named by the
// screen rules ("gold", "dark", "coral", "green", "white").
Item {
    id: root
    property string text
    property string fill: "dark"
    property real pixelSize: 11
    // Result badges are deep brown on their colour; totals white, or dark brown on gold.
    property bool result: false

    readonly property color fillColor: fill === "gold" ? UiKit.palette.gold
                                     : fill === "green" ? UiKit.palette.green
                                     : fill === "coral" ? Qt.rgba(UiKit.palette.coral.r, UiKit.palette.coral.g, UiKit.palette.coral.b, 0.85)
                                     : fill === "white" ? Qt.rgba(1, 1, 1, 0.85)
                                     : Qt.rgba(0, 0, 0, 0.55)
    readonly property color ink: result ? Qt.rgba(0.12, 0.08, 0.02, 1)
                               : fill === "gold" ? Qt.rgba(0.20, 0.12, 0.02, 1) : "white"

    implicitWidth: label.width + 14
    implicitHeight: label.height + 4

    CandyShape {
        anchors.fill: parent
        radius: height / 2
        color: root.fillColor
    }
    NumberText {
        id: label
        objectName: "badgeText"
        anchors.centerIn: parent
        text: root.text
        pixelSize: root.pixelSize
        weight: Font.Black
        color: root.ink
    }
}
