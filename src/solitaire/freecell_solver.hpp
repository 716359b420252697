#pragma once

#include "solitaire/freecell.hpp"

namespace parlorix::FreeCellSolver {

// Weighted best-first search: always continue from the position with the lowest
// weight × estimate + depth; each node carries the safe moves that follow its move.
SolveOutcome<FreeCell::Move> solve(const FreeCell& game, int budget, int weight, const StopFlag* stop = nullptr);

// The key ignores the order of the columns and of the free cells.
std::uint64_t positionKey(const FreeCell& game);
int heuristic(const FreeCell& game);

} // namespace parlorix::FreeCellSolver
