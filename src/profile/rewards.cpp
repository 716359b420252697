/*
 * Holds the fixed tables of daily missions and one-time awards and answers lookups by id, raw kind
 * name or day number. The constexpr rows carry the untranslated texts; the all() functions copy
 * the language-free columns once into vectors that last until the program ends, and forDay picks
 * from the mission copy. The title and detail functions go back to the rows and translate at each
 * call, so no translated text is stored here.
 */
#include "profile/rewards.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"

#include <algorithm>
#include <array>

namespace parlorix {

namespace {

// Indexed by the enumerator's number, so the order must match MissionKind exactly.
// missionKindFromRaw accepts these same texts, so rewording one makes a kind stored under the old
// word unreadable.
constexpr std::array<std::string_view, 7> kKindNames{
    "playHands", "winHands", "winShowdown", "bigPot", "strongHand", "playTournament", "topThree"};

struct MissionRow {
    std::string_view id;
    MissionKind kind;
    // Both numbers have the same type and rows are filled by position, so a swapped pair still
    // compiles: 10, 30 means ten hands for 30 XP.
    std::int64_t goal, reward;
    std::string_view icon, title;
};

// Row order and row count both feed forDay, so adding, removing or moving a row can change which
// missions a given day deals.
constexpr std::array<MissionRow, 9> kMissions{{
    {"play10", MissionKind::playHands, 10, 30, "suit.spade.fill", trNoop("Play 10 hands")},
    {"play25", MissionKind::playHands, 25, 60, "suit.spade.fill", trNoop("Play 25 hands")},
    {"win3", MissionKind::winHands, 3, 40, "trophy.fill", trNoop("Win 3 hands")},
    {"win6", MissionKind::winHands, 6, 70, "trophy.fill", trNoop("Win 6 hands")},
    {"show2", MissionKind::winShowdown, 2, 50, "eye.fill", trNoop("Win 2 hands at showdown")},
    {"bigpot", MissionKind::bigPot, 1, 60, "dollarsign.circle.fill", trNoop("Win a pot of 20 big blinds or more")},
    {"strong2", MissionKind::strongHand, 2, 50, "star.fill", trNoop("Win with two pair or better, twice")},
    {"sng1", MissionKind::playTournament, 1, 40, "flag.checkered", trNoop("Finish a Sit & Go")},
    {"top3", MissionKind::topThree, 1, 80, "medal.fill", trNoop("Finish in the top three of a Sit & Go")},
}};

struct AchievementRow {
    std::string_view id, icon, title, detail;
};

// The size is spelled out: a row too many fails to compile, but a row too few leaves a last entry
// with an empty id, so change the 17 together with the rows.
constexpr std::array<AchievementRow, 17> kAchievements{{
    {"first_hand", "figure.walk", trNoop("First Steps"), trNoop("Play your first hand.")},
    {"first_win", "drop.fill", trNoop("First Blood"), trNoop("Win a hand.")},
    {"hands_100", "calendar", trNoop("Regular player"), trNoop("Play 100 hands.")},
    {"wins_50", "tray.full.fill", trNoop("Pot Collector"), trNoop("Win 50 hands.")},
    {"showdown", "eye.fill", trNoop("Show and Tell"), trNoop("Win a hand at showdown.")},
    {"flush", "drop.triangle.fill", trNoop("Flush with Success"), trNoop("Win with a flush or better.")},
    {"boat", "house.fill", trNoop("Full House Party"), trNoop("Win with a full house or better.")},
    {"quads", "square.grid.2x2.fill", trNoop("Quad Squad"), trNoop("Win with four of a kind or better.")},
    {"big_pot", "fish.fill", trNoop("Big Fish"), trNoop("Win a pot of 30 big blinds or more.")},
    {"all_in_win", "bolt.heart.fill", trNoop("Nerves of Steel"), trNoop("Win a hand while all-in.")},
    {"champion", "crown.fill", trNoop("Champion"), trNoop("Win a Sit & Go.")},
    {"podium", "medal.fill", trNoop("On the Podium"), trNoop("Finish in the money in a Sit & Go.")},
    {"duelist", "person.2.fill", trNoop("Duelist"), trNoop("Win a heads-up match.")},
    {"streak_3", "flame.fill", trNoop("Regular Visitor"), trNoop("Claim the daily bonus 3 days in a row.")},
    {"streak_7", "flame.circle.fill", trNoop("Dedicated"), trNoop("Claim the daily bonus 7 days in a row.")},
    {"belt_orange", "figure.martial.arts", trNoop("Orange Belt"), trNoop("Reach level 10.")},
    {"generous", "gift.fill", trNoop("Generous"), trNoop("Tip the dealer 5 times.")},
}};

const AchievementRow* achievementRow(std::string_view id)
{
    for (const auto& row : kAchievements) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

} // namespace

std::string_view rawValue(MissionKind kind)
{
    // There is no bounds check: the kind must be one of the enumerators, since a larger number
    // would read past the table.
    return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<MissionKind> missionKindFromRaw(std::string_view raw)
{
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (kKindNames[i] == raw) return static_cast<MissionKind>(i);
    }
    return std::nullopt;
}

const std::vector<MissionTemplate>& MissionTemplate::all()
{
    static const std::vector<MissionTemplate> templates = [] {
        std::vector<MissionTemplate> out;
        for (const auto& row : kMissions) {
            out.push_back({std::string(row.id), row.kind, row.goal, row.reward, std::string(row.icon)});
        }
        return out;
    }();
    return templates;
}

std::vector<MissionTemplate> MissionTemplate::forDay(std::int64_t day)
{
    const auto& templates = all();
    const auto n = static_cast<std::int64_t>(templates.size());
    // Only the residue matters, so reduce before multiplying; the Euclidean residue keeps a
    // negative day inside the table.
    std::int64_t i = ((day % n) * 5 % n + n) % n;
    std::vector<MissionTemplate> picked;
    std::vector<MissionKind> kinds;
    // The walk is sure to find three kinds: a step of 2 shares no factor with 9 rows, so it
    // reaches each row, and the table has seven kinds. Day 2 starts at 10 mod 9 = 1 and deals
    // play25, win6 and bigpot; day -1 starts at 4 and deals show2, strong2 and top3. With an even
    // row count the walk would see only every second row.
    while (picked.size() < 3) {
        const MissionTemplate& t = templates[static_cast<std::size_t>(i % n)];
        if (std::find(kinds.begin(), kinds.end(), t.kind) == kinds.end()) {
            picked.push_back(t);
            kinds.push_back(t.kind);
        }
        i = (i + 2) % n;
    }
    return picked;
}

std::string MissionTemplate::title(std::string_view id)
{
    for (const auto& row : kMissions) {
        if (row.id == id) return tr(row.title);
    }
    return std::string(id);
}

const std::vector<Achievement>& Achievement::all()
{
    static const std::vector<Achievement> catalogue = [] {
        std::vector<Achievement> out;
        for (const auto& row : kAchievements) {
            out.push_back({std::string(row.id), std::string(row.icon)});
        }
        return out;
    }();
    return catalogue;
}

// The pointer leads into the catalogue, which does not change once built, so it stays valid for
// the rest of the run. An unknown id gives null.
const Achievement* Achievement::find(std::string_view id)
{
    for (const auto& a : all()) {
        if (a.id == id) return &a;
    }
    return nullptr;
}

std::string Achievement::title(std::string_view id)
{
    const auto* row = achievementRow(id);
    return row ? tr(row->title) : std::string(id);
}

std::string Achievement::detail(std::string_view id)
{
    const auto* row = achievementRow(id);
    return row ? tr(row->detail) : std::string();
}

} // namespace parlorix
