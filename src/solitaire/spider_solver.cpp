#include "solitaire/spider_solver.hpp"

#include "solitaire/search_nodes.hpp"

#include <algorithm>

namespace parlorix::SpiderSolver {

using Move = Spider::Move;

void candidateMoves(const Spider& g, std::vector<Move>& out)
{
    std::array<int, 10> size{};
    std::array<int, 10> start{};
    int offset = 0;
    bool anyEmpty = false;
    for (std::size_t i = 0; i < 10; ++i) {
        size[i] = g.columns.len[i];
        start[i] = offset;
        offset += size[i];
        anyEmpty = anyEmpty || size[i] == 0;
    }
    // The value and suit of every top card, split once rather than for every pair of columns.
    std::array<int, 10> topValue{};
    std::array<int, 10> topSuit{};
    for (std::size_t i = 0; i < 10; ++i) {
        const int top = size[i] > 0 ? g.code(g.columns.cards[static_cast<std::size_t>(start[i] + size[i] - 1)]) : -1;
        topValue[i] = top < 0 ? -1 : top % 13;
        topSuit[i] = top < 0 ? -1 : top / 13;
    }
    for (std::size_t i = 0; i < 10; ++i) {
        if (size[i] == 0) {
            continue;
        }
        const int k = g.runLength(static_cast<int>(i));
        for (int l = 1; l <= k; ++l) {
            const int card = g.code(g.columns.cards[static_cast<std::size_t>(start[i] + size[i] - l)]);
            const int wanted = card % 13 + 1;
            const int suit = card / 13;
            for (std::size_t m = 0; m < 10; ++m) {
                if (m == i) {
                    continue;
                }
                bool ok;
                if (size[m] > 0) {
                    ok = topValue[m] == wanted && (l == k || topSuit[m] == suit);
                } else {
                    ok = l == k && l < size[i];
                }
                if (ok) {
                    out.push_back(Move::make(static_cast<int>(i), l, static_cast<int>(m)));
                }
            }
        }
    }
    if (!g.stock.empty() && !anyEmpty) {
        out.push_back(Move::deal());
    }
}

std::vector<Move> candidateMoves(const Spider& game)
{
    std::vector<Move> out;
    candidateMoves(game, out);
    return out;
}

namespace {

// The key and the estimate are sums and hashes of per-column parts. A move changes at most
// its two columns, so the search keeps the parts of the expanded position and recomputes only
// those of the columns a child changed: the same key and estimate for a fraction of the work.
struct ColumnParts {
    std::array<std::uint64_t, 10> hash{};
    std::array<int, 10> score{};
};

// The hash and score of a column holding `first` then `second` (bottom first), with `up` cards
// face up: a column of a position, or the column a move would leave, read without making it.
void columnPartOf(const std::array<std::uint8_t, 104>& codes, const std::uint8_t* first, int firstCount,
                  const std::uint8_t* second, int secondCount, int up, std::size_t i, ColumnParts& parts)
{
    const int n = firstCount + secondCount;
    std::uint64_t h = fnvMix(kFnvOffset, static_cast<std::uint64_t>(up) + 501u);
    int score = n == 0 ? -8 : 6 * (n - up);
    int previous = -1;
    for (int k = 0; k < n; ++k) {
        const int code = codes[k < firstCount ? first[k] : second[k - firstCount]];
        h = fnvMix(h, static_cast<std::uint64_t>(code) + 1u);
        if (k > 0 && !(previous == code + 1 && previous / 13 == code / 13)) {
            score += 3;
        }
        previous = code;
    }
    parts.hash[i] = h;
    parts.score[i] = score;
}

void columnPart(const Spider& g, std::size_t i, int offset, ColumnParts& parts)
{
    const auto& codes = Spider::codeTables()[Spider::tableIndex(g.suits)];
    columnPartOf(codes, g.columns.cards.data() + offset, g.columns.len[i], nullptr, 0, g.faceUp[i], i, parts);
}

void allParts(const Spider& g, ColumnParts& parts)
{
    int offset = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        columnPart(g, i, offset, parts);
        offset += g.columns.len[i];
    }
}

void changedParts(const Spider& g, const Move& m, ColumnParts& parts)
{
    if (m.kind == Move::Kind::deal) {
        allParts(g, parts);
        return;
    }
    columnPart(g, static_cast<std::size_t>(m.from), g.columns.start(m.from), parts);
    columnPart(g, static_cast<std::size_t>(m.to), g.columns.start(m.to), parts);
}

std::uint64_t spiderKeyOf(const ColumnParts& parts, int stockSize, int runCount)
{
    std::array<std::uint64_t, 10> sorted = parts.hash;
    sortSmall(sorted);
    std::uint64_t k = kFnvOffset;
    for (std::uint64_t h : sorted) {
        k = fnvMix(k, h);
    }
    k = fnvMix(k, static_cast<std::uint64_t>(stockSize) + 901u);
    return fnvMix(k, static_cast<std::uint64_t>(runCount) + 1001u);
}

std::uint64_t spiderKeyOf(const Spider& g, const ColumnParts& parts)
{
    return spiderKeyOf(parts, g.stock.size(), g.runCount());
}

int spiderEstimateOf(const ColumnParts& parts, int stockSize, int runCount)
{
    int h = 0;
    for (int s : parts.score) {
        h += s;
    }
    return h + 10 * (stockSize / 10) - 40 * runCount;
}

int spiderEstimateOf(const Spider& g, const ColumnParts& parts)
{
    return spiderEstimateOf(parts, g.stock.size(), g.runCount());
}

// The parts of the child a move of cards from one column to another makes, worked out from the
// parent alone. Only a move whose top card is an ace can complete a run and take it off the
// table; for any other the child is the parent with the run moved and the face-up counts
// adjusted as Spider::perform does, so the cards need not be moved at all.
bool movedParts(const Spider& g, const Move& m, const std::array<int, 10>& start, ColumnParts& parts)
{
    const auto from = static_cast<std::size_t>(m.from);
    const auto to = static_cast<std::size_t>(m.to);
    const int fromSize = g.columns.len[from];
    const std::uint8_t* fromCards = g.columns.cards.data() + start[from];
    if (g.valueOf(fromCards[fromSize - 1]) == 1) {
        return false;
    }
    const auto& codes = Spider::codeTables()[Spider::tableIndex(g.suits)];
    const int left = fromSize - m.count;
    int upFrom = g.faceUp[from] - m.count;
    if (upFrom == 0 && left > 0) {
        upFrom = 1;
    }
    columnPartOf(codes, fromCards, left, nullptr, 0, upFrom, from, parts);
    const int toSize = g.columns.len[to];
    columnPartOf(codes, g.columns.cards.data() + start[to], toSize, fromCards + left, m.count,
                 g.faceUp[to] + m.count, to, parts);
    return true;
}

// The same for a deal: every column gets the next stock card face up (column 0 the stock's top).
// Only a dealt ace can complete a run.
bool dealtParts(const Spider& g, const std::array<int, 10>& start, ColumnParts& parts)
{
    const int stock = g.stock.size();
    for (int i = 0; i < 10; ++i) {
        if (g.valueOf(g.stock[stock - 1 - i]) == 1) {
            return false;
        }
    }
    const auto& codes = Spider::codeTables()[Spider::tableIndex(g.suits)];
    for (std::size_t i = 0; i < 10; ++i) {
        const std::uint8_t dealt = g.stock[stock - 1 - static_cast<int>(i)];
        columnPartOf(codes, g.columns.cards.data() + start[i], g.columns.len[i], &dealt, 1, g.faceUp[i] + 1, i,
                     parts);
    }
    return true;
}

} // namespace

