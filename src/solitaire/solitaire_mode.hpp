#pragma once

#include "core/json_support.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace parlorix {

// How a new deal is chosen.
enum class SolitaireMode { random, winnable, daily };

std::string_view storedName(SolitaireMode mode);
// "random", "winnable", "daily"; anything else gives none.
std::optional<SolitaireMode> solitaireModeFromString(std::string_view text);
Json toJson(SolitaireMode mode);
SolitaireMode solitaireModeFromJson(const Json& j);

// The expansion budget the session gives every search.
inline constexpr int kSolverBudget = 60000;

// Seeds are whole unsigned 64-bit numbers; JSON keeps them as unsigned integers.
Json seedToJson(std::uint64_t seed);
std::uint64_t seedFromJson(const Json& j);

} // namespace parlorix
