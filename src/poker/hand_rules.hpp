#pragma once

#include "cards/card.hpp"

#include <cstdint>
#include <span>

namespace parlorix::hand_rules {

// The best-hand score of the cards by the rules themselves, step by step: rank counts, suit
// lists, straight flush, quads, full house, flush, straight, trips, two pair, pair, high card.
// Slow but total: it takes any list (also duplicates), and cards without a poker rank (jokers,
// other numbers) are left out. The fast evaluator is built from it and checked against it.
std::uint32_t score(std::span<const Card> cards);

} // namespace parlorix::hand_rules
