/*
 * Checks the fast hand scorer against known totals and against slower scorers. Two tests walk
 * complete sets of combinations, seven cards through the table-driven CardSet sums and five
 * through HandValue, and tally the category held above bit 20 of a score. The third draws seeded
 * six- and seven-card hands and compares each score with the best of their five-card picks.
 */
#include "poker/hand_evaluator.hpp"
#include "poker/hand_rules.hpp"
#include "poker/hand_value.hpp"
#include "core/seeded_generator.hpp"
#include "reference_scorer.hpp"

#include <gtest/gtest.h>

#include <array>

using namespace parlorix;

TEST(EvaluatorExhaustive, EverySevenCardHandFallsInTheKnownCategoryCounts)
{
    const auto& t = evaluator::tables();
    std::array<std::uint64_t, 16> counts{};
    // Strictly rising indices visit each set of seven cards once, 133,784,560 in total. Each level
    // keeps the sum of the cards chosen so far, so the innermost loop adds one card instead of
    // seven.
    for (int a = 0; a < 52; ++a) {
        const auto sa = evaluator::CardSet{} + t.card(a);
        for (int b = a + 1; b < 52; ++b) {
            const auto sb = sa + t.card(b);
            for (int c = b + 1; c < 52; ++c) {
                const auto sc = sb + t.card(c);
                for (int d = c + 1; d < 52; ++d) {
                    const auto sd = sc + t.card(d);
                    for (int e = d + 1; e < 52; ++e) {
                        const auto se = sd + t.card(e);
                        for (int f = e + 1; f < 52; ++f) {
                            const auto sf = se + t.card(f);
                            for (int g = f + 1; g < 52; ++g) {
                                ++counts[evaluator::score(t, sf + t.card(g)) >> 20];
                            }
                        }
                    }
                }
            }
        }
    }
    const std::array<std::uint64_t, 9> expected = {23294460, 58627800, 31433400, 6461620, 6180020,
                                                   4047644,  3473184,  224848,   41584};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(counts[i], expected[i]) << "category " << i;
    // Slots 9 to 15 are values that four bits can hold but no category uses; a count there would
    // mean a damaged score.
    for (std::size_t i = 9; i < 16; ++i) EXPECT_EQ(counts[i], 0u);
}

TEST(EvaluatorExhaustive, EveryFiveCardHandMatchesThePlainScorer)
{
    const auto& deck = Deck::standardCards();
    std::array<std::uint64_t, 9> counts{};
    std::array<Card, 5> hand;
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        hand = {deck[a], deck[b], deck[c], deck[d], deck[e]};
                        const auto score = HandValue::evaluate(hand).score;
                        // Comparing before counting ends the test at the first wrong score, before
                        // that score is used as an index.
                        ASSERT_EQ(score, test_support::plainFiveCardScore(hand));
                        ++counts[score >> 20];
                    }
    const std::array<std::uint64_t, 9> expected = {1302540, 1098240, 123552, 54912, 10200,
                                                   5108,    3744,    624,    40};
    EXPECT_EQ(counts, expected);
}

TEST(EvaluatorExhaustive, SevenAndSixCardValuesMatchTheBestOfAllPicksOnASeededSample)
{
    SeededGenerator g(0x5EED5EEDull);
    auto deck = Deck::standardCards();
    for (int i = 0; i < 1500000; ++i) {
        // A partial shuffle is enough to draw seven fresh cards.
        for (std::size_t k = 0; k < 7; ++k) {
            // d picks among the cards not yet drawn: with k = 2 it lies in 0 to 49, so position 2
            // swaps with one of 2 to 51. The deck is not reset between rounds, but swaps keep it a
            // permutation of the 52 cards.
            const auto d = g.nextBelow(52 - k);
            std::swap(deck[k], deck[k + d]);
        }
        const std::size_t n = (i % 4 == 0) ? 6 : 7;
        const std::span<const Card> hand(deck.data(), n);
        const auto fast = HandValue::evaluate(hand).score;
        ASSERT_EQ(fast, test_support::plainBestScore(hand)) << i;
        if (i % 16 == 0) {
            ASSERT_EQ(fast, hand_rules::score(hand)) << i;
        }
    }
}
