#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace parlorix {

// Every sound effect of the program, in the order that seeds their synthesis.
enum class SoundCue {
    deal, flip, chip, chips, chipsPush, check, fold, turn, tick, allIn, win, bigWin, lose, pop,
    achievement, levelUp, milestone, shuffle, gasp, cheer, blocked
};

inline constexpr std::size_t soundCueCount = 21;

inline constexpr std::array<std::string_view, soundCueCount> soundCueNames{
    "deal", "flip", "chip", "chips", "chipsPush", "check", "fold", "turn", "tick", "allIn", "win",
    "bigWin", "lose", "pop", "achievement", "levelUp", "milestone", "shuffle", "gasp", "cheer",
    "blocked"};

inline constexpr std::string_view name(SoundCue cue) {
    return soundCueNames[static_cast<std::size_t>(cue)];
}

// A cue from its name; only the exact names give one.
inline std::optional<SoundCue> soundCueNamed(std::string_view text) {
    for (std::size_t i = 0; i < soundCueCount; ++i)
        if (soundCueNames[i] == text) return static_cast<SoundCue>(i);
    return std::nullopt;
}

} // namespace parlorix
