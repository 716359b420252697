#pragma once

#include "app/venue_room.hpp"
#include "core/signal.hpp"
#include "profile/card_game.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace parlorix {

// Which one screen fills the window, the room the player last entered from the concourse, and
// the menu sheet on top. The objects a screen runs on (sessions, hosts, models) belong to the
// program's bridge, which builds them when the screen changes; this is only the state machine,
// so its rules can be tested without a window.
class Navigation {
public:
    struct Screen {
        enum class Case { menu, room, cards, stay, watching, poker, hostCards, join, online, hostPoker };
        Case kind = Case::menu;
        VenueRoom room = VenueRoom::pokerRoom; // room
        CardGameKind game = CardGameKind::blackjack; // cards, watching, hostCards
        bool watching = false; // stay, poker

        static Screen menu() { return {}; }
        static Screen ofRoom(VenueRoom r) { return {Case::room, r, CardGameKind::blackjack, false}; }
        static Screen cards(CardGameKind k) { return {Case::cards, VenueRoom::pokerRoom, k, false}; }
        static Screen stay(bool watching) { return {Case::stay, VenueRoom::pokerRoom, CardGameKind::stayFold, watching}; }
        static Screen watched(CardGameKind k) { return {Case::watching, VenueRoom::pokerRoom, k, true}; }
        static Screen poker(bool watching) { return {Case::poker, VenueRoom::pokerRoom, CardGameKind::blackjack, watching}; }
        static Screen hostCards(CardGameKind k) { return {Case::hostCards, VenueRoom::pokerRoom, k, false}; }
        static Screen join() { return {Case::join, VenueRoom::pokerRoom, CardGameKind::blackjack, false}; }
        static Screen online() { return {Case::online, VenueRoom::pokerRoom, CardGameKind::blackjack, false}; }
        // A Hold'em table hosted for friends nearby: its lobby, or its running table.
        static Screen hostPoker() { return {Case::hostPoker, VenueRoom::pokerRoom, CardGameKind::blackjack, false}; }

        friend bool operator==(const Screen&, const Screen&) = default;
    };

    enum class MenuSheet { settings, stats, help, rewards, style, friends };

    const Screen& screen() const { return screen_; }
    const std::optional<VenueRoom>& lastRoom() const { return lastRoom_; }
    const std::optional<MenuSheet>& sheet() const { return sheet_; }

    // The concourse's doors: remembers the room and shows it.
    void enterRoom(VenueRoom room);
    // The room's back button: forgets the room and shows the concourse.
    void backToLobby();
    // The way out of every game: the room last entered, or the concourse when none.
    void leaveGame();
    // A room's start, set-up, watch or join action (the bridge has built the payload).
    void show(const Screen& screen);
    void openSheet(MenuSheet sheet);
    void closeSheet();

    // The launch option, taken once per process: "stay" on the concourse opens Stay or Fold with
    // the player seated. True when it changed the screen.
    bool applyAutostart(const std::optional<std::string>& value);
    // An accepted invitation of the online service opens the online table only over a room or
    // the concourse; during a game it is dropped. True when it was taken.
    bool acceptInvite();

    // Published after every change of the screen or the sheet.
    Signal<> changed;

private:
    void setScreen(const Screen& s);

    Screen screen_;
    std::optional<VenueRoom> lastRoom_;
    std::optional<MenuSheet> sheet_;
    bool autostartRead_ = false;
};

std::string_view rawValue(Navigation::MenuSheet sheet);
std::optional<Navigation::MenuSheet> menuSheetFromRaw(std::string_view raw);
std::string_view rawValue(Navigation::Screen::Case kind);

} // namespace parlorix
