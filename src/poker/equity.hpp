#pragma once

#include "cards/card.hpp"
#include "core/seeded_generator.hpp"

#include <cstdint>
#include <span>

namespace parlorix {

// The share of the pot two hole cards win on average against `opponents` random hands, with
// the board completed at random: a seeded Monte-Carlo estimate over `iterations` deals (at least
// one). A k-way tie counts 1/k. The draw order is fixed, so a generator state always gives the
// same estimate. Gives 1 without opponents or without exactly two hole cards (the generator is
// then untouched), and 0.5 when the unseen cards cannot cover the deal (or the board holds
// more than five cards).
double estimateEquity(std::span<const Card> hole, std::span<const Card> board, std::int64_t opponents,
                      std::int64_t iterations, SeededGenerator& generator);

} // namespace parlorix
