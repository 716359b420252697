#pragma once

#include "core/localizer.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace parlorix {

// The strength of every computer player at the poker table, chosen once in the settings.
enum class Difficulty : std::uint8_t { easy = 0, normal = 1, hard = 2 };

inline constexpr Difficulty kAllDifficulties[] = {Difficulty::easy, Difficulty::normal,
                                                  Difficulty::hard};

constexpr std::int64_t rawValue(Difficulty d) { return static_cast<std::int64_t>(d); }

// 0 to 2 give the case; any other number gives none.
constexpr std::optional<Difficulty> difficultyFromRaw(std::int64_t raw)
{
    if (raw < 0 || raw > 2) {
        return std::nullopt;
    }
    return static_cast<Difficulty>(raw);
}

inline std::string title(Difficulty d)
{
    switch (d) {
    case Difficulty::easy: return tr("Friendly");
    case Difficulty::normal: return tr("Regular");
    case Difficulty::hard: return tr("Sharp");
    }
    return tr("Regular");
}

inline std::string blurb(Difficulty d)
{
    switch (d) {
    case Difficulty::easy: return tr("Loose, makes mistakes. Good for learning.");
    case Difficulty::normal: return tr("Solid, mixed styles.");
    case Difficulty::hard: return tr("Careful about odds, bluffs when it pays.");
    }
    return tr("Solid, mixed styles.");
}

} // namespace parlorix
