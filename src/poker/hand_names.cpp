#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "poker/hand_value.hpp"

#include <array>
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

std::size_t rankIndex(std::int64_t rank)
{
    return (rank >= 3 && rank <= 14) ? static_cast<std::size_t>(rank - 2) : 0;
}

struct Slots {
    std::optional<HandCategory> category;
    std::int64_t r1, r2;
};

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

std::string name(const Slots& s, bool localized)
{
    if (!s.category) return {};
    const Pattern p = patternOf(*s.category, s.r1);
    std::vector<FormatArg> args;
    const std::int64_t ranks[2] = {s.r1, s.r2};
    for (int i = 0; i < p.names; ++i) {
        const std::size_t index = rankIndex(ranks[i]);
        if (localized) {
            args.emplace_back(p.plural ? HandValue::rankPluralName(ranks[i]) : HandValue::rankName(ranks[i]));
        } else {
            args.emplace_back(std::string(p.plural ? kPlurals[index] : kNames[index]));
        }
    }
    return localized ? trf(p.text, args) : formatText(p.text, args);
}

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
                if (g == a) continue;
                enter(HandCategory::fullHouse, {a, g});
                if (g < a) enter(HandCategory::twoPair, {a, g});
            }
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

std::string HandValue::localizeStoredName(std::string_view english)
{
    const auto& table = storedNames();
    const auto it = table.find(std::string(english));
    if (it == table.end()) return std::string(english);
    return localizedName(it->second);
}

} // namespace parlorix
