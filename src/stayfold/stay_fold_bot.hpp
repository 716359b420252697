#pragma once

#include "stayfold/stay_fold_rules.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace parlorix {

// The short name of a seat's cards with the board so far, in the interface language: the
// evaluator's name from the flop on, a pair, trips or the high card before it.
std::string stayFoldHandName(const std::vector<Card>& hole, const std::vector<Card>& board);

// The computer player of Stay or Fold.
namespace StayFoldBot {

// A temperament: caution multiplies the price the equity is weighed against; boldness is the
// chance of going Bold with a strong hand.
struct Style {
    double caution = 1;
    double boldness = 0;
    friend bool operator==(const Style&, const Style&) = default;
};

// The four temperaments before a session shuffles them.
inline constexpr std::array<Style, 4> kStyles{Style{0.85, 0.6}, Style{1.0, 0.35}, Style{1.15, 0.2}, Style{0.95, 0.5}};

// A seed from the cards alone, so equal cards give equal equity estimates on every device.
std::uint64_t cardSeed(const std::vector<Card>& cards);

// The hole cards followed by the board.
std::vector<Card> seatCards(const StayFoldHand& hand, std::int64_t seat);

// The answer of the seat in turn. Draws the noise (and, when it may go Bold, one more draw)
// from the session's generator; the equity estimate uses its own card-seeded generator.
SFChoice choose(const StayFoldHand& hand, std::int64_t seat, SeededGenerator& generator, double caution,
                double boldness);

} // namespace StayFoldBot

} // namespace parlorix
