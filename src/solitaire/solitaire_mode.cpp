/*
 * Converts modes and seeds to and from JSON, with storedName as the one source of the spellings,
 * so that writing and parsing agree.
 */
#include "solitaire/solitaire_mode.hpp"

namespace parlorix {

std::string_view storedName(SolitaireMode mode)
{
    switch (mode) {
    case SolitaireMode::random:
        return "random";
    case SolitaireMode::winnable:
        return "winnable";
    case SolitaireMode::daily:
        return "daily";
    }
    return "random";
}

std::optional<SolitaireMode> solitaireModeFromString(std::string_view text)
{
    // A mode missing from this list is still written by toJson, but its text no longer parses.
    for (SolitaireMode m : {SolitaireMode::random, SolitaireMode::winnable, SolitaireMode::daily}) {
        if (storedName(m) == text) {
            return m;
        }
    }
    return std::nullopt;
}

Json toJson(SolitaireMode mode)
{
    return std::string(storedName(mode));
}

SolitaireMode solitaireModeFromJson(const Json& j)
{
    const auto m = solitaireModeFromString(json::text(j));
    // Unknown text throws instead of falling back to random, so the caller must handle the
    // failure.
    if (!m) {
        throw DecodeError("unknown solitaire mode");
    }
    return *m;
}

Json seedToJson(std::uint64_t seed)
{
    return Json(seed);
}

std::uint64_t seedFromJson(const Json& j)
{
    return json::integer<std::uint64_t>(j);
}

} // namespace parlorix
