#include "solitaire/freecell.hpp"
#include "solitaire/freecell_solver.hpp"
#include "solitaire/klondike.hpp"
#include "solitaire/klondike_solver.hpp"
#include "solitaire/solitaire_mode.hpp"
#include "solitaire/spider.hpp"
#include "solitaire/spider_solver.hpp"

#include "solitaire_test_support.hpp"

#include <gtest/gtest.h>

namespace parlorix {
namespace {

// The winnable-deal table is exactly the deals 1 to 1512 that the solver wins at weight 3
// within 100000 expansions, and every plan replays to a win.
TEST(FreeCellTable, ReproducesTheWinnableDeals)
{
    std::vector<std::uint64_t> won;
    for (std::uint32_t n = 1; n <= 1512; ++n) {
        const FreeCell deal = FreeCell::deal(n);
        const auto outcome = FreeCellSolver::solve(deal, 100000, 3);
        if (outcome.solved()) {
            EXPECT_TRUE(testing::replayWins(deal, outcome.plan)) << n;
            won.push_back(n);
        }
    }
    EXPECT_EQ(won, FreeCell::winnableTable());
}

// Every deal of the Klondike tables is won by the solver within the in-app budget, so each can
// be hinted and watched, and its plan replays to a win.
TEST(KlondikeTables, EveryEntryIsWonWithinTheSessionBudget)
{
    for (Klondike::Draw d : {Klondike::Draw::one, Klondike::Draw::three}) {
        for (std::uint64_t seed : Klondike::winnableTable(d)) {
            const Klondike deal = Klondike::newGame(seed, d);
            const auto outcome = KlondikeSolver::solve(deal, kSolverBudget);
            ASSERT_TRUE(outcome.solved()) << seed;
            EXPECT_TRUE(testing::replayWins(deal, outcome.plan)) << seed;
        }
    }
}

// A plan as one number, to pin whole searches compactly.
template <typename Move>
std::uint64_t planHash(const std::vector<Move>& plan)
{
    std::uint64_t h = kFnvOffset;
    for (const Move& m : plan) {
        h = fnvMix(h, static_cast<std::uint64_t>(m.kind));
        if constexpr (requires { m.from; }) {
            h = fnvMix(h, static_cast<std::uint64_t>(m.from * 10000 + m.count * 100 + m.to + 1000000));
        } else {
            h = fnvMix(h, static_cast<std::uint64_t>(m.a * 10000 + m.b * 100 + m.c + 1000000));
        }
    }
    return h;
}

struct Pinned {
    std::uint64_t seed;
    int variant;
    SolveStatus status;
    long expansions;
    std::size_t planLength;
    std::uint64_t plan;
};

template <typename G>
void expectPinned(const G& game, const Pinned& p)
{
    const auto outcome = G::search(game, kSolverBudget);
    EXPECT_EQ(outcome.status, p.status) << p.seed;
    EXPECT_EQ(outcome.expansions, p.expansions) << p.seed;
    EXPECT_EQ(outcome.plan.size(), p.planLength) << p.seed;
    EXPECT_EQ(planHash(outcome.plan), p.plan) << p.seed;
}

// Hint searches at the session's budget, solved and failing, each pinned to its outcome, its
// expansion count and its plan: a faster search must still be the same search.
TEST(SolverSearches, SpiderSearchesArePinned)
{
    const std::vector<Pinned> pinned = {
        {10000, 1, SolveStatus::budgetExhausted, 60001, 0, 14695981039346656037ull},
        {10001, 1, SolveStatus::solved, 10771, 124, 4918328272447368031ull},
        {10005, 1, SolveStatus::solved, 4697, 122, 8425369823969563421ull},
        {10002, 2, SolveStatus::budgetExhausted, 60001, 0, 14695981039346656037ull},
        {10003, 2, SolveStatus::budgetExhausted, 60001, 0, 14695981039346656037ull},
        {10001, 4, SolveStatus::budgetExhausted, 60001, 0, 14695981039346656037ull},
        {10004, 4, SolveStatus::budgetExhausted, 60001, 0, 14695981039346656037ull},
    };
    for (const Pinned& p : pinned) {
        expectPinned(Spider::newGame(p.seed, static_cast<Spider::Suits>(p.variant)), p);
    }
}

TEST(SolverSearches, FreeCellSearchesArePinned)
{
    const std::vector<Pinned> pinned = {
        {1, 0, SolveStatus::solved, 1544, 109, 7987350719900212425ull},
        {9, 0, SolveStatus::solved, 12128, 129, 6317947400725944957ull},
        {139, 0, SolveStatus::budgetExhausted, 60001, 0, 14695981039346656037ull},
        {617, 0, SolveStatus::solved, 3253, 99, 9784924035943992614ull},
        {1000, 0, SolveStatus::solved, 249, 91, 14560985025308737689ull},
        {1234, 0, SolveStatus::solved, 205, 103, 14919145283193682479ull},
    };
    for (const Pinned& p : pinned) {
        expectPinned(FreeCell::deal(static_cast<std::uint32_t>(p.seed)), p);
    }
}

} // namespace
} // namespace parlorix
