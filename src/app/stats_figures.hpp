#pragma once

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

// What the playing style is made from: counts over the saved hands of the hand history.
struct PlayStyleCounts {
    std::int64_t hands = 0;
    std::int64_t vpip = 0;
    std::int64_t pfr = 0;
    std::int64_t sawFlop = 0;
    std::int64_t postflopCalls = 0;
    std::int64_t postflopRaises = 0;
    std::int64_t showdowns = 0;
    std::int64_t showdownsWon = 0;
    std::string verdict; // the style sentence for these hands
};

// An integer with the digit grouping of the player's region.
using CountFormat = std::function<std::string(std::int64_t)>;

inline constexpr std::int64_t kStyleMinimumHands = 10;
inline constexpr const char* kDash = "\u2014";

// A fraction as a whole percentage, halves away from zero, without the sign.
std::int64_t wholePercent(std::int64_t part, std::int64_t whole);

// Four sections: hands, how you play, card games, tournaments. Without hand history (none
// given) the style shows its opening sentence alone.
std::vector<FigureSection> statsFigures(const PlayerStats& stats, const CardGameStore& cards,
                                        const std::optional<PlayStyleCounts>& style, const CountFormat& counted);

// The concourse's record pill ("%@ hands · %@ won"), empty while no hand was played.
std::string recordPill(const PlayerStats& stats, const CountFormat& counted);

} // namespace parlorix
