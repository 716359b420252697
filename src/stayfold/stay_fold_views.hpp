#pragma once

#include "stayfold/stay_fold_rules.hpp"

#include <optional>
#include <vector>

namespace parlorix {

// A hand as one viewer may know it: the viewer's own seat first (watchers keep the table's
// order), the other seats' hole cards masked until a showdown, no deck.
struct SFHandView {
    std::vector<SFSeat> seats;
    std::vector<Card> board;
    SFStreet street = SFStreet::preflop;
    std::optional<SFResult> result;
    std::int64_t streetLevel = 1;
    std::int64_t button = 0;
    std::optional<std::int64_t> turn;

    friend bool operator==(const SFHandView&, const SFHandView&) = default;
};

// A game in the viewer's order.
struct SFGameView {
    std::vector<std::string> names;
    std::vector<std::int64_t> stars;
    std::int64_t handNumber = 0;
    std::int64_t button = 0;
    std::int64_t peeksLeft = 0;
    std::vector<std::int64_t> wins;
    std::vector<std::optional<std::int64_t>> outAfter;

    friend bool operator==(const SFGameView&, const SFGameView&) = default;
};

// The card that stands for a hidden hole card: the two of clubs.
inline constexpr Card kHiddenCard{2, Suit::clubs};

SFHandView viewOf(const StayFoldHand& hand, std::int64_t viewer, bool watching);
SFGameView viewOf(const StayFoldGame& game, std::int64_t viewer, bool watching);

Json toJson(const SFHandView& view);
SFHandView sfHandViewFromJson(const Json& j);
Json toJson(const SFGameView& view);
SFGameView sfGameViewFromJson(const Json& j);

} // namespace parlorix
