/*
 * Searches for moves that win a Klondike position, depth first with an explicit stack. Each step
 * copies a position, applies one move, plays the safe moves that follow and looks the result up in
 * a set of hashed positions before going deeper. The plan and the list of candidate moves are two
 * vectors shared by the whole stack: a frame remembers how long both were when it was entered, and
 * backtracking cuts them to that length. This works only while frames leave in last in, first out
 * order.
 */
#include "solitaire/klondike_solver.hpp"

namespace parlorix::KlondikeSolver {

namespace {

using Move = Klondike::Move;
using Kind = Move::Kind;

// Records what it plays, so the plan can be replayed from the position the caller passed in. These
// moves are no branching points: solve tries no alternative to them.
void playSafeMoves(Klondike& game, std::vector<Move>& plan)
{
    while (auto m = game.safeMove()) {
        game.apply(*m);
        plan.push_back(*m);
    }
}

// Appends the ordered moves of game to out; scratch is reused between calls.
void appendOrdered(const Klondike& game, std::vector<Move>& out, std::vector<Move>& scratch)
{
    scratch.clear();
    game.legalMoves(scratch);
    std::uint16_t present = 0;
    std::uint8_t prio[1024];
    const std::size_t n = std::min<std::size_t>(scratch.size(), sizeof prio);
    for (std::size_t i = 0; i < n; ++i) {
        prio[i] = static_cast<std::uint8_t>(priority(game, scratch[i]));
        present = static_cast<std::uint16_t>(present | (1u << prio[i]));
    }
    // One pass per priority that occurs, in place of a sort. Priorities 3, 9, 3 give the moves 0,
    // 2, 1.
    for (int p = 0; p <= 9; ++p) {
        if ((present & (1u << p)) == 0) {
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (prio[i] == p) {
                out.push_back(scratch[i]);
            }
        }
    }
}

// The candidates are the range movesBegin to movesEnd of the shared vector, next counts those
// tried, and base is the plan's length before the move that led here.
struct Frame {
    Klondike game;
    std::size_t movesBegin;
    std::size_t movesEnd;
    std::size_t next;
    std::size_t base;
};

} // namespace

std::uint64_t positionKey(const Klondike& g)
{
    std::uint64_t h = kFnvOffset;
    for (int i = 0; i < 7; ++i) {
        h = fnvMix(h, static_cast<std::uint64_t>(g.faceUp[static_cast<std::size_t>(i)]) + 101);
        for (std::uint8_t id : g.tableau.column(i)) {
            h = fnvMix(h, static_cast<std::uint64_t>(id) + 1);
        }
        h = fnvMix(h, 100);
    }
    for (std::uint8_t f : g.found) {
        h = fnvMix(h, static_cast<std::uint64_t>(f) + 201);
    }
    h = fnvMix(h, 99);
    for (std::uint8_t id : g.stock) {
        h = fnvMix(h, static_cast<std::uint64_t>(id) + 1);
    }
    // The marker keeps the border between the piles in the hash: without it, stock 5, 6 with waste
    // 7 would hash like stock 5 with waste 6, 7.
    h = fnvMix(h, 98);
    for (std::uint8_t id : g.waste) {
        h = fnvMix(h, static_cast<std::uint64_t>(id) + 1);
    }
    return h;
}

int priority(const Klondike& g, const Move& m)
{
    switch (m.kind) {
    case Kind::tableauToFoundation:
        return g.faceUp[static_cast<std::size_t>(m.a)] == 1 && g.faceDown(m.a) > 0 ? 0 : 3;
    case Kind::tableauToTableau: {
        const bool hasDown = g.faceDown(m.a) > 0;
        // The whole face-up run leaves, say m.b = 3 with three cards face up, and uncovers a
        // face-down card.
        if (m.b == g.faceUp[static_cast<std::size_t>(m.a)] && hasDown) {
            return 1;
        }
        if (!hasDown && m.b == g.tableau.size(m.a)) {
            return 6;
        }
        return g.tableau.empty(m.c) ? 7 : 5;
    }
    case Kind::wasteToFoundation:
        return 2;
    case Kind::wasteToTableau:
        return g.tableau.empty(m.a) ? 4 : 3;
    case Kind::draw:
        return 9;
    case Kind::foundationToTableau:
        return 8;
    }
    return 9;
}

std::vector<Move> orderedMoves(const Klondike& game)
{
    std::vector<Move> out;
    std::vector<Move> scratch;
    appendOrdered(game, out, scratch);
    return out;
}

SolveOutcome<Move> solve(const Klondike& game, int budget, const StopFlag* stop)
{
    SolveOutcome<Move> outcome;
    std::vector<Move>& plan = outcome.plan;
    plan.reserve(512);
    Klondike start = game;
    playSafeMoves(start, plan);
    if (start.isWon()) {
        outcome.status = SolveStatus::solved;
        return outcome;
    }
    if (budget < 1) {
        outcome.status = SolveStatus::budgetExhausted;
        plan.clear();
        return outcome;
    }
    auto finishWith = [&](const Klondike& g) {
        const auto finish = g.finishMoves();
        plan.insert(plan.end(), finish.begin(), finish.end());
        outcome.status = SolveStatus::solved;
        return outcome;
    };
    KeySet visited(static_cast<std::size_t>(std::min(budget, 1 << 20)));
    visited.insert(positionKey(start));
    if (start.canAutoFinish()) {
        return finishWith(start);
    }
    std::vector<Move> moves;
    moves.reserve(4096);
    std::vector<Move> scratch;
    scratch.reserve(256);
    std::vector<Frame> stack;
    stack.reserve(1024);
    appendOrdered(start, moves, scratch);
    stack.push_back(Frame{start, 0, moves.size(), 0, 0});
    long expansions = 1;
    bool exceeded = false;
    while (!stack.empty()) {
        if (exceeded) {
            outcome.status = SolveStatus::budgetExhausted;
            break;
        }
        Frame& top = stack.back();
        // Nothing left to try here. Cutting to base drops the move into this position together
        // with the safe moves after it, and the frame's candidates are the tail of moves because
        // deeper frames are gone.
        if (top.movesBegin + top.next >= top.movesEnd) {
            plan.resize(top.base);
            moves.resize(top.movesBegin);
            stack.pop_back();
            continue;
        }
        const Move m = moves[top.movesBegin + top.next];
        ++top.next;
        const std::size_t childBase = plan.size();
        Klondike child = top.game;
        child.apply(m);
        plan.push_back(m);
        playSafeMoves(child, plan);
        // Tested before the expansion is counted, so a win still counts when the budget is just
        // used up.
        if (child.isWon()) {
            outcome.status = SolveStatus::solved;
            outcome.expansions = expansions;
            return outcome;
        }
        // The start was expansion 1, and repeated positions count too. With a budget of 1, a first
        // child that is not won makes this 2 and ends the search.
        ++expansions;
        if (expansions > budget) {
            exceeded = true;
            plan.resize(childBase);
            continue;
        }
        if ((expansions & 255) == 0 && stopRequested(stop)) {
            outcome.status = SolveStatus::cancelled;
            break;
        }
        if (!visited.insert(positionKey(child))) {
            plan.resize(childBase);
            continue;
        }
        if (child.canAutoFinish()) {
            outcome.expansions = expansions;
            return finishWith(child);
        }
        const std::size_t begin = moves.size();
        appendOrdered(child, moves, scratch);
        stack.push_back(Frame{child, begin, moves.size(), 0, childBase});
    }
    // Stopping for the budget or a cancel leaves a frame on the stack, so an empty one means that
    // the tree was tried to its end.
    if (stack.empty()) {
        outcome.status = SolveStatus::exhausted;
    }
    outcome.expansions = expansions;
    plan.clear();
    return outcome;
}

} // namespace parlorix::KlondikeSolver
