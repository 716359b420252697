/*
 * Supplies the difficulty levels' texts and JSON form, and the fixed list of computer players.
 * Difficulties are stored as their raw numbers, and difficultyFromRaw checks the range for the
 * JSON reader too.
 */
#include "poker/bot_profile.hpp"

#include "core/localizer.hpp"

namespace parlorix {

std::optional<Difficulty> difficultyFromRaw(std::int64_t raw)
{
    if (raw < 0 || raw > 2) return std::nullopt;
    return static_cast<Difficulty>(raw);
}

std::string title(Difficulty d)
{
    switch (d) {
    case Difficulty::easy: return tr("Friendly");
    case Difficulty::normal: return tr("Regular");
    case Difficulty::hard: return tr("Sharp");
    }
    return {};
}

std::string blurb(Difficulty d)
{
    switch (d) {
    case Difficulty::easy: return tr("Loose, makes mistakes. Good for learning.");
    case Difficulty::normal: return tr("Solid, mixed styles.");
    case Difficulty::hard: return tr("Careful about odds, bluffs when it pays.");
    }
    return {};
}

Json toJson(Difficulty d)
{
    return Json(rawValue(d));
}

Difficulty difficultyFromJson(const Json& j)
{
    // Read at 64 bits so that the range check comes before narrowing: 256 cast straight to the
    // 8-bit enum would pass as easy.
    const auto d = difficultyFromRaw(json::integer<std::int64_t>(j));
    if (!d) throw DecodeError("difficulty out of range");
    return *d;
}

const std::vector<BotProfile>& BotProfile::roster()
{
    // Each row is name, looseness, aggression, bluff. Reordering the rows changes which players a
    // seeded shuffle yields.
    static const std::vector<BotProfile> profiles = {
        {"Mei", -0.03, 0.45, 0.05}, {"Wei", 0.02, 0.65, 0.15}, {"Rosa", 0.06, 0.35, 0.08},
        {"Sam", -0.05, 0.75, 0.2},  {"Hiro", 0, 0.55, 0.1},    {"Dana", 0.08, 0.5, 0.12},
        {"Jun", -0.02, 0.4, 0.03},  {"Lena", 0.03, 0.7, 0.18},
    };
    return profiles;
}

} // namespace parlorix
