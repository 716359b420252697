#pragma once

#include "core/json_support.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// The strength of every computer player at the table, chosen once in the settings.
enum class Difficulty : std::uint8_t { easy = 0, normal = 1, hard = 2 };

inline constexpr Difficulty kAllDifficulties[] = {Difficulty::easy, Difficulty::normal, Difficulty::hard};
constexpr int rawValue(Difficulty d) { return static_cast<int>(d); }
std::optional<Difficulty> difficultyFromRaw(std::int64_t raw);
// "Friendly", "Regular", "Sharp" in the interface language.
std::string title(Difficulty d);
std::string blurb(Difficulty d);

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
