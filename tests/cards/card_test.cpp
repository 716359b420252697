/*
 * Pins down the seeded random generator and the card values built on it: the deck, the labels, the
 * text parser and the JSON form. The generator tests come first, since a shuffle can only be
 * repeated if the number of steps each draw takes never changes. The remaining tests check cards
 * against fixed tables of accepted and refused input.
 */
#include "cards/card.hpp"
#include "core/seeded_generator.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace parlorix;

TEST(SeededGenerator, MatchesThePublishedSplitMix64Sequence)
{
    SeededGenerator g(1234567);
    const std::uint64_t expected[] = {6457827717110365317ull, 3203168211198807973ull,
                                      9817491932198370423ull, 4593380528125082431ull,
                                      16408922859458223821ull};
    for (std::uint64_t e : expected) {
        EXPECT_EQ(g.next(), e);
    }
    EXPECT_EQ(SeededGenerator(0).next(), 0xE220A8397B1DCDAFull);
}

TEST(SeededGenerator, BoundedDrawsAndShuffleConsumeTheFixedNumberOfSteps)
{
    SeededGenerator g(7);
    SeededGenerator ref(7);
    // Below 1 the answer can only be 0, yet the draw must still advance the state; ref takes one
    // plain step to show by how much.
    EXPECT_EQ(g.nextBelow(1), 0u);
    ref.next();
    EXPECT_EQ(g, ref); // one step even when the answer is forced

    // With zero or one element there is nothing to swap, so shuffling must leave the state where
    // it was.
    std::vector<int> none, one{5};
    g.shuffle(none);
    g.shuffle(one);
    EXPECT_EQ(g, ref);

    for (int i = 0; i < 10000; ++i) {
        // The bound runs from 1 to 97 and starts over, so the forced case of 1 comes up again and
        // again.
        const auto n = static_cast<std::uint64_t>(i % 97 + 1);
        EXPECT_LT(g.nextBelow(n), n);
        const double d = g.nextDouble(-1.0, 2.0);
        EXPECT_GE(d, -1.0);
        EXPECT_LT(d, 2.0);
        // The closed draw may return its upper end, hence LE here against LT for the half-open
        // draw above.
        const double c = g.nextDoubleClosed(0.5, 0.75);
        EXPECT_GE(c, 0.5);
        EXPECT_LE(c, 0.75);
    }
    EXPECT_EQ(g.nextDoubleClosed(3.0, 3.0), 3.0);
}

TEST(SeededGenerator, ShufflesTheStandardDeckToThePinnedOrder)
{
    // Computed independently from the definition of the generator and the forward shuffle.
    const std::vector<std::int64_t> expectedIds = {
        44, 11, 19, 23, 7,  53, 20, 51, 26, 41, 22, 37, 38, 39, 47, 10, 5,  40,
        25, 49, 58, 27, 18, 48, 32, 14, 6,  54, 24, 52, 55, 56, 35, 36, 28, 8,
        43, 12, 13, 42, 33, 50, 29, 57, 9,  17, 4,  21, 34, 59, 2,  3};
    SeededGenerator a(42), b(42);
    // Plain auto copies the shared deck. Shuffling through a reference would disturb the one deck
    // that standardCards() hands to everybody.
    auto deckA = Deck::standardCards();
    auto deckB = Deck::standardCards();
    a.shuffle(deckA);
    b.shuffle(deckB);
    EXPECT_EQ(deckA, deckB);
    std::vector<std::int64_t> ids;
    for (const Card& c : deckA) ids.push_back(c.id());
    EXPECT_EQ(ids, expectedIds);
    // The state after 51 steps from seed 42: a forward shuffle of 52 cards draws once per position
    // except the last. A draw too many or too few changes this number even if the order looked
    // right.
    EXPECT_EQ(a.state, 9587389500487022681ull);
}

TEST(Card, StandardDeckLabelsAndIds)
{
    const auto& deck = Deck::standardCards();
    ASSERT_EQ(deck.size(), 52u);
    EXPECT_EQ(deck.front(), (Card{2, Suit::clubs}));
    EXPECT_EQ(deck.back(), (Card{14, Suit::spades}));
    std::set<std::int64_t> ids;
    for (const Card& c : deck) ids.insert(c.id());
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(&deck, &Deck::standardCards());

    EXPECT_EQ((Card{14, Suit::spades}).label(), "A\u2660");
    EXPECT_EQ((Card{10, Suit::hearts}).label(), "10\u2665");
    // Ranks 15 and 16 lie above the ace, which is 14, and get joker names in place of rank and
    // suit.
    EXPECT_EQ(Card::label(16, Suit::hearts), "big joker");
    EXPECT_EQ(Card::label(15, Suit::clubs), "small joker");
    EXPECT_EQ(Card::rankLabel(15), "JK");
    EXPECT_EQ(Card::rankLabel(7), "7");
    EXPECT_TRUE(isRed(Suit::diamonds));
    EXPECT_FALSE(isRed(Suit::spades));
}

TEST(Card, ParseTable)
{
    const Card tenHearts{10, Suit::hearts}, aceSpades{14, Suit::spades};
    struct Case {
        const char* text;
        std::optional<Card> expected;
    };
    // Leading zeros and a plus sign are accepted, but 1 and 11 are not ranks in text. Twenty nines
    // overflow and give no card, while a long run of zeros before 3 is still a 3.
    const std::vector<Case> cases = {
        {"10h", tenHearts}, {"Th", tenHearts}, {"th", tenHearts}, {"10\u2665", tenHearts},
        {"as", aceSpades},  {"AS", aceSpades}, {"A\u2660", aceSpades},
        {"09c", Card{9, Suit::clubs}}, {"+2d", Card{2, Suit::diamonds}},
        {"h", std::nullopt}, {"1h", std::nullopt}, {"11h", std::nullopt}, {"Ax", std::nullopt},
        {"Jk", std::nullopt}, {"", std::nullopt}, {"-5c", std::nullopt}, {"0c", std::nullopt},
        {"00000000000000000000003c", Card{3, Suit::clubs}}, {"99999999999999999999c", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Card::parse(c.text), c.expected) << c.text;
    }
    // Words that are not cards, like the x, are dropped without failing the list, and repeated
    // spaces yield no empty entries.
    EXPECT_EQ(Card::parseList("  Qc  Qd x Qh  "),
              (std::vector<Card>{{12, Suit::clubs}, {12, Suit::diamonds}, {12, Suit::hearts}}));
}

TEST(Card, JsonRoundTripAndFailures)
{
    EXPECT_EQ(json::dump(toJson(Card{14, Suit::spades})), R"({"rank":14,"suit":3})");
    // Key order does not matter, the extra key is ignored and rank 99 is kept as it is; the suit,
    // in contrast, must be 0 to 3, as the first bad text shows.
    EXPECT_EQ(cardFromJson(Json::parse(R"({"suit":0,"rank":99,"x":1})")), (Card{99, Suit::clubs}));
    for (const char* bad : {R"({"rank":2,"suit":4})", R"({"rank":2})", R"({"suit":1})",
                            R"({"rank":"2","suit":1})", R"([2,1])"}) {
        EXPECT_FALSE(json::tryDecode([&] { return cardFromJson(Json::parse(bad)); })) << bad;
    }
    const auto deck = Deck::standardCards();
    EXPECT_EQ(cardsFromJson(toJson(deck)), deck);
}
