#pragma once

#include <gtest/gtest.h>

#include <vector>

namespace parlorix::testing {

// Plays a plan through the rules model; every move must be accepted and the end must be won.
template <typename G, typename Move>
::testing::AssertionResult replayWins(G game, const std::vector<Move>& plan)
{
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (!game.apply(plan[i])) {
            return ::testing::AssertionFailure() << "move " << i << " of " << plan.size() << " refused";
        }
    }
    if (!game.isWon()) {
        return ::testing::AssertionFailure() << "plan of " << plan.size() << " moves does not win";
    }
    return ::testing::AssertionSuccess();
}

} // namespace parlorix::testing
