/*
 * Scores a list of cards by counting, then returns at the strongest category that fits. One pass
 * fills counts per rank and per suit; the rank lists are read off from ace to two, so the first
 * entry of each is its highest. The order of the returns matters, because later steps rely on
 * stronger hands having left already. Ranks enter the score most important first, which lets
 * scores be compared as plain numbers.
 */
#include "poker/hand_rules.hpp"

#include "poker/hand_value.hpp"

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
    // Slots 1 to 14 are used, 1 being the low ace. For A-5-4-3-2 the slots 14 and 5 to 1 are set,
    // so the search gets down to 5 and returns 5, not 14. Repeated ranks just set the same slot
    // again.
    std::array<bool, 15> present{};
    for (int r : ranks) present[static_cast<std::size_t>(r)] = true;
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
    // Only five ranks fit in a score, so a flush of seven cards is cut to its best five; the list
    // must already be descending.
    return makeScore(category, ranks.first(std::min<std::size_t>(ranks.size(), 5)));
}

// Distinct ranks: never more than thirteen.
class RankList {
public:
    // There is no bound check: callers push each rank at most once per list, which fills thirteen
    // entries at most.
    void push(int r) { items_[size_++] = r; }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    int front() const { return items_[0]; }
    int operator[](std::size_t i) const { return items_[i]; }
    int* begin() { return items_.data(); }
    int* end() { return items_.data() + size_; }
    std::span<const int> view() const { return {items_.data(), size_}; }

private:
    std::array<int, 13> items_{};
    std::size_t size_ = 0;
};

} // namespace

std::uint32_t score(std::span<const Card> cards)
{
    // Counts per rank and per suit and rank; the lists below are read off them, so the common
    // path allocates nothing (the table builder calls this for every rank multiset).
    std::array<int, 15> counts{};
    std::array<std::array<int, 15>, 4> suitCounts{};
    std::array<int, 4> suitSizes{};
    for (const Card& c : cards) {
        if (c.rank < 2 || c.rank > 14) continue;
        const auto r = static_cast<std::size_t>(c.rank);
        const auto s = static_cast<std::size_t>(rawValue(c.suit));
        ++counts[r];
        ++suitCounts[s][r];
        ++suitSizes[s];
    }

    std::optional<std::vector<int>> flushList;
    for (std::size_t s = 0; s < 4; ++s) {
        if (suitSizes[s] < 5) continue;
        std::vector<int> ranks; // descending, repeats kept
        for (int r = 14; r >= 2; --r) {
            for (int k = 0; k < suitCounts[s][static_cast<std::size_t>(r)]; ++k) ranks.push_back(r);
        }
        if (const auto top = straightTop(ranks)) return build(HandCategory::straightFlush, {*top});
        if (!flushList) flushList = std::move(ranks);
    }

    RankList quads, trips, pairs, singles;
    for (int r = 14; r >= 2; --r) {
        switch (counts[static_cast<std::size_t>(r)]) {
        case 4: quads.push(r); break;
        case 3: trips.push(r); break;
        case 2: pairs.push(r); break;
        case 1: singles.push(r); break;
        default: break;
        }
    }

    if (!quads.empty()) {
        // The fifth card is the highest rank among the smaller groups: 9-9-9-9 with K-K-4 gives
        // kicker 13. With four cards alone it stays 0.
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
        // The lower trips can serve as the pair: K-K-K-9-9-9-2 gives 13 over 9. A real pair
        // replaces them only when its rank is higher.
        const int pair = std::max(trips[1], pairs.empty() ? 0 : pairs[0]);
        fullHouse = build(HandCategory::fullHouse, {trips[0], pair});
    }

    // Quads have already returned, so a full house is the only hand here that can beat the flush.
    if (flushList) return fullHouse ? *fullHouse : build(HandCategory::flush, *flushList);
    if (fullHouse) return *fullHouse;

    RankList distinct;
    for (int r = 14; r >= 2; --r) {
        if (counts[static_cast<std::size_t>(r)] > 0) distinct.push(r);
    }
    if (const auto top = straightTop(distinct.view())) return build(HandCategory::straight, {*top});

    if (!trips.empty()) {
        // Pairs followed by singles, sorted descending: with one trips and no full house there
        // are no pairs, but the rule reads the same either way.
        RankList rest;
        for (const auto* list : {&pairs, &singles}) {
            for (int r : list->view()) rest.push(r);
        }
        std::sort(rest.begin(), rest.end(), std::greater<>());
        RankList slots;
        slots.push(trips[0]);
        for (std::size_t i = 0; i < 2 && i < rest.size(); ++i) slots.push(rest[i]);
        return build(HandCategory::threeOfAKind, slots.view());
    }
    if (pairs.size() >= 2) {
        // A third pair can supply the fifth card: K-K-9-9-5-5-2 has kicker 5, but with an ace in
        // place of the 2 the single gives 14.
        int kicker = 0;
        for (std::size_t i = 2; i < pairs.size(); ++i) kicker = std::max(kicker, pairs[i]);
        if (!singles.empty()) kicker = std::max(kicker, singles[0]);
        return build(HandCategory::twoPair, {pairs[0], pairs[1], kicker});
    }
    if (pairs.size() == 1) {
        RankList slots;
        slots.push(pairs[0]);
        for (std::size_t i = 0; i < 3 && i < singles.size(); ++i) slots.push(singles[i]);
        return build(HandCategory::onePair, slots.view());
    }
    // A list without a usable card also ends here and scores 0.
    return build(HandCategory::highCard, singles.view());
}

} // namespace parlorix::hand_rules
