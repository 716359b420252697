/*
 * Turns packed hand scores and two-card holdings into words, and stored English words back into
 * the interface language. Every name goes through fill(), which puts rank names into a pattern, so
 * one route writes both the English and the localized form. The two lookup tables are built by
 * running the English side over the playable ranks; a stored name is found by its exact text and
 * rebuilt from its score or ranks. Changing an English pattern or rank name changes those keys,
 * and names stored in the old wording would no longer be found.
 */
#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "poker/hand_value.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_map>

// Hand names: fixed English for storage, the interface language for display. Every English form
// depends only on the category and the first two deciding ranks.
namespace parlorix {

namespace {

constexpr std::array<const char*, 13> kNames = {
    trNoop("Two"),  trNoop("Three"), trNoop("Four"),  trNoop("Five"), trNoop("Six"),
    trNoop("Seven"), trNoop("Eight"), trNoop("Nine"), trNoop("Ten"),  trNoop("Jack"),
    trNoop("Queen"), trNoop("King"),  trNoop("Ace")};
constexpr std::array<const char*, 13> kPlurals = {
    trNoop("Twos"),   trNoop("Threes"), trNoop("Fours"), trNoop("Fives"), trNoop("Sixes"),
    trNoop("Sevens"), trNoop("Eights"), trNoop("Nines"), trNoop("Tens"),  trNoop("Jacks"),
    trNoop("Queens"), trNoop("Kings"),  trNoop("Aces")};

// Ranks start at 2 and the name arrays at 0, so 3 gives 1 and an ace (14) gives 12. The fallback 0
// keeps the index inside the arrays, even for the 0 in an unused score slot.
std::size_t rankIndex(std::int64_t rank)
{
    return (rank >= 3 && rank <= 14) ? static_cast<std::size_t>(rank - 2) : 0;
}

struct Slots {
    std::optional<HandCategory> category;
    std::int64_t r1, r2;
};

// Undoes the packing of makeScore() as far as names need it: 0x6D9000 splits into category 6, r1
// 13 and r2 9, which becomes "Kings full of Nines". Hands that differ only in the lower three
// ranks share a name.
Slots slotsOf(std::uint32_t score)
{
    return Slots{handCategoryFromRaw((score >> 20) & 0xF), (score >> 16) & 0xF, (score >> 12) & 0xF};
}

// The English pattern of a score's name with "%@" where a rank name goes, and whether the
// inserted names are plurals.
struct Pattern {
    const char* text;
    int names;
    bool plural;
};

Pattern patternOf(HandCategory category, std::int64_t r1)
{
    switch (category) {
    case HandCategory::highCard: return {trNoop("%@-high"), 1, false};
    case HandCategory::onePair: return {trNoop("Pair of %@"), 1, true};
    case HandCategory::twoPair: return {trNoop("%@ and %@"), 2, true};
    case HandCategory::threeOfAKind: return {trNoop("Three %@"), 1, true};
    case HandCategory::straight: return {trNoop("%@-high Straight"), 1, false};
    case HandCategory::flush: return {trNoop("%@-high Flush"), 1, false};
    case HandCategory::fullHouse: return {trNoop("%@ full of %@"), 2, true};
    case HandCategory::fourOfAKind: return {trNoop("Four %@"), 1, true};
    case HandCategory::straightFlush:
        if (r1 == 14) return {trNoop("Royal Flush"), 0, false};
        return {trNoop("%@-high Straight Flush"), 1, false};
    }
    return {"", 0, false};
}

// Names a language may translate whole, where filling the pattern with a rank's name reads
// wrong: French elides "de" before "As" ("Paire d'As", never "Paire de As").
constexpr std::string_view kWholeNames[] = {trNoop("Pair of Aces"), trNoop("Three Aces"), trNoop("Four Aces"),
                                            trNoop("Pocket Aces")};

// `pattern` filled with the names of `count` ranks, in English or in the interface language.
std::string fill(std::string_view pattern, const std::int64_t* ranks, int count, bool plural, bool localized)
{
    // The English form is made first even for a localized call, because the whole-name lookup
    // below compares finished English text.
    std::vector<FormatArg> english;
    for (int i = 0; i < count; ++i) {
        const std::size_t index = rankIndex(ranks[i]);
        english.emplace_back(std::string(plural ? kPlurals[index] : kNames[index]));
    }
    std::string name = formatText(pattern, english);
    if (!localized) return name;
    if (std::find(std::begin(kWholeNames), std::end(kWholeNames), name) != std::end(kWholeNames)) {
        // A table without the whole name builds it like any other.
        if (std::string whole = tr(name); whole != name) return whole;
    }
    std::vector<FormatArg> args;
    for (int i = 0; i < count; ++i) {
        args.emplace_back(plural ? HandValue::rankPluralName(ranks[i]) : HandValue::rankName(ranks[i]));
    }
    return trf(pattern, args);
}

std::string name(const Slots& s, bool localized)
{
    // Category bits 9 to 15 name no hand, and such a score gets an empty string.
    if (!s.category) return {};
    const Pattern p = patternOf(*s.category, s.r1);
    const std::int64_t ranks[2] = {s.r1, s.r2};
    return fill(p.text, ranks, p.names, p.plural, localized);
}

// Two hole cards: a pair, or the higher rank first, suited or not.
struct Starting {
    std::int64_t high, low;
    bool suited;
};

std::string startingName(const Starting& s, bool localized)
{
    const std::int64_t ranks[2] = {s.high, s.low};
    if (s.high == s.low) return fill(trNoop("Pocket %@"), ranks, 1, true, localized);
    return fill(s.suited ? trNoop("%@-%@ suited") : trNoop("%@-%@ offsuit"), ranks, 2, false, localized);
}

std::optional<Starting> startingOf(std::span<const Card> hole)
{
    if (hole.size() != 2) return std::nullopt;
    // This test and the mirrored one below must stay the same: with equal ranks, high is hole[0]
    // and low is hole[1], never one card twice.
    const Card& high = hole[0].rank >= hole[1].rank ? hole[0] : hole[1];
    const Card& low = hole[0].rank >= hole[1].rank ? hole[1] : hole[0];
    return Starting{high.rank, low.rank, hole[0].suit == hole[1].suit};
}

// Maps each English starting name to its ranks and suitedness. It is built on the first call and
// kept, with 169 entries: 13 pairs, 78 suited and 78 offsuit combinations.
const std::unordered_map<std::string, Starting>& storedStartingNames()
{
    static const auto table = [] {
        std::unordered_map<std::string, Starting> map;
        for (std::int64_t high = 2; high <= 14; ++high) {
            for (std::int64_t low = 2; low <= high; ++low) {
                for (const bool suited : {false, true}) {
                    // A pair passes through twice, once per suited value, but with the same name
                    // and fields, so emplace() dropping the second loses nothing.
                    const Starting s{high, low, suited && high != low};
                    map.emplace(startingName(s, false), s);
                }
            }
        }
        return map;
    }();
    return table;
}

// Maps each English made-hand name to one sample score. Ranks not entered stay 0, as a name uses
// at most the first two; such a score serves to rebuild a name, not to compare hands.
const std::unordered_map<std::string, std::uint32_t>& storedNames()
{
    static const auto table = [] {
        std::unordered_map<std::string, std::uint32_t> map;
        auto enter = [&](HandCategory c, std::initializer_list<int> ranks) {
            const std::uint32_t score = makeScore(c, std::span<const int>(ranks.begin(), ranks.size()));
            map[HandValue::englishName(score)] = score;
        };
        for (int a = 2; a <= 14; ++a) {
            enter(HandCategory::highCard, {a});
            enter(HandCategory::onePair, {a});
            enter(HandCategory::threeOfAKind, {a});
            enter(HandCategory::flush, {a});
            enter(HandCategory::fourOfAKind, {a});
            for (int g = 2; g <= 14; ++g) {
                // A full house needs two different ranks, and 13 over 9 and 9 over 13 are separate
                // names. Two pair puts the higher rank first, so only g below a is entered.
                if (g == a) continue;
                enter(HandCategory::fullHouse, {a, g});
                if (g < a) enter(HandCategory::twoPair, {a, g});
            }
            // The lowest straight has 5 on top (5-4-3-2-A), and a straight flush with top 14 is
            // entered as "Royal Flush".
            if (a >= 5) {
                enter(HandCategory::straight, {a});
                enter(HandCategory::straightFlush, {a});
            }
        }
        return map;
    }();
    return table;
}

} // namespace

std::string HandValue::rankName(std::int64_t rank)
{
    return tr(kNames[rankIndex(rank)]);
}

std::string HandValue::rankPluralName(std::int64_t rank)
{
    return tr(kPlurals[rankIndex(rank)]);
}

std::string HandValue::englishName(std::uint32_t score)
{
    return name(slotsOf(score), false);
}

std::string HandValue::localizedName(std::uint32_t score)
{
    return name(slotsOf(score), true);
}

std::string HandValue::rankPhrase(std::string_view englishPattern, std::int64_t rank, bool plural)
{
    return fill(englishPattern, &rank, 1, plural, true);
}

std::string HandValue::englishStartingName(std::span<const Card> hole)
{
    const auto s = startingOf(hole);
    return s ? startingName(*s, false) : std::string();
}

std::string HandValue::localizedStartingName(std::span<const Card> hole)
{
    const auto s = startingOf(hole);
    return s ? startingName(*s, true) : std::string();
}

std::string HandValue::localizeStoredName(std::string_view english)
{
    const std::string key(english);
    if (const auto it = storedNames().find(key); it != storedNames().end()) return localizedName(it->second);
    if (const auto it = storedStartingNames().find(key); it != storedStartingNames().end()) {
        return startingName(it->second, true);
    }
    return key;
}

} // namespace parlorix