std::uint64_t positionKey(const Spider& g)
{
    ColumnParts parts;
    allParts(g, parts);
    return spiderKeyOf(g, parts);
}

int heuristic(const Spider& g)
{
    ColumnParts parts;
    allParts(g, parts);
    return spiderEstimateOf(g, parts);
}

SolveOutcome<Move> solve(const Spider& game, int budget, int weight, const StopFlag* stop)
{
    SolveOutcome<Move> outcome;
    const std::size_t expected = static_cast<std::size_t>(std::clamp(budget, 0, 1 << 16));
    SearchNodes<Spider, Move> nodes(game, expected);
    nodes.add(-1, 0);
    KeySet visited(expected);
    visited.insert(positionKey(game));
    SolverHeap heap;
    heap.reserve(expected);
    heap.push(static_cast<long>(weight) * heuristic(game), 0);
    std::vector<Move> candidates;
    candidates.reserve(128);
    // The children of one expansion: their keys are all worked out (and their slots in the
    // visited set prefetched) before any is inserted, in the same order as one by one.
    struct Child {
        std::uint64_t key;
        int estimate;
        bool won;
    };
    std::vector<Child> children;
    children.reserve(128);
    for (;;) {
        const auto popped = nextExpansion(heap, budget, stop, outcome);
        if (!popped) {
            break;
        }
        const int index = *popped;
        const Spider position = nodes.position(index);
        const int g = nodes.node(index).g + 1;
        candidates.clear();
        candidateMoves(position, candidates);
        ColumnParts parentParts;
        allParts(position, parentParts);
        std::array<int, 10> start{};
        for (std::size_t i = 1; i < 10; ++i) {
            start[i] = start[i - 1] + position.columns.len[i - 1];
        }
        const int stockSize = position.stock.size();
        const int runs = position.runCount();
        children.clear();
        for (const Move& m : candidates) {
            ColumnParts parts = parentParts;
            Child c;
            if (m.kind == Move::Kind::move && movedParts(position, m, start, parts)) {
                c = Child{spiderKeyOf(parts, stockSize, runs), spiderEstimateOf(parts, stockSize, runs), false};
            } else if (m.kind == Move::Kind::deal && dealtParts(position, start, parts)) {
                c = Child{spiderKeyOf(parts, stockSize - 10, runs), spiderEstimateOf(parts, stockSize - 10, runs), false};
            } else {
                Spider child = position;
                child.perform(m);
                changedParts(child, m, parts);
                c = Child{spiderKeyOf(child, parts), spiderEstimateOf(child, parts), child.isWon()};
            }
            visited.prefetch(c.key);
            children.push_back(c);
        }
        for (std::size_t k = 0; k < children.size(); ++k) {
            const Child& c = children[k];
            if (!visited.insert(c.key)) {
                continue;
            }
            const int created = nodes.add(index, g);
            nodes.addMove(candidates[k]);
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

} // namespace parlorix::SpiderSolver
