#pragma once

#include "profile/srgb_color.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace parlorix {

// The belt a level gives, white (level 1) to black (level 40).
enum class Belt : std::uint8_t { white = 0, yellow = 1, orange = 2, green = 3, blue = 4, brown = 5, red = 6, black = 7 };

inline constexpr Belt kAllBelts[] = {Belt::white, Belt::yellow, Belt::orange, Belt::green,
                                     Belt::blue,  Belt::brown,  Belt::red,    Belt::black};

constexpr std::int64_t rawValue(Belt b) { return static_cast<std::int64_t>(b); }
// 0 to 7 give the belt; anything else gives none.
std::optional<Belt> beltFromRaw(std::int64_t raw);
// Below 5 white, 5 yellow, 10 orange, 15 green, 20 blue, 25 brown, 30 red, from 40 black.
Belt beltForLevel(std::int64_t level);
// The localized colour word ("White").
std::string title(Belt b);
SrgbColor color(Belt b);

} // namespace parlorix
