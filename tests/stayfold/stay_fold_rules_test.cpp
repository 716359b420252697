/*
 * Checks the rules and the bot directly, with no session or clock: the order of answers,
 * settlement in layers, the step from hand to hand, standings, the deal and hand names. Many tests
 * build a position with handOf, then either play it through apply and nextStreet or set the paid
 * stars by hand and call settle. Randomness comes from seeded generators, and comparing their
 * states afterwards shows how many numbers were drawn.
 */
#include "stayfold/stay_fold_bot.hpp"
#include "stayfold/stay_fold_rules.hpp"

#include "poker/hand_value.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace parlorix;

namespace {

// A hand in play from hole cards and a board, every seat with the given stars, seat 0 first.
StayFoldHand handOf(const std::vector<std::string>& holes, const std::string& board,
                    const std::vector<std::int64_t>& stars)
{
    StayFoldHand h;
    for (std::size_t i = 0; i < holes.size(); ++i) {
        SFSeat s;
        s.name = 'S' + std::to_string(i);
        s.hole = Card::parseList(holes[i]);
        s.budget = stars[i];
        // A seat without stars counts as folded too, so it is neither asked nor able to win.
        s.out = s.folded = stars[i] <= 0;
        h.seats.push_back(s);
    }
    h.board = Card::parseList(board);
    // The deck is whatever the holes and board leave over, so nextStreet cannot deal a card twice.
    // It stays in standard order, unshuffled, which makes later board cards repeatable.
    for (const auto& c : Deck::standardCards()) {
        bool used = std::find(h.board.begin(), h.board.end(), c) != h.board.end();
        for (const auto& seat : h.seats) {
            used = used || std::find(seat.hole.begin(), seat.hole.end(), c) != seat.hole.end();
        }
        if (!used) {
            h.deck.cards.push_back(c);
        }
    }
    h.street = h.board.empty() ? SFStreet::preflop : h.board.size() == 3 ? SFStreet::flop
                                                : h.board.size() == 4  ? SFStreet::turn
                                                                        : SFStreet::river;
    // Comes last because nextSeat looks at the seats filled in above. A test that changes what
    // seats have paid afterwards has to set the turn again.
    h.turn = h.nextSeat(h.button);
    return h;
}

} // namespace

TEST(StayFoldRules, ABoldMakesEarlierStaysAnswerAgainAndBlocksOtherBolds)
{
    auto h = handOf({"Ah Ad", "Kh Kd", "2c 7d", "3s 9h"}, "", {15, 15, 15, 15});
    ASSERT_EQ(h.turn, 1);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(h.stayCost(s), 1);
        EXPECT_TRUE(h.canBold(s));
    }
    ASSERT_TRUE(h.apply(1, SFChoice::stay));
    ASSERT_TRUE(h.apply(2, SFChoice::bold));
    EXPECT_EQ(h.at(2).paid, 2);
    // The Bold raises the level from 1 to 2. Seat 1 has paid 1 by then, so it owes 2 − 1 = 1 when
    // its turn comes round again.
    EXPECT_EQ(h.streetLevel, 2);
    EXPECT_FALSE(h.canBold(3));
    ASSERT_TRUE(h.apply(3, SFChoice::bold)); // not allowed: played as Stay
    EXPECT_EQ(h.at(3).paid, 2);
    EXPECT_EQ(h.at(3).bolds, 0);
    ASSERT_TRUE(h.apply(0, SFChoice::stay));
    EXPECT_EQ(h.turn, 1); // answered Stay before the Bold
    EXPECT_EQ(h.stayCost(1), 1);
    // An answer out of turn is refused outright, unlike the Bold above, which is accepted as a
    // Stay.
    EXPECT_FALSE(h.apply(2, SFChoice::stay)); // not its turn
    ASSERT_TRUE(h.apply(1, SFChoice::stay));
    EXPECT_EQ(h.turn, std::nullopt);
    h.nextStreet();
    EXPECT_EQ(h.street, SFStreet::flop);
    EXPECT_EQ(h.board.size(), 3u);
    EXPECT_EQ(h.streetLevel, 1);
}

