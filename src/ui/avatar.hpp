#pragma once

#include "ui/palette.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace parlorix {

// Players without a picture are drawn as a coloured disc with initials or an animal. Colour
// and animal come from the name alone, so a player looks the same on every device and run.

inline constexpr std::array<double, 8> avatarHues{0.58, 0.02, 0.33, 0.75, 0.12, 0.48, 0.88, 0.20};
inline constexpr std::array<const char*, 12> avatarAnimals{
    "pawprint.fill", "hare.fill", "tortoise.fill", "bird.fill",   "cat.fill",  "dog.fill",
    "fish.fill",     "ladybug.fill", "leaf.fill",  "flame.fill", "bolt.fill", "moon.stars.fill"};

// FNV-1a (32-bit) of the UTF-8 bytes as given, modulo 1000003: 0 … 1000002, never seeded.
std::int64_t avatarHash(std::string_view name);

// Light at the top-leading corner to dark at the bottom-trailing one.
struct AvatarGradient {
    Color light, dark;
    friend bool operator==(const AvatarGradient&, const AvatarGradient&) = default;
};
AvatarGradient avatarGradientOfHue(double hue);
AvatarGradient avatarGradient(std::string_view name);
// The local player's colour setting, reduced to 0 … 7 first (a stored negative value wraps).
std::size_t avatarHueIndex(std::int64_t setting);

// First characters of the first two space-separated words, upper-cased; "?" for none.
std::string avatarInitials(std::string_view name);

// The animal symbol of a computer player's (or another player's) name.
const char* avatarAnimal(std::string_view name);

} // namespace parlorix
