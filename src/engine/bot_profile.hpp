#pragma once

#include "core/json_support.hpp"
#include "engine/difficulty.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

Json toJson(Difficulty d);
Difficulty difficultyFromJson(const Json& j);

// A computer player's personality: its name and three style numbers.
struct BotProfile {
    std::string name;
    double looseness = 0;  // margin added to the equity a call needs; negative calls more readily
    double aggression = 0; // raises the probability of betting and raising
    double bluff = 0;      // the probability scale of a bluff

    // The eight profiles, Mei first and Lena last; tables pick from seeded shuffles of it.
    static const std::vector<BotProfile>& roster();

    friend bool operator==(const BotProfile&, const BotProfile&) = default;
};

} // namespace parlorix