TEST(StayFoldRules, AllInSeatsAreNeverAskedAndTwoBoldsEndBolding)
{
    // One star covers a Stay but not a Bold, which costs 2. Once it is paid the seat is all in.
    // The button moves to seat 1 so that seat 0 answers first.
    auto h = handOf({"Ah Ad", "Kh Kd"}, "", {1, 15});
    h.button = 1;
    h.turn = h.nextSeat(1);
    ASSERT_EQ(h.turn, 0);
    EXPECT_FALSE(h.canBold(0));
    ASSERT_TRUE(h.apply(0, SFChoice::stay));
    EXPECT_FALSE(h.needsToAct(0));

    auto g = handOf({"Ah Ad", "Kh Kd"}, "", {15, 15});
    // With 15 stars the seat could pay, so the refusal comes from the count of two.
    g.at(0).bolds = 2;
    EXPECT_FALSE(g.canBold(0));
}

TEST(StayFoldRules, AWalkoverLeavesTheBoardAndNamesAlone)
{
    auto h = handOf({"Ah Ad", "Kh Kd", "2c 7d"}, "", {15, 15, 15});
    ASSERT_TRUE(h.apply(1, SFChoice::bold));
    ASSERT_TRUE(h.apply(2, SFChoice::fold));
    ASSERT_TRUE(h.apply(0, SFChoice::fold));
    // The last fold settles the hand inside apply, with no call to nextStreet.
    ASSERT_TRUE(h.result);
    EXPECT_TRUE(h.result->walkover);
    EXPECT_TRUE(h.result->shownNames.empty());
    EXPECT_TRUE(h.board.empty());
    EXPECT_EQ(h.street, SFStreet::preflop);
    EXPECT_EQ(h.result->winners, std::vector<std::int64_t>{1});
    EXPECT_EQ(h.result->deltas, (std::vector<std::int64_t>{0, 0, 0})); // it only took its own stars back
}

TEST(StayFoldRules, AllInSeatsRunTheBoardOut)
{
    auto h = handOf({"Ah Ad", "Kh Kd", "Qc Qd"}, "2s 3s 4h", {4, 4, 15});
    for (std::int64_t s : {0, 1}) {
        h.at(s).paid = 4;
    }
    h.at(2).paid = 5;
    // handOf chose a turn before the paid stars were set. Now seats 0 and 1 are all in at 4 of 4,
    // and seat 2, though it has 10 left, has nobody to play against.
    h.turn = h.nextSeat(h.button);
    EXPECT_EQ(h.turn, std::nullopt);
    h.nextStreet();
    EXPECT_EQ(h.board.size(), 4u);
    EXPECT_EQ(h.turn, std::nullopt);
    // From the turn, one call deals the river and the next goes to the showdown and settles.
    h.nextStreet();
    h.nextStreet();
    ASSERT_TRUE(h.result);
    EXPECT_EQ(h.street, SFStreet::showdown);
    EXPECT_EQ(h.result->shownNames.size(), 3u);
}

