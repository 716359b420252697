import QtQuick
import QtQuick.Shapes as S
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
    S.Shape {
        anchors.fill: parent
        S.ShapePath {
            strokeColor: "transparent"
            fillGradient: S.RadialGradient {
                centerX: root.width / 2; centerY: 0; centerRadius: 460
                focalX: centerX; focalY: centerY
                GradientStop { position: 0; color: Qt.rgba(root.info.accent.r, root.info.accent.g, root.info.accent.b, 0.4) }
                GradientStop { position: 1; color: "transparent" }
            }
            startX: 0; startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
        S.ShapePath {
            strokeColor: "transparent"
            fillGradient: S.RadialGradient {
                centerX: root.width * 0.95; centerY: root.height * 0.9; centerRadius: 420
                focalX: centerX; focalY: centerY
                GradientStop { position: 0; color: Qt.rgba(root.info.second.r, root.info.second.g, root.info.second.b, 0.35) }
                GradientStop { position: 1; color: "transparent" }
            }
            startX: 0; startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }
    Confetti {
        anchors.fill: parent
        pieceOpacity: 0.22
    }
    Bunting {
        width: parent.width
    }
}
