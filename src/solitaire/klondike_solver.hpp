#pragma once

#include "solitaire/klondike.hpp"

namespace parlorix::KlondikeSolver {

// Depth-first search with backtracking: greedy safe moves before every branching, moves tried
// in a fixed priority order, no position expanded twice, at most `budget` expansions.
SolveOutcome<Klondike::Move> solve(const Klondike& game, int budget, const StopFlag* stop = nullptr);

std::uint64_t positionKey(const Klondike& game);
int priority(const Klondike& game, const Klondike::Move& m);
// The legal moves sorted by priority, ties kept in list order.
std::vector<Klondike::Move> orderedMoves(const Klondike& game);

} // namespace parlorix::KlondikeSolver
