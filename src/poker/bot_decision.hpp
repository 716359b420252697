#pragma once

#include "poker/bot_profile.hpp"
#include "poker/holdem_hand.hpp"
#include "core/seeded_generator.hpp"

#include <cstdint>

namespace parlorix {

// What the difficulty changes in a computer player's decision.
struct DifficultyTuning {
    std::int64_t rounds = 350; // simulated deals of the equity estimate
    double noise = 0.06;       // the estimate is blurred by a uniform draw from [-noise, noise]
    double bluffFactor = 0.8;
    bool cheapCalls = true; // a cheap call with weak cards is allowed

    static DifficultyTuning of(Difficulty d);
};

// A computer player's action for `seat` (the hand's seat to act): a simulated equity, blurred
// by the difficulty, weighed against the pot with probabilities shaped by the style numbers.
// Draws from the generator in a fixed order, so a seeded table repeats its choices.
PokerAction botDecision(const HoldemHand& hand, std::int64_t seat, Difficulty difficulty,
                        SeededGenerator& generator, double looseness, double aggression, double bluff);

// A computer player's raise of `size` chips over the current bet: never below the minimum
// raise, never above the seat's all-in total, and where the range allows on a multiple of the
// small blind.
PokerAction botRaiseTo(const HoldemHand& hand, const ActionOptions& options, double size);

} // namespace parlorix
