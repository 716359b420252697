/*
 * Searches for a list of moves that wins a FreeCell position, expanding the most promising
 * position first. The start has its safe moves played and becomes node 0; after that each round
 * takes a node index from the heap, fetches that position and tries its legal moves. A child
 * enters the node store and the heap only if its key is new to the visited set. Key and estimate
 * are both read from the same per-column parts, so these must be filled for exactly the position
 * being scored. Depth counts expansions rather than single moves, because one node can carry
 * several safe moves.
 */
#include "solitaire/freecell_solver.hpp"

#include "solitaire/search_nodes.hpp"

#include <algorithm>

namespace parlorix::FreeCellSolver {

using Move = FreeCell::Move;

namespace {

// The key and the estimate are built from per-column parts. Within one node's moves a column
// only gains cards on top and then loses cards from the top, so a column whose length did not
// change holds the same cards: a child recomputes only the parts of columns whose length
// changed, and gets the same key and estimate as a full computation.
struct ColumnParts {
    std::array<std::uint64_t, 8> hash{};
    std::array<int, 8> blocked{};
    std::array<std::uint8_t, 8> len{};
};

// A null parent forces a full computation. Otherwise parent must hold the parts of the very
// position g was made from by one move and its safe moves: equal length is the sole test for
// reuse, and an unrelated position could have a column of equal length with other cards.
void columnParts(const FreeCell& g, const ColumnParts* parent, ColumnParts& out)
{
    int offset = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const int n = g.columns.len[i];
        if (parent && parent->len[i] == n) {
            out.hash[i] = parent->hash[i];
            out.blocked[i] = parent->blocked[i];
        } else {
            std::uint64_t h = kFnvOffset;
            int lowest = 14;
            int blocked = 0;
            for (int k = 0; k < n; ++k) {
                const std::uint8_t c = g.columns.cards[static_cast<std::size_t>(offset + k)];
                h = fnvMix(h, c + 1u);
                const int rank = FreeCell::rankIndex(c) + 1;
                // Counts the cards that have a lower rank somewhere before them in the column.
                // With values 5, 9, 3, 4 in stored order, 9 is counted because of the 5 and 4
                // because of the 3, so blocked ends at 2.
                blocked += rank > lowest ? 1 : 0;
                lowest = std::min(lowest, rank);
            }
            out.hash[i] = h;
            out.blocked[i] = blocked;
        }
        out.len[i] = static_cast<std::uint8_t>(n);
        // The columns lie back to back in one array, so the offset must advance for reused columns
        // too.
        offset += n;
    }
}

std::uint64_t keyOf(const FreeCell& g, const ColumnParts& parts)
{
    // Sorting a copy of the hashes makes the key independent of column order while parts keeps its
    // own order, which the length comparison by index relies on.
    std::array<std::uint64_t, 8> columns = parts.hash;
    sortSmall(columns);
    std::uint64_t k = kFnvOffset;
    for (std::uint64_t h : columns) {
        k = fnvMix(k, h);
    }
    std::array<std::uint8_t, 4> cells = g.cells;
    sortSmall(cells);
    for (std::uint8_t c : cells) {
        // Cells and foundation counts are single bytes, so the added constants put them in
        // separate ranges, 1001 to 1256 and 2001 to 2256. The foundations stay unsorted, since
        // their place tells the suit.
        k = fnvMix(k, c + 1001u);
    }
    for (std::uint8_t f : g.found) {
        k = fnvMix(k, f + 2001u);
    }
    return k;
}

int estimateOf(const FreeCell& g, const ColumnParts& parts)
{
    int home = 0;
    for (std::uint8_t f : g.found) {
        home += f;
    }
    int blocked = 0;
    int empty = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        blocked += parts.blocked[i];
        empty += parts.len[i] == 0 ? 1 : 0;
    }
    // With 10 cards home, 4 blocked, freeCellCount() at 3 and one empty column this gives 6 * 42 +
    // 3 * 4 + 2 * 1 - 2 = 264. It ranks positions and is no lower bound on the moves left, so a
    // plan found need not be the shortest.
    return 6 * (52 - home) + 3 * blocked + 2 * (4 - g.freeCellCount()) - 2 * empty;
}

} // namespace

std::uint64_t positionKey(const FreeCell& g)
{
    ColumnParts parts;
    columnParts(g, nullptr, parts);
    return keyOf(g, parts);
}

int heuristic(const FreeCell& g)
{
    ColumnParts parts;
    columnParts(g, nullptr, parts);
    return estimateOf(g, parts);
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
    // The clamp limits what is reserved up front to 65536 entries and keeps a negative budget from
    // turning into a huge unsigned size. The search itself still gets the unclamped budget.
    const std::size_t expected = static_cast<std::size_t>(std::clamp(budget, 0, 1 << 16));
    SearchNodes<FreeCell, Move> nodes(start, expected);
    nodes.add(-1, 0);
    // The opening safe moves belong to the root node, so that a path read back from any node
    // begins with them.
    nodes.addMoves(safe);
    KeySet visited(expected);
    visited.insert(positionKey(start));
    SolverHeap heap;
    heap.reserve(expected);
    heap.push(static_cast<long>(weight) * heuristic(start), 0);
    std::vector<Move> legal;
    legal.reserve(128);
    // The children of one expansion: their keys are all worked out (and their slots in the
    // visited set prefetched) before any is inserted, in the same order as one by one.
    struct Child {
        std::uint64_t key;
        int estimate;
        bool won;
        std::uint32_t movesBegin;
        std::uint32_t movesEnd;
    };
    std::vector<Child> children;
    children.reserve(128);
    std::vector<Move> childMoves;
    childMoves.reserve(512);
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
        ColumnParts parentParts;
        columnParts(position, nullptr, parentParts);
        children.clear();
        childMoves.clear();
        for (const Move& m : legal) {
            FreeCell child = position;
            child.apply(m);
            // The moves of the whole batch share one buffer, and a child keeps index ranges
            // because the buffer may reallocate as it grows. A first child with its move and two
            // safe moves gets the range 0 to 3, end excluded.
            const auto begin = static_cast<std::uint32_t>(childMoves.size());
            childMoves.push_back(m);
            child.applySafeMoves(childMoves);
            ColumnParts parts;
            columnParts(child, &parentParts, parts);
            const std::uint64_t key = keyOf(child, parts);
            visited.prefetch(key);
            children.push_back(Child{key, estimateOf(child, parts), child.isWon(), begin,
                                     static_cast<std::uint32_t>(childMoves.size())});
        }
        for (const Child& c : children) {
            // The first arrival at a key wins, within this batch as well as across expansions; a
            // later and shallower route to the same position is dropped.
            if (!visited.insert(c.key)) {
                continue;
            }
            const int created = nodes.add(index, g);
            for (std::uint32_t k = c.movesBegin; k < c.movesEnd; ++k) {
                // addMove takes no node index, so the moves have to follow their own add before
                // the next node is added.
                nodes.addMove(childMoves[k]);
            }
            // A win ends the search as soon as it is generated, without waiting for its turn in
            // the heap.
            if (c.won) {
                outcome.plan = nodes.path(created);
                outcome.status = SolveStatus::solved;
                outcome.memoryBytes = bestFirstMemory(visited, nodes, heap);
                return outcome;
            }
            heap.push(static_cast<long>(weight) * c.estimate + g, created);
        }
    }
    outcome.memoryBytes = bestFirstMemory(visited, nodes, heap);
    return outcome;
}

} // namespace parlorix::FreeCellSolver