// Settlement cases: paid per seat, who folded, and hands that make the winner of each layer.
TEST(StayFoldRules, LayeredPots)
{
    // A layer is the stars between two paid levels, and it goes to the best live hand among the
    // seats that reached it.
    struct Case {
        const char* what;
        std::vector<std::string> holes;
        std::vector<std::int64_t> paid;
        std::vector<bool> folded;
        std::vector<std::int64_t> winners;
        std::vector<std::int64_t> deltas;
    };
    const std::string board = "2s 5d 9c Jh 3c";
    // First case: 3 × 1 go to the aces, 3 − 1 = 2; the next 2 × 2 go to the kings, 4 − 3 = 1.
    // Second: seat 1 gets its lone 2 back, 2 − 3 = −1, and still counts as a winner. Third: the
    // aces take 3 × 2, 6 − 2 = 4, while the folded seat recovers 2 of its 4 and is no winner.
    // Fourth: 3 stars split as 2 and 1.
    const std::vector<Case> cases{
        {"the all-in seat holds the best hand", {"Ah Ad", "Kh Kd", "Qh Qd"}, {1, 3, 3}, {false, false, false},
         {0, 1}, {2, 1, -3}},
        {"a layer reached by one live seat goes back to it", {"Ah Ad", "Kh Kd", "7h 8d", "4c 6c"}, {1, 3, 1, 0},
         {false, false, true, true}, {0, 1}, {2, -1, -1, 0}},
        {"stars above the live seats go back to the folded seats that paid them", {"Ah Ad", "Kh Kd", "7h 8d"},
         {2, 2, 4}, {false, false, true}, {0}, {4, -2, -2}},
        {"a split of three stars gives the odd star to the lowest seat", {"Ah Kd", "7h 8d", "Ac Ks"},
         {1, 1, 1}, {false, false, false}, {0, 2}, {1, -1, 0}},
    };
    for (const auto& c : cases) {
        std::vector<std::int64_t> stars(c.holes.size(), 15);
        auto h = handOf(c.holes, board, stars);
        for (std::size_t i = 0; i < c.holes.size(); ++i) {
            h.seats[i].paid = c.paid[i];
            h.seats[i].folded = c.folded[i];
        }
        h.turn.reset();
        h.settle();
        ASSERT_TRUE(h.result) << c.what;
        EXPECT_EQ(h.result->winners, c.winners) << c.what;
        EXPECT_EQ(h.result->deltas, c.deltas) << c.what;
        // Settling only moves stars between seats, so the deltas must cancel out.
        std::int64_t sum = 0;
        for (const auto d : h.result->deltas) sum += d;
        EXPECT_EQ(sum, 0) << c.what;
    }
}

TEST(StayFoldRules, RecordingHandsMovesTheButtonAndMarksPlayersOut)
{
    StayFoldGame g({"A", "B", "C", "D"});
    // Everyone starts with 15 stars, so seat 1 drops to 0 in hand 1, and that hand number is kept
    // in outAfter.
    g.recordHand({0}, {20, -15, -3, -2});
    EXPECT_EQ(g.stars, (std::vector<std::int64_t>{35, 0, 12, 13}));
    EXPECT_EQ(g.outAfter[1], 1);
    EXPECT_EQ(g.button, 2); // seat 1 has no stars
    // Stars stop at 0 instead of going negative, and a seat already out keeps its first outAfter.
    // An empty winner list adds no win.
    g.recordHand({}, {0, -5, 0, 0});
    EXPECT_EQ(g.stars[1], 0);
    EXPECT_EQ(g.outAfter[1], 1);
    EXPECT_EQ(g.wins, (std::vector<std::int64_t>{1, 0, 0, 0}));

    StayFoldGame lone({"A", "B"});
    // Seat 1 is the only one with stars, so the search for the next button comes full circle and
    // ends where it began.
    lone.stars = {0, 5};
    lone.button = 1;
    lone.recordHand({}, {0, 0});
    EXPECT_EQ(lone.button, 1);
}

