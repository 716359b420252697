#pragma once

#include "history/play_style.hpp"
#include "profile/card_game_store.hpp"
#include "profile/player_stats.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// The statistics sheet's figures, worked out from the stores as finished strings. Labels are
// already looked up, except the card-game titles, which come localized from their kind.
struct FigureRow {
    std::string label;
    std::string value;
    friend bool operator==(const FigureRow&, const FigureRow&) = default;
};

struct FigureSection {
    std::string header;
    std::string footer;
    std::vector<FigureRow> rows;
    std::string note; // a line under the rows (the playing style), or empty
};

// An integer with the digit grouping of the player's region.
using CountFormat = std::function<std::string(std::int64_t)>;

inline constexpr std::int64_t kStyleMinimumHands = 10;
inline constexpr const char* kDash = "\u2014";

// A fraction as a whole percentage, halves away from zero, without the sign.
std::int64_t wholePercent(std::int64_t part, std::int64_t whole);

// A fraction (0 to 1) as a whole percentage, halves away from zero.
std::int64_t wholePercentOf(double fraction);

// Four sections: hands, how you play (the summary of the kept hands), card games, tournaments.
std::vector<FigureSection> statsFigures(const PlayerStats& stats, const CardGameStore& cards,
                                        const PlayStyle& style, const CountFormat& counted);

// The concourse's record pill ("1 hand · 100% won", "%@ hands · %@ won"), empty while no hand was played.
std::string recordPill(const PlayerStats& stats, const CountFormat& counted);

} // namespace parlorix
