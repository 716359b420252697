#include "solitaire/freecell.hpp"
#include "solitaire/freecell_solver.hpp"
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

} // namespace
} // namespace parlorix
