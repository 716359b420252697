/*
 * Checks HandValue from scoring through to names, best-five selection and JSON. Expected scores
 * are written as a category and its deciding ranks, and HandValue::evaluate is compared with them,
 * with hand_rules and, on seeded hands, with a plain reference scorer. Because hands are ordered
 * by that one packed number, cards that do not play must leave it unchanged.
 */
#include "poker/hand_rules.hpp"
#include "poker/hand_value.hpp"
#include "core/seeded_generator.hpp"
#include "reference_scorer.hpp"
#include "card_text.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::cards;

namespace {

// Takes the category as a number, 0 for high card up to 8 for straight flush, so a row reads like
// the packed score: (6, {13, 9}) gives 0x6D9000, with the unused rank slots left at zero.
std::uint32_t scoreOfRanks(int category, std::initializer_list<int> ranks)
{
    return makeScore(static_cast<HandCategory>(category), std::span<const int>(ranks.begin(), ranks.size()));
}

} // namespace

TEST(HandValue, ScoresAndNamesOfTypicalHands)
{
    struct Case {
        const char* hand;
        std::uint32_t score;
        const char* name;
    };
    // Several rows contain more than one hand. 9h 8h 7h 6h 2h Tc 5d has a ten-high straight and a
    // heart flush, but not in the same five cards, so it scores as a flush. Of two threes of a
    // kind the higher leads the full house, and of three pairs the lowest supplies just the side
    // card. An ace below a two counts low, which makes that straight five-high.
    const std::vector<Case> cases = {
        {"As 2d 3c 4h 5s", scoreOfRanks(4, {5}), "Five-high Straight"},
        {"2d 3c 4h 5s 6s", scoreOfRanks(4, {6}), "Six-high Straight"},
        {"Ts Js Qs Ks As 2c 2d", 8u * (1 << 20) + 14u * (1 << 16), "Royal Flush"},
        {"9h 8h 7h 6h 5h", scoreOfRanks(8, {9}), "Nine-high Straight Flush"},
        {"Ah 2h 3h 4h 5h 6c 7c", scoreOfRanks(8, {5}), "Five-high Straight Flush"},
        {"Kc Kd Kh 9c 9d 9h 2s", scoreOfRanks(6, {13, 9}), "Kings full of Nines"},
        {"Kc Kd 9c 9d 4h 4s 2s", scoreOfRanks(2, {13, 9, 4}), "Kings and Nines"},
        {"Qc Qd Qh Qs 8c 8d 8h", scoreOfRanks(7, {12, 8}), "Four Queens"},
        {"Ah Jh 9h 4h 2h Kd Qc", scoreOfRanks(5, {14, 11, 9, 4, 2}), "Ace-high Flush"},
        {"Ah Jh 9h 4h 2h 3h 8d", scoreOfRanks(5, {14, 11, 9, 4, 3}), "Ace-high Flush"},
        {"9h 8h 7h 6h 2h Tc 5d", scoreOfRanks(5, {9, 8, 7, 6, 2}), "Nine-high Flush"},
        {"6c 6d As Kd 9h 4c 2s", scoreOfRanks(1, {6, 14, 13, 9}), "Pair of Sixes"},
        {"7c 7d 7h As Kd 4c 2s", scoreOfRanks(3, {7, 14, 13}), "Three Sevens"},
        {"Ac Qd 9h 7s 5c 4d 2h", scoreOfRanks(0, {14, 12, 9, 7, 5}), "Ace-high"},
        {"Ac Kd Qh Js Tc 9d 8h", scoreOfRanks(4, {14}), "Ace-high Straight"},
        {"Ac Ad Kc Kd Qc Qd Jh", scoreOfRanks(2, {14, 13, 12}), "Aces and Kings"},
        {"Ac Ad Ah Kc Kd Kh 2c", scoreOfRanks(6, {14, 13}), "Aces full of Kings"},
    };
    for (const auto& c : cases) {
        const auto hand = cards(c.hand);
        const HandValue v = HandValue::evaluate(hand);
        EXPECT_EQ(v.score, c.score) << c.hand;
        EXPECT_EQ(v.score, hand_rules::score(hand)) << c.hand;
        EXPECT_EQ(HandValue::englishName(v.score), c.name) << c.hand;
    }
    EXPECT_LT(HandValue::evaluate(cards("As 2d 3c 4h 5s")), HandValue::evaluate(cards("2d 3c 4h 5s 6s")));
}

TEST(HandValue, HandsThatDifferBeyondTheFifthCardTie)
{
    // The last two cards of each hand differ but lie outside the best five, so the scores are
    // equal. In the next comparison the nine is the side card, and the two cards below it are
    // ignored.
    EXPECT_EQ(HandValue::evaluate(cards("Ac Kd Qh Js 9c 3d 2h")),
              HandValue::evaluate(cards("As Kh Qc Jd 9h 4s 3c")));
    EXPECT_EQ(HandValue::evaluate(cards("Ac Ad Kh Ks 9c 8d 2h")),
              HandValue::evaluate(cards("Ah As Kc Kd 9d 7s 6c")));
}

