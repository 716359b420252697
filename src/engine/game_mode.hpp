#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace parlorix {

// How a sit-and-go's stacks and blinds run; also scales its prizes.
enum class TournamentStructure : std::uint8_t { standard, turbo, deep };

inline constexpr TournamentStructure kAllTournamentStructures[] = {
    TournamentStructure::standard, TournamentStructure::turbo, TournamentStructure::deep};

constexpr std::string_view rawValue(TournamentStructure s)
{
    switch (s) {
    case TournamentStructure::standard: return "standard";
    case TournamentStructure::turbo: return "turbo";
    case TournamentStructure::deep: return "deep";
    }
    return "standard";
}

constexpr std::optional<TournamentStructure> tournamentStructureFromRaw(std::string_view raw)
{
    for (const auto s : kAllTournamentStructures) {
        if (rawValue(s) == raw) {
            return s;
        }
    }
    return std::nullopt;
}

constexpr double prizeFactor(TournamentStructure s)
{
    switch (s) {
    case TournamentStructure::standard: return 1.0;
    case TournamentStructure::turbo: return 0.75;
    case TournamentStructure::deep: return 1.5;
    }
    return 1.0;
}

// The experience points a finishing place earns: the pool (players × 40 × the structure's
// factor) split among the paid places — one up to 3 players, two up to 6, three from 7 — and
// 10 for every other place. Rounded to the nearest integer, halves away from zero.
inline std::int64_t prize(std::int64_t place, std::int64_t players, TournamentStructure structure)
{
    const double pool = static_cast<double>(std::llround(static_cast<double>(players) * 40.0 *
                                                         prizeFactor(structure)));
    double share = 0;
    if (players <= 3) {
        share = place == 1 ? 1.0 : 0;
    } else if (players <= 6) {
        share = place == 1 ? 0.65 : place == 2 ? 0.35 : 0;
    } else {
        share = place == 1 ? 0.5 : place == 2 ? 0.3 : place == 3 ? 0.2 : 0;
    }
    return share > 0 ? std::llround(pool * share) : 10;
}

} // namespace parlorix
