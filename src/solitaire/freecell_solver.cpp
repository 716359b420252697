#include "solitaire/freecell_solver.hpp"

#include "solitaire/search_nodes.hpp"

#include <algorithm>

namespace parlorix::FreeCellSolver {

using Move = FreeCell::Move;

std::uint64_t positionKey(const FreeCell& g)
{
    std::array<std::uint64_t, 8> columns{};
    int offset = 0;
    for (int i = 0; i < 8; ++i) {
        std::uint64_t h = kFnvOffset;
        const int n = g.columns.size(i);
        for (int k = 0; k < n; ++k) {
            h = fnvMix(h, g.columns.cards[static_cast<std::size_t>(offset + k)] + 1u);
        }
        offset += n;
        columns[static_cast<std::size_t>(i)] = h;
    }
    std::sort(columns.begin(), columns.end());
    std::uint64_t k = kFnvOffset;
    for (std::uint64_t h : columns) {
        k = fnvMix(k, h);
    }
    std::array<std::uint8_t, 4> cells = g.cells;
    std::sort(cells.begin(), cells.end());
    for (std::uint8_t c : cells) {
        k = fnvMix(k, c + 1001u);
    }
    for (std::uint8_t f : g.found) {
        k = fnvMix(k, f + 2001u);
    }
    return k;
}

int heuristic(const FreeCell& g)
{
    int home = 0;
    for (std::uint8_t f : g.found) {
        home += f;
    }
    int blocked = 0;
    int empty = 0;
    int offset = 0;
    for (int i = 0; i < 8; ++i) {
        const int n = g.columns.size(i);
        empty += n == 0 ? 1 : 0;
        int lowest = 14;
        for (int k = 0; k < n; ++k) {
            const int rank = FreeCell::rankIndex(g.columns.cards[static_cast<std::size_t>(offset + k)]) + 1;
            if (rank > lowest) {
                ++blocked;
            }
            lowest = std::min(lowest, rank);
        }
        offset += n;
    }
    return 6 * (52 - home) + 3 * blocked + 2 * (4 - g.freeCellCount()) - 2 * empty;
}

SolveOutcome<Move> solve(const FreeCell& game, int budget, int weight, const StopFlag* stop)
{
    SolveOutcome<Move> outcome;
    FreeCell start = game;
    std::vector<Move> safe;
    start.applySafeMoves(safe);
    if (start.isWon()) {
        outcome.status = SolveStatus::solved;
        outcome.plan = safe;
        return outcome;
    }
    const std::size_t expected = static_cast<std::size_t>(std::clamp(budget, 0, 1 << 16));
    SearchNodes<FreeCell, Move> nodes(start, expected);
    nodes.add(-1, 0);
    nodes.addMoves(safe);
    KeySet visited(expected);
    visited.insert(positionKey(start));
    SolverHeap heap;
    heap.reserve(expected);
    heap.push(static_cast<long>(weight) * heuristic(start), 0);
    std::vector<Move> legal;
    legal.reserve(128);
    std::vector<Move> childMoves;
    childMoves.reserve(64);
    for (;;) {
        const auto popped = nextExpansion(heap, budget, stop, outcome);
        if (!popped) {
            break;
        }
        const int index = *popped;
        const FreeCell position = nodes.position(index);
        if (position.canAutoFinish()) {
            outcome.plan = nodes.path(index);
            const auto finish = position.finishMoves();
            outcome.plan.insert(outcome.plan.end(), finish.begin(), finish.end());
            outcome.status = SolveStatus::solved;
            break;
        }
        const int g = nodes.node(index).g + 1;
        legal.clear();
        position.legalMoves(legal);
        for (const Move& m : legal) {
            FreeCell child = position;
            child.apply(m);
            childMoves.clear();
            childMoves.push_back(m);
            child.applySafeMoves(childMoves);
            if (!visited.insert(positionKey(child))) {
                continue;
            }
            const int created = nodes.add(index, g);
            nodes.addMoves(childMoves);
            if (child.isWon()) {
                outcome.plan = nodes.path(created);
                outcome.status = SolveStatus::solved;
                return outcome;
            }
            heap.push(static_cast<long>(weight) * heuristic(child) + g, created);
        }
    }
    return outcome;
}

} // namespace parlorix::FreeCellSolver