TEST(HandValue, InputsNoDealMakesFollowTheRules)
{
    // Two decks' worth: a flush and a full house at once; the full house is named.
    const auto doubled = cards("Ah Ah Ah Kh Kh 9h 2h");
    // All seven cards are hearts, so both hands are present; full house is category 6 and flush is
    // 5.
    EXPECT_EQ(HandValue::evaluate(doubled).category(), HandCategory::fullHouse);
    EXPECT_EQ(HandValue::evaluate(doubled).score, hand_rules::score(doubled));
    // Jokers and other numbers carry no poker value and are left out instead of misread.
    const std::vector<Card> withJoker = {{15, Suit::clubs}, {99, Suit::hearts}, {14, Suit::spades},
                                         {14, Suit::hearts}, {3, Suit::clubs}, {7, Suit::clubs},
                                         {9, Suit::diamonds}};
    // Five cards remain once 15 and 99 are dropped: two aces with 9, 7 and 3 beside them.
    EXPECT_EQ(HandValue::evaluate(withJoker).score, scoreOfRanks(1, {14, 9, 7, 3}));
    EXPECT_EQ(HandValue::evaluate(std::vector<Card>{}).score, 0u);
}

TEST(HandValue, MatchesTheRulesAndThePlainReferenceOnSeededHands)
{
    SeededGenerator g(20261216);
    for (int i = 0; i < 60000; ++i) {
        auto deck = Deck::standardCards();
        g.shuffle(deck);
        // nextBelow(3) gives 0 to 2, so hands have five to seven cards. Each score must agree with
        // two other scorers, so a mistake shared with one of them can still show up against the
        // other.
        const std::size_t n = 5 + static_cast<std::size_t>(g.nextBelow(3));
        const std::span<const Card> hand(deck.data(), n);
        const std::uint32_t fast = HandValue::evaluate(hand).score;
        ASSERT_EQ(fast, hand_rules::score(hand)) << i;
        ASSERT_EQ(fast, test_support::plainBestScore(hand)) << i;
    }
}

TEST(HandValue, BestFiveKeepsTheEarliestPickAmongEqualOnes)
{
    // The pair of aces with K Q J: the 2 at position 5 and the 3 at position 6 never play.
    const auto seven = cards("Ac Ad Kh Qs Jc 2d 3h");
    EXPECT_EQ(HandValue::bestFive(seven), cards("Ac Ad Kh Qs Jc"));
    // A board straight that both sixes complete: the first six (position 0) is chosen.
    const auto twoWays = cards("6c 6d 5h 4s 3c 2d");
    EXPECT_EQ(HandValue::bestFive(twoWays), cards("6c 5h 4s 3c 2d"));
    const auto five = cards("2c 7d 9h Js Kc");
    // Five cards allow a single pick, which is returned in the order given.
    EXPECT_EQ(HandValue::bestFive(five), five);
    const auto flush = cards("Ah Jh 9h 4h 2h 3h 8d");
    // The 2h stands before the 3h and is still left out: position decides between equal picks, and
    // the score comes first. The chosen cards keep their input order.
    EXPECT_EQ(HandValue::bestFive(flush), cards("Ah Jh 9h 4h 3h"));
}

TEST(HandValue, CategoriesAndJson)
{
    // The loop goes one step past each end of the valid range 0 to 8, so both bounds are tested.
    for (std::int64_t raw = -1; raw <= 9; ++raw) {
        const auto c = handCategoryFromRaw(raw);
        EXPECT_EQ(c.has_value(), raw >= 0 && raw <= 8);
        if (c) {
            EXPECT_EQ(rawValue(*c), raw);
        }
    }
    EXPECT_EQ(title(HandCategory::threeOfAKind), "Three of a Kind");
    // The top byte is cleared, leaving the 24 bits that hold the category and five rank slots.
    EXPECT_EQ(HandValue::standardScore(0xAB812345u), 0x812345u);

    const HandValue v{scoreOfRanks(6, {13, 9})};
    // 7180288 is 0x6D9000: category 6, then ranks 13 and 9.
    EXPECT_EQ(json::dump(toJson(v)), R"({"score":7180288})");
    EXPECT_EQ(handValueFromJson(toJson(v)), v);
    // Decoding accepts the full unsigned 32-bit range, even a value that no hand can score. The
    // first two bad inputs below lie just outside that range; the others lack the score key or are
    // no object.
    EXPECT_EQ(handValueFromJson(Json::parse(R"({"score":4294967295})")).score, 0xFFFFFFFFu);
    for (const char* bad : {R"({"score":-1})", R"({"score":4294967296})", R"({"value":3})", "3"}) {
        EXPECT_FALSE(json::tryDecode([&] { return handValueFromJson(Json::parse(bad)); })) << bad;
    }
}
