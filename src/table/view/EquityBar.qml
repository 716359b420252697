import QtQuick
import Parlorix.Ui

// The odds coach's winning chance as a thin bar: a faint track and a fill as long as the
// chance (never shorter than 6 points), green above one half, gold above three tenths,
// coral below.
Item {
    id: root
    property real value: 0
    implicitHeight: 8

    readonly property color fillColor: value > 0.5 ? UiKit.palette.green
                                     : value > 0.3 ? UiKit.palette.gold : UiKit.palette.coral

    CandyShape {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.15)
    }
    CandyShape {
        objectName: "equityFill"
        height: parent.height
        width: Math.max(6, root.value * root.width)
        radius: height / 2
        color: root.fillColor
    }
}
