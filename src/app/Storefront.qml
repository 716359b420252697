import QtQuick
import Parlorix.Ui
import Parlorix.App

// The shop-front picture of a room: 1.55 : 1, cropped to fill, a sign on the 21 and solitaire
// fronts, a soft sheen, a white rim and a shadow tinted with the room's colour.
Item {
    id: root
    property string room
    property bool lit: false
    readonly property var info: AppModel.roomInfo(room)
    readonly property string art: room === "twentyOne" ? "StoreFront21"
                                : room === "solitaire" ? "StoreFrontSolitaire" : "StoreFrontPoker"
    readonly property string sign: room === "twentyOne" ? UiKit.tr("21") : room === "solitaire" ? UiKit.tr("\u2660") : ""

    implicitWidth: 310
    height: width / 1.55

    Shadow {
        target: face
        cornerRadius: 22
        color: Qt.rgba(0, 0, 0, 0.6)
        blur: 10
        dy: 8
    }
    Shadow {
        target: face
        cornerRadius: 22
        color: Qt.rgba(root.info.accent.r, root.info.accent.g, root.info.accent.b, 0.28)
        blur: 18
        dy: 10
    }
    Item {
        id: face
        anchors.fill: parent
        ArtImage {
            anchors.fill: parent
            source: "qrc:/qt/qml/Parlorix/App/art/" + root.art + ".svg"
            crop: true
            clipRadius: 22
        }
        Text {
            visible: root.sign.length > 0
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -(root.room === "twentyOne" ? 0.285 : 0.235) * root.height
            text: root.sign
            color: root.room === "twentyOne" ? Qt.rgba(0.35, 0.2, 0.55, 1) : UiKit.palette.plum
            font.family: UiKit.rounded
            font.weight: Font.Black
            font.pixelSize: (root.room === "twentyOne" ? 0.2 : 0.17) * root.height
        }
        CandyShape {
            anchors.fill: parent
            radius: 22
            diagonal: true
            stops: [Qt.rgba(1, 1, 1, 0.14), "transparent", "transparent", Qt.rgba(0.227, 0.129, 0.329, 0.10)]
        }
        CandyShape {
            anchors.fill: parent
            radius: 22
            visible: root.lit
            color: Qt.rgba(1, 1, 1, 0.08)
        }
        CandyShape {
            anchors.fill: parent
            radius: 22
            ring: 3
            color: Qt.rgba(1, 1, 1, 0.9)
        }
    }
}
