import QtQuick
import Parlorix.Ui
import Parlorix.Profile

// The player's avatar as the settings draw it: a disc in the chosen hue with a sheen, the
// photo from the online service when the player chose it and it is there, else the chosen
// picture, a person while the player has no name of their own, or the name's initials, and the
// chosen frame.
Item {
    id: root
    property real size: 46
    readonly property var hue: UiKit.avatarOfHue(ProfileSettings.avatarHue)
    readonly property var frame: {
        const all = ProfileSettings.frames()
        for (let i = 0; i < all.length; ++i) if (all[i].raw === ProfileSettings.avatarFrame) return all[i]
        return all[0]
    }

    width: size
    height: size

    Shadow {
        target: disc
        ellipse: true
        color: Qt.rgba(0, 0, 0, 0.5)
        blur: 4
        dy: 2
    }
    CandyShape {
        id: disc
        anchors.fill: parent
        ellipse: true
        diagonal: true
        stops: [root.hue.light, root.hue.dark]
    }
    CandyShape {
        anchors.fill: parent
        ellipse: true
        stops: [Qt.rgba(1, 1, 1, 0.28), "transparent", Qt.rgba(0, 0, 0, 0.25)]
    }
    RoundPhoto {
        id: photo
        objectName: "avatarPhoto"
        anchors.fill: parent
        visible: UiSettings.showsGamePhoto && ready
        source: UiSettings.showsGamePhoto ? UiSettings.gamePhoto : ""
    }
    Symbol {
        objectName: "avatarSymbol"
        visible: !photo.visible && ProfileSettings.avatarGlyph.length > 0
        anchors.centerIn: parent
        name: ProfileSettings.avatarGlyph
        size: 0.46 * root.size
        color: "white"
    }
    Text {
        objectName: "avatarInitials"
        visible: !photo.visible && ProfileSettings.avatarGlyph.length === 0
        anchors.centerIn: parent
        text: UiKit.avatarInitials(ProfileSettings.displayName)
        textFormat: Text.PlainText
        color: "white"
        font.family: UiKit.rounded
        font.weight: Font.Black
        font.pixelSize: 0.42 * root.size
    }
    CandyShape {
        visible: root.frame.colors.length > 0
        anchors.fill: parent
        ellipse: true
        ring: 0.07 * root.size
        stops: root.frame.colors
    }
}
