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
    std::array<int, 10> topCode{};
    for (std::size_t i = 0; i < 10; ++i) {
        topCode[i] = size[i] > 0 ? g.code(g.columns.cards[static_cast<std::size_t>(start[i] + size[i] - 1)]) : -1;
    }
    for (std::size_t i = 0; i < 10; ++i) {
        if (size[i] == 0) {
            continue;
        }
        const int k = g.runLength(static_cast<int>(i));
        for (int l = 1; l <= k; ++l) {
            const int card = g.code(g.columns.cards[static_cast<std::size_t>(start[i] + size[i] - l)]);
            for (std::size_t m = 0; m < 10; ++m) {
                if (m == i) {
                    continue;
                }
                bool ok;
                if (size[m] > 0) {
                    const int top = topCode[m];
                    ok = top % 13 == card % 13 + 1 && (l == k || top / 13 == card / 13);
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

void columnPart(const Spider& g, std::size_t i, int offset, ColumnParts& parts)
{
    const auto& codes = Spider::codeTables()[Spider::tableIndex(g.suits)];
    const int n = g.columns.len[i];
    std::uint64_t h = fnvMix(kFnvOffset, g.faceUp[i] + 501u);
    int score = n == 0 ? -8 : 6 * (n - g.faceUp[i]);
    int previous = -1;
    for (int k = 0; k < n; ++k) {
        const int code = codes[g.columns.cards[static_cast<std::size_t>(offset + k)]];
        h = fnvMix(h, static_cast<std::uint64_t>(code) + 1u);
        if (k > 0 && !(previous == code + 1 && previous / 13 == code / 13)) {
            score += 3;
        }
        previous = code;
    }
    parts.hash[i] = h;
    parts.score[i] = score;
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

std::uint64_t keyOf(const Spider& g, const ColumnParts& parts)
{
    std::array<std::uint64_t, 10> sorted = parts.hash;
    std::sort(sorted.begin(), sorted.end());
    std::uint64_t k = kFnvOffset;
    for (std::uint64_t h : sorted) {
        k = fnvMix(k, h);
    }
    k = fnvMix(k, static_cast<std::uint64_t>(g.stock.size()) + 901u);
    return fnvMix(k, static_cast<std::uint64_t>(g.runCount()) + 1001u);
}

int estimateOf(const Spider& g, const ColumnParts& parts)
{
    int h = 0;
    for (int s : parts.score) {
        h += s;
    }
    return h + 10 * (g.stock.size() / 10) - 40 * g.runCount();
}

} // namespace

std::uint64_t positionKey(const Spider& g)
{
    ColumnParts parts;
    allParts(g, parts);
    return keyOf(g, parts);
}

int heuristic(const Spider& g)
{
    ColumnParts parts;
    allParts(g, parts);
    return estimateOf(g, parts);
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
        for (const Move& m : candidates) {
            Spider child = position;
            child.perform(m);
            ColumnParts parts = parentParts;
            changedParts(child, m, parts);
            if (!visited.insert(keyOf(child, parts))) {
                continue;
            }
            const int created = nodes.add(index, g);
            nodes.addMove(m);
            if (child.isWon()) {
                outcome.plan = nodes.path(created);
                outcome.status = SolveStatus::solved;
                outcome.memoryBytes = bestFirstMemory(visited, nodes, heap);
                return outcome;
            }
            heap.push(static_cast<long>(weight) * estimateOf(child, parts) + g, created);
        }
    }
    outcome.memoryBytes = bestFirstMemory(visited, nodes, heap);
    return outcome;
}

} // namespace parlorix::SpiderSolver
