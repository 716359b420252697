#pragma once

#include "solitaire/spider.hpp"

namespace parlorix::SpiderSolver {

// Weighted best-first search with one move per node.
SolveOutcome<Spider::Move> solve(const Spider& game, int budget, int weight, const StopFlag* stop = nullptr);

// The moves the search tries: same-suit targets for any part of the movable run, other-suit
// and empty targets only for the whole run (never the whole column), then the deal.
void candidateMoves(const Spider& game, std::vector<Spider::Move>& out);
std::vector<Spider::Move> candidateMoves(const Spider& game);
std::uint64_t positionKey(const Spider& game);
int heuristic(const Spider& game);

} // namespace parlorix::SpiderSolver
