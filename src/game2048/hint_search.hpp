#pragma once

#include "game2048/game2048.hpp"

#include <optional>
#include <span>
#include <vector>

// The search behind the hint button and the computer player: a depth-limited expectimax on
// the exponent grid. The player's four moves are maximised, the random spawn is averaged over
// at most six evenly spread empty cells and both spawn values, and leaves are scored by a line
// heuristic over every row and column. Pure functions: safe on any thread, nothing kept
// between calls.
namespace parlorix::hint2048 {

// Row by row, the base-2 logarithm of each cell (0 for empty), as Game2048::exponentGrid
// builds it. Exponents are below 64.
using SearchBoard = std::vector<int>;

inline constexpr int kSampledCells = 6;
inline constexpr double kDeadSpawn = -1000000.0;

// The direction with the best expected value; ties keep the earlier of up, down, left,
// right. Nothing when no direction changes the board.
std::optional<Game2048::Direction> bestDirection(const Game2048& game);

// Builds the tables the search reads (done otherwise by the first search on each board size;
// the 5 × 5 one takes a noticeable moment, so sessions build them away from the main thread).
void prepareTables();

// The slide on exponents (two e merge into e + 1); nothing when the board is unchanged.
std::optional<SearchBoard> slideGrid(const SearchBoard& board, int size,
                                     Game2048::Direction direction);
// The expected value of a board after a move and before its spawn, looking depth moves
// further.
double chanceValue(const SearchBoard& board, int size, int depth);
double boardValue(const SearchBoard& board, int size);
double lineValue(std::span<const int> line);

} // namespace parlorix::hint2048
