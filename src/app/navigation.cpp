/*
 * Holds which screen fills the window, the sheet on top and the room to return to. Changes of
 * screen go through setScreen(), which announces them with changed; the sheet is separate state,
 * so a new screen leaves it open. Only enterRoom() and backToLobby() write the remembered room, so
 * leaveGame() still finds it after show() has moved through other screens.
 */
#include "app/navigation.hpp"

#include <array>

namespace parlorix {

namespace {

// One table serves both directions, so a name from rawValue() reads back through
// menuSheetFromRaw(). A new sheet needs a row and a larger count here; without a row its name
// comes out as "settings".
constexpr std::array<std::pair<Navigation::MenuSheet, std::string_view>, 6> kSheets{{
    {Navigation::MenuSheet::settings, "settings"},
    {Navigation::MenuSheet::stats, "stats"},
    {Navigation::MenuSheet::help, "help"},
    {Navigation::MenuSheet::rewards, "rewards"},
    {Navigation::MenuSheet::style, "style"},
    {Navigation::MenuSheet::friends, "friends"},
}};

} // namespace

void Navigation::setScreen(const Screen& s)
{
    // Stored before the signal, so a listener that reads screen() gets the new one. The signal
    // goes out even when the screen is the same.
    screen_ = s;
    changed.emit();
}

void Navigation::enterRoom(VenueRoom room)
{
    lastRoom_ = room;
    setScreen(Screen::ofRoom(room));
}

void Navigation::backToLobby()
{
    lastRoom_.reset();
    setScreen(Screen::menu());
}

void Navigation::leaveGame()
{
    setScreen(lastRoom_ ? Screen::ofRoom(*lastRoom_) : Screen::menu());
}

void Navigation::show(const Screen& screen)
{
    setScreen(screen);
}

void Navigation::openSheet(MenuSheet sheet)
{
    sheet_ = sheet;
    changed.emit();
}

void Navigation::closeSheet()
{
    // With no sheet open nothing changes, so listeners are not woken.
    if (!sheet_) return;
    sheet_.reset();
    changed.emit();
}

bool Navigation::applyAutostart(const std::optional<std::string>& value)
{
    if (autostartRead_) return false;
    // The first call uses the option up whatever comes of it: after a call with no value, a later
    // "stay" is refused too.
    autostartRead_ = true;
    if (screen_.kind != Screen::Case::menu || !value || *value != "stay") return false;
    setScreen(Screen::stay(false));
    return true;
}

bool Navigation::acceptInvite()
{
    if (screen_.kind != Screen::Case::room && screen_.kind != Screen::Case::menu) return false;
    setScreen(Screen::online());
    return true;
}

std::string_view rawValue(Navigation::MenuSheet sheet)
{
    for (const auto& [s, name] : kSheets) {
        if (s == sheet) return name;
    }
    return "settings";
}

std::optional<Navigation::MenuSheet> menuSheetFromRaw(std::string_view raw)
{
    for (const auto& [s, name] : kSheets) {
        if (name == raw) return s;
    }
    return std::nullopt;
}

std::string_view rawValue(Navigation::Screen::Case kind)
{
    using C = Navigation::Screen::Case;
    switch (kind) {
    case C::menu: return "menu";
    case C::room: return "room";
    case C::cards: return "cards";
    case C::stay: return "stay";
    case C::watching: return "watching";
    case C::poker: return "poker";
    case C::hostCards: return "hostCards";
    case C::join: return "join";
    case C::online: return "online";
    case C::hostPoker: return "hostPoker";
    }
    return "menu";
}

} // namespace parlorix
