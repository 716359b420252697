/*
 * Holds the rules of each table format: stacks, blinds, prize points, titles and the JSON form.
 * One row of constants per tournament structure feeds the free functions, and GameMode combines a
 * structure with a player count, while cash games get fixed stacks and blinds. Titles are composed
 * in fixed English first and then localized through the same patterns, so a stored title and a
 * live one share one source. The raw strings serve as JSON values, feed the hash and, by their
 * first letter, mark the structure in id().
 */
#include "poker/game_mode.hpp"
#include "poker/game_mode_title.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace parlorix {

std::string_view rawValue(PokerVariant)
{
    return "holdem";
}

std::optional<PokerVariant> pokerVariantFromRaw(std::string_view raw)
{
    if (raw == "holdem") return PokerVariant::holdem;
    return std::nullopt;
}

namespace {

// Title and blurb stay untranslated here; title() and blurb() call tr each time, so the static
// table does not fix a language.
struct StructureInfo {
    std::string_view raw;
    const char* title;
    std::int64_t stack;
    std::int64_t handsPerLevel;
    double prizeFactor;
    const char* blurb;
};

const StructureInfo& info(TournamentStructure s)
{
    // The rows must stay in the order of the enum, because the enum's value is the index.
    static const StructureInfo table[] = {
        {"standard", trNoop("Standard"), 1500, 8, 1.0, trNoop("1,500 chips. Blinds rise every 8 hands.")},
        {"turbo", trNoop("Turbo"), 1000, 5, 0.75, trNoop("1,000 chips. Blinds rise every 5 hands. Quick and sharp.")},
        {"deep", trNoop("Deep Stack"), 3000, 10, 1.5,
         trNoop("3,000 chips. Blinds rise every 10 hands. Room to outplay people.")},
    };
    return table[static_cast<std::size_t>(s)];
}

// Prizes are rounded to the nearest integer, halves away from zero. A player count from a peer
// can be anything, so the product saturates instead of leaving the range of the result.
std::int64_t roundPoints(double value)
{
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double kTop = 9223372036854775808.0;
    const double r = std::round(value);
    if (!(r < kTop)) {
        // NaN also lands here, since it fails the less-than test, and gives 0.
        return r != r ? 0 : std::numeric_limits<std::int64_t>::max();
    }
    if (r < -kTop) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(r);
}

std::int64_t prizePool(std::int64_t players, TournamentStructure s)
{
    // Six players make 6 × 40 × 1.0 = 240 points in a standard game and 180 in a turbo.
    return roundPoints(static_cast<double>(players) * 40.0 * prizeFactor(s));
}

std::vector<double> shares(std::int64_t players)
{
    // Up to three players the winner takes the whole pool, up to six two places are paid, and
    // beyond that three. The length of the list is the number of paid places for both prize() and
    // payouts(), and each list adds up to 1.
    if (players <= 3) return {1.0};
    if (players <= 6) return {0.65, 0.35};
    return {0.5, 0.3, 0.2};
}

} // namespace

std::string_view rawValue(TournamentStructure s)
{
    return info(s).raw;
}

std::optional<TournamentStructure> tournamentStructureFromRaw(std::string_view raw)
{
    for (TournamentStructure s : kAllTournamentStructures) {
        if (info(s).raw == raw) return s;
    }
    return std::nullopt;
}

std::string title(TournamentStructure s)
{
    return tr(info(s).title);
}

std::string blurb(TournamentStructure s)
{
    return tr(info(s).blurb);
}

std::int64_t startingStack(TournamentStructure s)
{
    return info(s).stack;
}

std::int64_t handsPerLevel(TournamentStructure s)
{
    return info(s).handsPerLevel;
}

double prizeFactor(TournamentStructure s)
{
    return info(s).prizeFactor;
}

std::int64_t prize(std::int64_t place, std::int64_t players, TournamentStructure s)
{
    const auto paid = shares(players);
    // This must come before the place is used as an index; place 0 and negative places get the
    // flat 10 as well.
    if (place < 1 || place > static_cast<std::int64_t>(paid.size())) return 10;
    const double pool = static_cast<double>(prizePool(players, s));
    // The pool is already rounded, and the share is rounded again. Six players in a standard game
    // give 240 × 0.65 = 156 for first place and 84 for second.
    return roundPoints(pool * paid[static_cast<std::size_t>(place - 1)]);
}

std::vector<std::pair<std::int64_t, std::int64_t>> payouts(std::int64_t players, TournamentStructure s)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    const auto count = static_cast<std::int64_t>(shares(players).size());
    for (std::int64_t place = 1; place <= count; ++place) out.emplace_back(place, prize(place, players, s));
    return out;
}

const std::vector<BlindLevel>& BlindLevel::levels()
{
    static const std::vector<BlindLevel> schedule = {
        {10, 20},   {15, 30},   {25, 50},   {50, 100},  {75, 150},   {100, 200},
        {150, 300}, {200, 400}, {300, 600}, {400, 800}, {600, 1200}, {1000, 2000}};
    return schedule;
}

GameMode GameMode::sitAndGo(std::int64_t players, TournamentStructure structure, PokerVariant variant)
{
    return GameMode(Kind::sitAndGo, players, structure, variant);
}

GameMode GameMode::cash(std::int64_t players, PokerVariant variant)
{
    // The structure is a filler here: equality, the hash and the JSON form all leave it out for
    // cash.
    return GameMode(Kind::cash, players, TournamentStructure::standard, variant);
}

std::string GameMode::id() const
{
    if (kind_ == Kind::cash) return "cash" + std::to_string(players_);
    std::string out = "sng" + std::to_string(players_);
    // One letter is enough as long as the structures other than standard begin with different
    // letters.
    if (structure_ != TournamentStructure::standard) out += rawValue(structure_).front();
    return out;
}