TEST(StayFoldRules, Standings)
{
    StayFoldGame g({"A", "B", "C", "D"});
    g.stars = {8, 8, 0, 0};
    g.outAfter = {std::nullopt, std::nullopt, 3, 5};
    // Starts in reverse, so seat 0 can only get ahead of seat 1, with equal stars, through the
    // comparator's own tie-break. Seat 3 went out after hand 5, later than seat 2 after hand 3,
    // and so ranks higher.
    std::vector<std::int64_t> order{3, 2, 1, 0};
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return g.ranksBefore(a, b); });
    EXPECT_EQ(order, (std::vector<std::int64_t>{0, 1, 3, 2}));
    EXPECT_EQ(g.leaders(), (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(g.playersWithStars(), 2);
}

TEST(StayFoldDeal, SeatsWithoutStarsSitOutAndTheDeckDealsFromItsEnd)
{
    SeededGenerator gen(42);
    // The copy is taken before the deal, so shuffling with it below gives the very deck that deal
    // used.
    SeededGenerator copy = gen;
    const auto h = StayFoldHand::deal({"A", "B", "C", "D"}, 5, {15, 0, 15, 15}, gen);
    std::vector<Card> deck = Deck::standardCards();
    copy.shuffle(deck);
    // 5 wraps round four seats to 1, and the button stays there although that seat has no stars.
    EXPECT_EQ(h.button, 1);
    EXPECT_TRUE(h.at(1).out && h.at(1).folded && h.at(1).hole.empty());
    EXPECT_EQ(h.turn, 2);
    EXPECT_EQ(h.at(0).hole[0], deck[51]);
    EXPECT_EQ(h.at(0).hole[1], deck[50]);
    // A seat gets both its cards at once, and seat 1 is passed over, so seat 2 starts at the third
    // card from the end. Three seats take 6 of 52, leaving 46.
    EXPECT_EQ(h.at(2).hole[0], deck[49]);
    EXPECT_EQ(h.deck.cards.size(), 46u);

    SeededGenerator again(42);
    const auto h2 = StayFoldHand::deal({"A", "B", "C", "D"}, 5, {15, 0, 15, 15}, again);
    EXPECT_EQ(h2.seats, h.seats);
    EXPECT_EQ(again, gen);
}

TEST(StayFoldHandNames, BeforeAndAfterTheFlop)
{
    // Expected names are built with HandValue's helpers, so the test does not fix the wording of
    // ranks.
    const auto name = [](const char* hole, const char* board) {
        return stayFoldHandName(Card::parseList(hole), Card::parseList(board));
    };
    EXPECT_EQ(name("Ah Ad", ""), "Pair of " + HandValue::rankPluralName(14));
    EXPECT_EQ(name("Ah Kh", ""), "Suited · " + HandValue::rankName(14) + " high");
    EXPECT_EQ(name("Ah Ks", ""), HandValue::rankName(14) + " high");
    // With a board the name comes from evaluating hole and board cards together, no longer from
    // the hole alone.
    const auto flop = Card::parseList("Ah Ks 2c 2d 9h");
    EXPECT_EQ(name("Ah Ks", "2c 2d 9h"), HandValue::localizeStoredName(HandValue::englishName(HandValue::evaluate(flop).score)));
}

TEST(StayFoldBot, EqualCardsGiveEqualDecisionsAndABlockedBoldOnlyDrawsTheNoise)
{
    EXPECT_EQ(StayFoldBot::cardSeed({}), 11u);
    EXPECT_EQ(StayFoldBot::cardSeed(Card::parseList("2c")), 11u * 31u + 2u);

    auto h = handOf({"Ah Ad", "Kh Kd", "2c 7d", "3s 9h"}, "", {15, 15, 15, 15});
    h.streetLevel = 2; // Bold not allowed any more
    h.turn = 1;
    SeededGenerator gen(7);
    SeededGenerator expected = gen;
    // Exactly one draw is expected. One more or less would shift the later decisions made from the
    // same generator.
    expected.next();
    EXPECT_EQ(StayFoldBot::choose(h, 1, gen, 1.0, 1.0), SFChoice::stay);
    EXPECT_EQ(gen, expected);
}

TEST(StayFoldBot, StrongHandsGoBoldWeakHandsFoldAgainstABigPrice)
{
    auto h = handOf({"2c 7d", "Ah Ad"}, "", {15, 15});
    h.turn = 1;
    SeededGenerator gen(3);
    // Heads-up the Bold bar is 1.1: even aces only stay.
    EXPECT_EQ(StayFoldBot::choose(h, 1, gen, 1.0, 1.0), SFChoice::stay);

    // Seat 0 holds four aces and three opponents remain, so its hand clears the Bold bar. The last
    // argument, boldness, then decides: 1 goes bold, 0 stays. Both calls start from seed 3, so the
    // noise is the same.
    auto four = handOf({"Ah Ad", "2c 7d", "3c 8d", "4c 9s"}, "As Ac Kd", {15, 15, 15, 15});
    four.turn = 0;
    SeededGenerator g2(3);
    EXPECT_EQ(StayFoldBot::choose(four, 0, g2, 1.0, 1.0), SFChoice::bold); // boldness 1 beats any draw
    SeededGenerator g3(3);
    EXPECT_EQ(StayFoldBot::choose(four, 0, g3, 1.0, 0.0), SFChoice::stay);

    // A caution far above 1 folds a poor hand: price 1/(4 + 0) × 0.8 × 10 = 2 > any equity.
    four.turn = 1;
    SeededGenerator g4(3);
    EXPECT_EQ(StayFoldBot::choose(four, 1, g4, 10.0, 0.0), SFChoice::fold);
}
