import QtQuick
import Parlorix.Ui
import Parlorix.App

// A room's background: its two colours top to bottom, a glow of its accent from the top, a
// second glow at the bottom right, faint confetti and the bunting.
Item {
    id: root
    property string room
    readonly property var info: AppModel.roomInfo(room)

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: root.info.top }
            GradientStop { position: 1; color: root.info.bottom }
        }
    }
    CandyShape {
        anchors.fill: parent
        radialCenterX: 0.5
        radialCenterY: 0
        radialRadius: 460
        stops: [Qt.rgba(root.info.accent.r, root.info.accent.g, root.info.accent.b, 0.4), "transparent"]
    }
    CandyShape {
        anchors.fill: parent
        radialCenterX: 0.95
        radialCenterY: 0.9
        radialRadius: 420
        stops: [Qt.rgba(root.info.second.r, root.info.second.g, root.info.second.b, 0.35), "transparent"]
    }
    Confetti {
        anchors.fill: parent
        pieceOpacity: 0.22
    }
    Bunting {
        width: parent.width
    }
}