std::int64_t GameMode::startingStack() const
{
    // The qualifier is needed because inside the class the plain name finds this member function,
    // which takes no structure.
    return kind_ == Kind::cash ? 1000 : parlorix::startingStack(structure_);
}

namespace {

// englishTitle picks these by position, so their order matters. The same array goes to
// localizeStored, which keeps composing and translating on identical patterns.
constexpr std::string_view kTitlePatterns[] = {trNoop("Cash Table \u00B7 %lld seats"), trNoop("Heads-Up \u00B7 %@"),
                                               trNoop("%@ \u00B7 %lld players")};
// The words englishTitle puts in place of %@ or returns as a whole title; a new structure's title
// belongs here too.
constexpr std::string_view kTitleWords[] = {trNoop("Heads-Up"), trNoop("Sit & Go"), "Standard", "Turbo", "Deep Stack"};

} // namespace

std::string GameMode::title() const
{
    return localizeStored(englishTitle(*this), storedGameModeTitles());
}

std::string englishTitle(const GameMode& mode)
{
    const auto players = static_cast<long long>(mode.players());
    if (!mode.isSitAndGo()) return formatText(kTitlePatterns[0], {players});
    const std::string structure = info(mode.structure()).title;
    // Two players get "Heads-Up" alone for standard, or with the structure added, as in "Heads-Up
    // · Turbo". Larger games lead with the structure, as in "Deep Stack · 9 players", and standard
    // is replaced by "Sit & Go".
    if (players == 2) {
        if (mode.structure() == TournamentStructure::standard) return "Heads-Up";
        return formatText(kTitlePatterns[1], {structure});
    }
    const std::string name = mode.structure() == TournamentStructure::standard ? std::string("Sit & Go") : structure;
    return formatText(kTitlePatterns[2], {name, players});
}

const StoredTextPatterns& storedGameModeTitles()
{
    static const StoredTextPatterns known{kTitlePatterns, kTitleWords};
    return known;
}

std::int64_t GameMode::blindLevelIndex(std::int64_t hand) const
{
    if (kind_ == Kind::cash) return 0;
    const std::int64_t last = static_cast<std::int64_t>(BlindLevel::levels().size()) - 1;
    // In a standard game hands 1 to 8 give index 0 and hand 9 gives (9 - 1) / 8 = 1. The last
    // level, index 11, starts at hand 89 and then stays. Hand numbers below 1 count as the first
    // hand.
    return std::min((std::max<std::int64_t>(hand - 1, 0)) / handsPerLevel(structure_), last);
}

BlindLevel GameMode::blinds(std::int64_t hand) const
{
    if (kind_ == Kind::cash) return BlindLevel{5, 10};
    return BlindLevel::levels()[static_cast<std::size_t>(blindLevelIndex(hand))];
}

bool operator==(const GameMode& a, const GameMode& b)
{
    if (a.kind_ != b.kind_ || a.players_ != b.players_) return false;
    // A cash mode's structure carries no meaning, so it does not take part.
    return a.kind_ == GameMode::Kind::cash || a.structure_ == b.structure_;
}

Json toJson(PokerVariant v)
{
    return Json(std::string(rawValue(v)));
}

PokerVariant pokerVariantFromJson(const Json& j)
{
    const auto v = pokerVariantFromRaw(json::text(j));
    if (!v) throw DecodeError("unknown poker variant");
    return *v;
}

Json toJson(TournamentStructure s)
{
    return Json(std::string(rawValue(s)));
}

TournamentStructure tournamentStructureFromJson(const Json& j)
{
    const auto s = tournamentStructureFromRaw(json::text(j));
    if (!s) throw DecodeError("unknown tournament structure");
    return *s;
}

Json toJson(const GameMode& mode)
{
    Json payload = Json::object();
    payload["players"] = mode.players();
    if (mode.isSitAndGo()) payload["structure"] = toJson(mode.structure());
    payload["variant"] = toJson(mode.variant());
    // The kind is the single outer key, as in {"sitAndGo": {"players": 6, "structure": "turbo",
    // "variant": "holdem"}}.
    return Json{{mode.isSitAndGo() ? "sitAndGo" : "cash", payload}};
}

GameMode gameModeFromJson(const Json& j)
{
    json::requireObject(j);
    auto variantOf = [](const Json& payload) {
        const Json* v = json::optionalMember(payload, "variant");
        // The default covers a missing member; a variant string that is present but unknown still
        // throws DecodeError.
        return v ? pokerVariantFromJson(*v) : PokerVariant::holdem;
    };
    // If both keys are present, sitAndGo wins and cash is not read.
    if (const Json* sng = json::optionalMember(j, "sitAndGo")) {
        const auto players = json::integerMember<std::int64_t>(*sng, "players");
        const Json* s = json::optionalMember(*sng, "structure");
        return GameMode::sitAndGo(players, s ? tournamentStructureFromJson(*s) : TournamentStructure::standard,
                                  variantOf(*sng));
    }
    const Json& cash = json::member(j, "cash");
    return GameMode::cash(json::integerMember<std::int64_t>(cash, "players"), variantOf(cash));
}

} // namespace parlorix

std::size_t std::hash<parlorix::GameMode>::operator()(const parlorix::GameMode& m) const noexcept
{
    std::size_t h = m.isSitAndGo() ? 0 : 1;
    auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::int64_t>{}(m.players()));
    // Mixed in for sit-and-go only, to agree with operator==: equal modes must have equal hashes,
    // and equality ignores a cash mode's structure.
    if (m.isSitAndGo()) mix(std::hash<std::string_view>{}(parlorix::rawValue(m.structure())));
    mix(std::hash<std::string_view>{}(parlorix::rawValue(m.variant())));
    return h;
}
