#include "poker/hand_evaluator.hpp"
#include "poker/hand_rules.hpp"
#include "poker/hand_value.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace parlorix;

namespace {

std::size_t indexOf(const Card& c) { return static_cast<std::size_t>(rawValue(c.suit) * 13 + static_cast<int>(c.rank) - 2); }

evaluator::CardSet setOf(const std::vector<Card>& cards)
{
    evaluator::CardSet set;
    for (const Card& c : cards) set += evaluator::tables().card(indexOf(c));
    return set;
}

} // namespace

TEST(Evaluator, ClassesAreTheFiveCardScoresInAscendingOrder)
{
    const auto& scores = evaluator::tables().classScore;
    ASSERT_EQ(scores.size(), evaluator::kHandClasses + 1);
    // Seven-five-high is the lowest hand, the royal flush the highest.
    const int lowest[] = {7, 5, 4, 3, 2};
    EXPECT_EQ(scores[1], makeScore(HandCategory::highCard, lowest));
    EXPECT_EQ(scores.back(), (8u << 20) + (14u << 16));
    for (std::size_t c = 1; c < scores.size(); ++c) ASSERT_LT(scores[c - 1], scores[c]) << c;
}

// The flush test and the flush suit's cards for every suit, five to seven cards, with and
// without a flush; and a set made of a sum of cards added to a started one (as the equity
// estimate adds the hole cards to the board).
TEST(Evaluator, FlushesOfEverySuitAndSetsBuiltInParts)
{
    const char* hands[] = {
        "2c 5c 9c Jc Kc",       "3d 6d Td Qd Ad 4c",    "2h 3h 4h 5h 6h 7s 8d", "4s 7s 8s 9s Ks Kc Kd",
        "Ac Kc Qc Jc 9d 8d 7d", "Ts Js Qs Ks 2c 2d 2h", "2c 2d 2h 2s 3c 3d 3h", "Ah Kh Qh Jh Th 9h 8h",
        "9d 8d 7d 6d 5d 4d Ad", "As Ks Qs Js 9s",       "Ac Kd Qh Js Tc",
    };
    const auto& t = evaluator::tables();
    for (const char* text : hands) {
        const auto cards = Card::parseList(text);
        const auto expected = hand_rules::score(cards);
        EXPECT_EQ(evaluator::score(t, setOf(cards)), expected) << text;

        // The first two cards as a sum of cards alone, added to a set of the rest.
        const evaluator::CardSet hole = t.card(indexOf(cards[0])) + t.card(indexOf(cards[1]));
        const std::vector<Card> rest(cards.begin() + 2, cards.end());
        EXPECT_EQ(evaluator::score(t, setOf(rest) + hole), expected) << text;
    }
}
