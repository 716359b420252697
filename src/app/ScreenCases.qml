pragma Singleton
import QtQuick
import Parlorix.App

// The game cases of the screen switch: which file under screens/ shows each one. A game that is
// played or watched (the "cards" and "watching" cases) is keyed by its kind; every other case by
// its own name. An empty file means that screen is not in this build: the case shows "Table
// closed" and the rooms leave its buttons out, so no button leads nowhere.
//
// Each entry stands alone between comment lines, so that adding a screen changes one line and
// never its neighbours.
QtObject {
    readonly property var files: ({
        // Hold'em against the computers: solo, resumed and watched (case "poker").
        "poker": "PokerScreen.qml",
        // --
        // 21 against the dealer, played or watched.
        "blackjack": "BlackjackScreen.qml",
        // --
        // Klondike, played or watched.
        "solitaire": "SolitaireScreen.qml",
        // --
        // FreeCell, played or watched.
        "freecell": "SolitaireScreen.qml",
        // --
        // Spider, played or watched.
        "spider": "SolitaireScreen.qml",
        // --
        // 2048 with cards, played or watched.
        "twenty48": "Game2048Screen.qml",
        // --
        // Stay or Fold, played or watched (case "stay", also the room's "stayFold" game).
        "stay": "StayFoldScreen.qml",
        // --
        // Hosting a friends' 21 or Stay or Fold table nearby (case "hostCards", the game is
        // AppModel.game).
        "hostCards": NearbyPlay.ready ? "CardHostScreen.qml" : "",
        // --
        // Joining a table found nearby (case "join").
        "join": NearbyPlay.ready ? "NearbyJoinScreen.qml" : "",
        // --
        // An online table (case "online").
        "online": "OnlineScreen.qml",
        // --
        // Hosting a Hold'em table for friends nearby, new or resumed (case "hostPoker").
        "hostPoker": NearbyPlay.ready ? "HoldemHostScreen.qml" : "",
        // --
    })

    // The key of a screen in the table above.
    function keyOf(screen, game) { return screen === "cards" || screen === "watching" ? game : screen }
    // The file of a screen under screens/, or "" when it is not built.
    function fileOf(screen, game) {
        const f = files[keyOf(screen, game)]
        return f ? f : ""
    }

    // Which room buttons may be shown (their screens are built in).
    readonly property var available: ({
        "pokerTable": files.poker !== "",
        "blackjack": files.blackjack !== "",
        "solitaire": files.solitaire !== "",
        "freecell": files.freecell !== "",
        "spider": files.spider !== "",
        "twenty48": files.twenty48 !== "",
        "stayFold": files.stay !== "",
        "hostCards": files.hostCards !== "",
        "join": files.join !== "",
        "online": files.online !== "",
        "hostPoker": files.hostPoker !== ""
    })
}
