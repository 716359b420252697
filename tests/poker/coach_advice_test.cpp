/*
 * Checks the advice shown to a player: a name for the hand, an estimated equity, the price of a
 * call and a sentence drawn from them. The parts are tested alone first, then together through
 * compute(), and then through forSeat(), which takes its inputs from a live hand. The simulation
 * seed comes from the cards, so the same spot gives the same advice and exact comparison is
 * possible.
 */
#include "poker/coach_advice.hpp"
#include "core/seeded_generator.hpp"
#include "localizer_guard.hpp"
#include "card_text.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::cards;

TEST(CoachAdvice, StartingHandNames)
{
    struct Case {
        const char* hole;
        const char* name;
    };
    // The higher rank is named first whatever the order of the cards, and anything but two cards
    // gives an empty name.
    for (const auto& c : std::vector<Case>{{"6c 6d", "Pocket Sixes"},
                                           {"Ah Kh", "Ace-King suited"},
                                           {"Kh Ah", "Ace-King suited"},
                                           {"9s Td", "Ten-Nine offsuit"},
                                           {"2c 2s", "Pocket Twos"},
                                           {"Ah", ""},
                                           {"Ah Kh Qh", ""}}) {
        EXPECT_EQ(CoachAdvice::startingHandName(cards(c.hole)), c.name) << c.hole;
    }
    // The pattern and the rank words are looked up separately, so a translation has to supply
    // both. The guard must stay alive while the names are built.
    test_support::LanguageGuard french("fr", {{"Pocket %@", "Paire de %@"}, {"Sixes", "six"},
                                              {"%@-%@ suited", "%@-%@ assortis"}, {"Ace", "As"}, {"King", "Roi"}});
    EXPECT_EQ(CoachAdvice::startingHandName(cards("6c 6d")), "Paire de six");
    EXPECT_EQ(CoachAdvice::startingHandName(cards("Ah Kh")), "As-Roi assortis");
}

TEST(CoachAdvice, SuggestionsByEquityAndPrice)
{
    struct Case {
        double equity, potOdds;
        std::int64_t call, opponents;
        const char* text;
    };
    // With nothing to call, equity is judged against the number of opponents: 0.59 is well ahead
    // of two, while 0.70 is only slightly ahead of one. With a call to make, it is compared with
    // the pot odds. Equality counts as a fair price, as the last row shows, and 0.41 against 0.25
    // is far enough above to suggest a raise.
    const std::vector<Case> cases = {
        {0.59, 0, 0, 2, "You are well ahead. A bet builds the pot."},
        {0.39, 0, 0, 2, "Slightly ahead. A small bet or a check are both fine."},
        {0.38, 0, 0, 2, "Behind or unsure. Checking is cheap."},
        {0.30, 0.25, 50, 2, "The price is right. Calling is profitable in the long run."},
        {0.41, 0.25, 50, 2, "Strong spot. Calling is clearly profitable, raising is reasonable."},
        {0.24, 0.25, 50, 2, "The price is too high for your chances. Folding is the safe play."},
        {0.80, 0, 0, 1, "You are well ahead. A bet builds the pot."},
        {0.70, 0, 0, 1, "Slightly ahead. A small bet or a check are both fine."},
        {0.55, 0, 0, 1, "Behind or unsure. Checking is cheap."},
        {0.25, 0.25, 1, 0, "The price is right. Calling is profitable in the long run."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoachAdvice::suggestionText(c.equity, c.potOdds, c.call, c.opponents), c.text) << c.equity;
    }
}

TEST(CoachAdvice, SameCardsSameAdvice)
{
    const auto hole = cards("Jc Td");
    const auto board = cards("9h 8s 2c");
    EXPECT_EQ(CoachAdvice::seed(hole, board), 211346687u);
    const auto a = CoachAdvice::compute(hole, board, 2, 0, 60);
    EXPECT_EQ(a.handName, "Jack-high");
    // About 0.44, which against two opponents lies between the 0.39 and 0.59 rows above and so
    // gets the same "slightly ahead" text.
    EXPECT_EQ(a.equity, 0x1.c68acf13579bdp-2); // worked out separately, as in the equity tests
    EXPECT_EQ(a.potOdds, 0.0);
    EXPECT_EQ(a.suggestion, "Slightly ahead. A small bet or a check are both fine.");
    EXPECT_EQ(CoachAdvice::compute(hole, board, 2, 0, 60), a);

    // Pot odds are the call divided by the pot after calling: 50 / (150 + 50) = 0.25.
    const auto facing = CoachAdvice::compute(cards("Ah Kh"), {}, 0, 50, 150);
    EXPECT_EQ(facing.potOdds, 0.25);
    EXPECT_EQ(facing.handName, "Ace-King suited");
    EXPECT_EQ(CoachAdvice::compute(cards("Ah Kh"), {}, 1, 50, 150), facing); // at least one opponent
}

TEST(CoachAdvice, ForSeatUsesTheHandsPriceAndOpponents)
{
    std::vector<Seat> seats(4);
    for (std::size_t i = 0; i < seats.size(); ++i) {
        seats[i].id = static_cast<std::int64_t>(i);
        seats[i].stack = i == 3 ? 0 : 1000;
    }
    auto deck = Deck{Deck::standardCards()};
    SeededGenerator g(11);
    g.shuffle(deck.cards);
    HoldemHand h(seats, 0, 10, 20, deck);
    h.start();
    ASSERT_EQ(h.toAct, 0);
    const auto advice = CoachAdvice::forSeat(h, 0);
    // Seat 3 has no chips and does not count, leaving two opponents. Seat 0 must call 20 into the
    // blinds' 10 + 20 = 30.
    EXPECT_EQ(advice, CoachAdvice::compute(h.seats[0].hole, h.board, 2, 20, 30));
    EXPECT_NEAR(advice.potOdds, 20.0 / 50.0, 1e-15);
    h.act(PokerAction::fold());
    // The fold leaves one opponent, and seat 1 has already posted 10, so it needs only 10 more
    // while the pot stays at 30.
    EXPECT_EQ(CoachAdvice::forSeat(h, 1), CoachAdvice::compute(h.seats[1].hole, h.board, 1, 10, 30));
    // A seat number the table does not have gets advice for no cards rather than a crash.
    EXPECT_EQ(CoachAdvice::forSeat(h, 9).handName, "");
}

TEST(CoachAdvice, Json)
{
    const CoachAdvice a{"Pair of Aces", 0.8125, 0.25, "Behind or unsure. Checking is cheap."};
    const auto j = toJson(a);
    // Keys come out in alphabetical order, not in the order of the struct. Both fractions are
    // exact in binary, so they print briefly and survive the round trip.
    EXPECT_EQ(json::dump(j),
              R"({"equity":0.8125,"handName":"Pair of Aces","potOdds":0.25,"suggestion":"Behind or unsure. Checking is cheap."})");
    EXPECT_EQ(coachAdviceFromJson(j), a);
    // A missing field, a number for the name and a quoted equity must each fail to decode; no
    // default is filled in.
    for (const char* bad : {R"({"handName":"x","equity":0.5,"potOdds":0})",
                            R"({"handName":1,"equity":0.5,"potOdds":0,"suggestion":""})",
                            R"({"handName":"x","equity":"0.5","potOdds":0,"suggestion":""})"}) {
        EXPECT_FALSE(json::tryDecode([&] { return coachAdviceFromJson(Json::parse(bad)); })) << bad;
    }
}
