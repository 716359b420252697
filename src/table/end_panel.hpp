#pragma once

#include "poker/table_state.hpp"
#include "table/number_style.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// The panels that replace the action bar once the viewer's part of the game has stopped:
// knocked out of a sit-and-go, broke at a cash table, or the game over.
struct EndPanel {
    enum class Kind : std::uint8_t { busted, outOfChips, gameOver };
    enum class Button : std::uint8_t { rebuy, playAgain, rematch, leaveTable, menu };
    enum class Style : std::uint8_t { call, gold, quiet }; // the button's colour family

    struct Action {
        Button button = Button::menu;
        std::string label;
        Style style = Style::quiet;
        friend bool operator==(const Action&, const Action&) = default;
    };

    Kind kind = Kind::gameOver;
    std::string title;
    std::optional<std::string> subtitle;
    // "The host can start a rematch." in place of a rematch button for a guest.
    std::optional<std::string> note;
    std::vector<Action> actions;

    // The panel for the picture, or none when the bottom area shows something else.
    // `isLocal`: this screen drives the table itself (solo or hosted).
    static std::optional<EndPanel> of(const TableState& state, bool isLocal,
                                      const NumberStyle& numbers = NumberStyle::english());
};

// The chips a rebuy gives: the table session tops a broke cash player up to its fixed amount
// and refuses a rebuy at a sit-and-go, so a sit-and-go has none to offer.
std::optional<std::int64_t> rebuyAmount(const GameMode& mode);

} // namespace parlorix
