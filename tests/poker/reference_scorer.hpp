/*
 * Scores are single integers, so two hands compare with a plain less-than. One function turns five
 * cards into a category and its deciding ranks, packed into one value. The other feeds it each
 * five-card pick and keeps the highest result.
 */
#pragma once

// A plain five-card scorer written straight from the score layout, and the best of all five-card
// picks: slow and obvious, the yardstick for the fast evaluator.

#include "cards/card.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace parlorix::test_support {

// Expects exactly five cards with ranks 2 to 14. The category sits from bit 20 up, and the ranks
// fill four-bit slots from bit 16 down: K K A 9 4 gives 0x1DE940.
inline std::uint32_t plainFiveCardScore(std::span<const Card> five)
{
    std::array<int, 15> count{};
    bool flush = true;
    for (const Card& c : five) {
        ++count[static_cast<std::size_t>(c.rank)];
        flush = flush && c.suit == five[0].suit;
    }
    // Ranks ordered by how often they occur, then by rank: the deciding order of every category.
    std::vector<std::pair<int, int>> groups; // (count, rank)
    for (int r = 14; r >= 2; --r) {
        if (count[static_cast<std::size_t>(r)] > 0) groups.emplace_back(count[static_cast<std::size_t>(r)], r);
    }
    // Only counts are compared, so stability is what keeps equal counts in the falling rank order
    // of the loop above.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    int straightTop = 0;
    if (groups.size() == 5) {
        if (groups[0].second - groups[4].second == 4) straightTop = groups[0].second;
        // Five distinct ranks headed by 14 and 5 must be A 5 4 3 2, which counts as five-high,
        // below 6 5 4 3 2.
        if (groups[0].second == 14 && groups[1].second == 5) straightTop = 5;
    }
    int category;
    std::vector<int> ranks;
    if (straightTop && flush) {
        category = 8;
        ranks = {straightTop};
    } else if (groups[0].first == 4) {
        category = 7;
    } else if (groups[0].first == 3 && groups[1].first == 2) {
        category = 6;
    } else if (flush) {
        category = 5;
    } else if (straightTop) {
        category = 4;
        ranks = {straightTop};
    } else if (groups[0].first == 3) {
        category = 3;
    } else if (groups[0].first == 2 && groups[1].first == 2) {
        category = 2;
    } else if (groups[0].first == 2) {
        category = 1;
    } else {
        category = 0;
    }
    if (ranks.empty()) {
        for (const auto& g : groups) ranks.push_back(g.second);
    }
    std::uint32_t score = static_cast<std::uint32_t>(category) << 20;
    for (std::size_t i = 0; i < ranks.size(); ++i) score |= static_cast<std::uint32_t>(ranks[i]) << (16 - 4 * i);
    return score;
}

// Rising indices visit each combination once, 21 for seven cards. Fewer than five cards give 0,
// lower than any real hand.
inline std::uint32_t plainBestScore(std::span<const Card> cards)
{
    std::uint32_t best = 0;
    const std::size_t n = cards.size();
    std::array<Card, 5> five;
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            for (std::size_t c = b + 1; c < n; ++c)
                for (std::size_t d = c + 1; d < n; ++d)
                    for (std::size_t e = d + 1; e < n; ++e) {
                        five = {cards[a], cards[b], cards[c], cards[d], cards[e]};
                        best = std::max(best, plainFiveCardScore(five));
                    }
    return best;
}

} // namespace parlorix::test_support
