#pragma once

#include "game2048/game2048.hpp"

#include <cstdint>
#include <vector>

namespace parlorix::testing2048 {

// A game holding the given values row by row (0 for an empty cell); identifiers are given in
// the same order from 1, and the generator is seeded with rng.
Game2048 boardOf(std::int64_t size, const std::vector<std::int64_t>& values, std::uint64_t rng = 7);

// The values on the board row by row, 0 for an empty cell.
std::vector<std::int64_t> valuesOf(const Game2048& game);

} // namespace parlorix::testing2048
