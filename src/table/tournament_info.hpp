#pragma once

#include "poker/table_state.hpp"
#include "table/number_style.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// The figures of the tournament information sheet, all derived from one table picture.
struct TournamentInfo {
    struct Prize {
        std::int64_t place = 0;
        std::string placeText; // "1st"
        std::int64_t points = 0;
        friend bool operator==(const Prize&, const Prize&) = default;
    };
    struct Level {
        std::string label;  // "Level 3"
        std::string blinds; // "25 / 50"
        std::string hands;  // "hands 17–24"
        enum class When : std::uint8_t { past, current, later } when = When::later;
    };

    bool sitAndGo = true;
    std::string title;
    std::int64_t playersLeft = 0;
    std::int64_t seatCount = 0;
    std::string playersLeftText; // "4 of 6", or the seat count at a cash table
    std::int64_t myChips = 0;
    std::int64_t average = 0;
    std::optional<std::int64_t> rank;
    std::optional<std::string> standing; // "You are 2nd in chips · above the average."
    std::int64_t prizePool = 0;
    std::string prizeSubtitle;
    std::vector<Prize> prizes;
    std::int64_t currentLevel = 0;
    std::int64_t handsPerLevel = 0;
    std::string scheduleSentence;
    std::vector<Level> levels;
    std::string cashText; // the cash table's rules line

    static TournamentInfo of(const TableState& state, const NumberStyle& numbers = NumberStyle::english());
};

} // namespace parlorix
