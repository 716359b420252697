import QtQuick
import Parlorix.Ui
import Parlorix.App

// The tile that starts a card game against the computer: the game's symbol in gold, its title
// and blurb.
RoomTile {
    id: root
    property string kind
    readonly property var game: AppModel.gameInfo(kind)
    objectName: "gameTile_" + kind
    badge: "game"
    icon: ({blackjack: "21.circle.fill", solitaire: "rectangle.portrait.on.rectangle.portrait.fill",
            freecell: "square.grid.4x3.fill", spider: "ladybug.fill",
            twenty48: "square.grid.2x2.fill", stayFold: "star.fill"})[kind] || "play.fill"
    title: game.title
    line: game.blurb
    tint: Qt.rgba(1, 0.89, 0.48, 0.25)
    onClicked: AppModel.startCards(kind)
}
