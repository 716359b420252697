import QtQuick
import Parlorix.Ui

// A player's round avatar: the person at this device in their chosen colour with their symbol,
// a person while they have no name of their own, or their initials; anyone else in the colour and animal their name picks, the same on every
// device. Framed to 1.2 × its size, with or without a ring, so dots line up.
Item {
    id: root
    property string name
    property bool isMe: false
    property real size: 40
    // A ring colour, or undefined for none.
    property var ring: undefined

    readonly property real s: size
    readonly property var other: UiKit.avatarOfName(name)
    readonly property var mine: UiKit.avatarOfHue(UiSettings.avatarHue)
    readonly property var tones: isMe ? mine : other
    readonly property bool hasRing: ring !== undefined && ring !== null
    readonly property string glyphSymbol: isMe ? UiSettings.avatarGlyph : other.animal

    width: 1.2 * s
    height: 1.2 * s

    Shadow {
        target: ringShape
        visible: root.hasRing
        ellipse: true
        color: root.hasRing ? Qt.rgba(root.ring.r, root.ring.g, root.ring.b, 0.8) : "transparent"
        blur: 0.12 * root.s
    }
    CandyShape {
        id: ringShape
        visible: root.hasRing
        width: 1.2 * root.s + 0.09 * root.s
        height: width
        anchors.centerIn: parent
        ellipse: true
        ring: 0.09 * root.s
        color: root.hasRing ? root.ring : "transparent"
    }
    Shadow {
        target: dot
        ellipse: true
        color: Qt.rgba(0, 0, 0, 0.5)
        blur: 0.08 * root.s
        dy: 0.05 * root.s
    }
    CandyShape {
        id: dot
        objectName: "avatarDisc"
        width: root.s
        height: root.s
        anchors.centerIn: parent
        ellipse: true
        diagonal: true
        stops: [root.tones.light, root.tones.dark]
    }
    CandyShape {
        anchors.fill: dot
        ellipse: true
        stops: [Qt.rgba(1, 1, 1, 0.28), Qt.rgba(1, 1, 1, 0), Qt.rgba(0, 0, 0, 0.25)]
    }
    CandyShape {
        anchors.fill: dot
        ellipse: true
        ring: 1
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    Symbol {
        objectName: "avatarSymbol"
        visible: root.glyphSymbol.length > 0
        anchors.centerIn: dot
        name: root.glyphSymbol
        size: 0.46 * root.s
        color: Qt.rgba(1, 1, 1, 0.95)
    }
    Text {
        objectName: "avatarInitials"
        visible: root.glyphSymbol.length === 0
        anchors.centerIn: dot
        text: UiKit.avatarInitials(UiSettings.displayName)
        textFormat: Text.PlainText
        color: "white"
        font.family: UiKit.rounded
        font.weight: Font.Black
        font.pixelSize: 0.42 * root.s
    }
}
