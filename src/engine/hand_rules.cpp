/*
 * Scores a hand by counting its ranks and grouping them by suit, then testing the categories and
 * returning the best that fits. A straight flush is looked for within one suit, a plain straight
 * over the ranks of all suits, both through straightTop. The build overloads turn a category and
 * its deciding ranks into the score, so each caller lists those ranks in order of weight: the made
 * group first, then the kickers from high to low.
 */
#include "engine/hand_rules.hpp"

#include "engine/hand_value.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace parlorix::hand_rules {

namespace {

// The top rank of the highest straight among the ranks; an ace also counts as 1.
std::optional<int> straightTop(std::span<const int> ranks)
{
    std::array<bool, 15> present{};
    for (int r : ranks) present[static_cast<std::size_t>(r)] = true;
    // With A 2 3 4 5 the ace also fills slot 1, so the last window, 5 down to 1, matches and the
    // top is 5, not 14.
    present[1] = present[14];
    for (int top = 14; top >= 5; --top) {
        bool all = true;
        for (int r = top; r > top - 5; --r) all = all && present[static_cast<std::size_t>(r)];
        if (all) return top;
    }
    return std::nullopt;
}

std::uint32_t build(HandCategory category, std::initializer_list<int> ranks)
{
    return makeScore(category, std::span<const int>(ranks.begin(), ranks.size()));
}

std::uint32_t build(HandCategory category, std::span<const int> ranks)
{
    // Flush and high-card lists can hold more than five ranks, of which only the first five count.
    // The min keeps first() within a shorter list.
    return makeScore(category, ranks.first(std::min<std::size_t>(ranks.size(), 5)));
}

} // namespace

std::uint32_t score(std::span<const Card> cards)
{
    std::array<int, 15> counts{};
    std::array<std::vector<int>, 4> suitRanks;
    for (const Card& c : cards) {
        // Ranks outside 2 to 14 are skipped, which also keeps the index inside counts.
        if (c.rank < 2 || c.rank > 14) continue;
        const int r = static_cast<int>(c.rank);
        ++counts[static_cast<std::size_t>(r)];
        suitRanks[static_cast<std::size_t>(rawValue(c.suit))].push_back(r);
    }

    std::optional<std::vector<int>> flushList;
    for (auto& ranks : suitRanks) {
        if (ranks.size() < 5) continue;
        std::sort(ranks.begin(), ranks.end(), std::greater<>());
        if (const auto top = straightTop(ranks)) return build(HandCategory::straightFlush, {*top});
        // There is no return yet, because four of a kind or a full house would still beat this
        // flush.
        if (!flushList) flushList = ranks;
    }

    std::vector<int> quads, trips, pairs, singles;
    // Going down from the ace puts the highest rank at the front of each list.
    for (int r = 14; r >= 2; --r) {
        switch (counts[static_cast<std::size_t>(r)]) {
        case 4: quads.push_back(r); break;
        case 3: trips.push_back(r); break;
        case 2: pairs.push_back(r); break;
        case 1: singles.push_back(r); break;
        default: break;
        }
    }

    if (!quads.empty()) {
        int kicker = 0;
        for (const auto* list : {&trips, &pairs, &singles}) {
            if (!list->empty()) kicker = std::max(kicker, list->front());
        }
        return build(HandCategory::fourOfAKind, {quads[0], kicker});
    }

    std::optional<std::uint32_t> fullHouse;
    if (trips.size() == 1 && !pairs.empty()) {
        fullHouse = build(HandCategory::fullHouse, {trips[0], pairs[0]});
    } else if (trips.size() >= 2) {
        // With 9 9 9 5 5 5 K the lower trips serve as the pair, giving nines full of fives.
        const int pair = std::max(trips[1], pairs.empty() ? 0 : pairs[0]);
        fullHouse = build(HandCategory::fullHouse, {trips[0], pair});
    }

    if (flushList) return fullHouse ? *fullHouse : build(HandCategory::flush, *flushList);
    if (fullHouse) return *fullHouse;

    std::vector<int> distinct;
    for (int r = 14; r >= 2; --r) {
        if (counts[static_cast<std::size_t>(r)] > 0) distinct.push_back(r);
    }
    if (const auto top = straightTop(distinct)) return build(HandCategory::straight, {*top});

    if (!trips.empty()) {
        // Trips with a pair have already returned as a full house, so the kickers come from the
        // singles.
        std::vector<int> rest = pairs;
        rest.insert(rest.end(), singles.begin(), singles.end());
        std::sort(rest.begin(), rest.end(), std::greater<>());
        std::vector<int> slots{trips[0]};
        for (std::size_t i = 0; i < 2 && i < rest.size(); ++i) slots.push_back(rest[i]);
        return build(HandCategory::threeOfAKind, slots);
    }
    if (pairs.size() >= 2) {
        int kicker = 0;
        // A third pair can supply the kicker: 10 10 8 8 6 6 3 gives 10, 8 and 6.
        for (std::size_t i = 2; i < pairs.size(); ++i) kicker = std::max(kicker, pairs[i]);
        if (!singles.empty()) kicker = std::max(kicker, singles[0]);
        return build(HandCategory::twoPair, {pairs[0], pairs[1], kicker});
    }
    if (pairs.size() == 1) {
        std::vector<int> slots{pairs[0]};
        for (std::size_t i = 0; i < 3 && i < singles.size(); ++i) slots.push_back(singles[i]);
        return build(HandCategory::onePair, slots);
    }
    return build(HandCategory::highCard, singles);
}

} // namespace parlorix::hand_rules
