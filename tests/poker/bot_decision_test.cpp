/*
 * Checks the bots' betting choices on real hands dealt from seeded decks. One case pins how a
 * wished raise size becomes a legal total, another pins which random draws a decision uses, and
 * the last plays whole hands with bots in the seats. Decisions depend on the generator passed in,
 * so comparing generator states afterwards shows whether two runs made the same draws.
 */
#include "poker/bot_decision.hpp"

#include "poker/equity.hpp"

#include <gtest/gtest.h>

namespace parlorix {
namespace {

HoldemHand newHand(std::vector<std::int64_t> stacks, std::int64_t sb, std::int64_t bb, std::uint64_t seed)
{
    std::vector<Seat> seats;
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        Seat s;
        s.id = static_cast<std::int64_t>(i);
        s.name = 'P' + std::to_string(i);
        s.stack = stacks[i];
        seats.push_back(s);
    }
    Deck deck;
    deck.cards = Deck::standardCards();
    // The seed fixes the deck order, so the same arguments give the same hand again.
    SeededGenerator g(seed);
    g.shuffle(deck.cards);
    HoldemHand h(std::move(seats), 0, sb, bb, std::move(deck));
    h.start();
    return h;
}

TEST(BotDecision, RaiseTargetsStayLegalAndOnTheSmallBlindGrid)
{
    HoldemHand hand = newHand({1000, 1000, 1000}, 10, 20, 1);
    // Bring the hand to a flop where nothing is to call.
    while (hand.toAct && hand.street == Street::preflop) {
        // Checking or calling without a raise closes the preflop betting, and the loop ends once
        // the street changes.
        const auto o = *hand.options();
        hand.act(o.canCheck ? PokerAction::check() : PokerAction::call());
    }
    ASSERT_EQ(hand.currentBet, 0);
    const auto o = *hand.options();
    ASSERT_EQ(o.minRaiseTo, 20);
    struct Case {
        double size;
        std::int64_t to;
    };
    const Case cases[] = {
        {33.75, 30},   // 33 → at least 20 → down to 30
        {5, 20},       // below the minimum raise
        {49.9, 40},    // truncated, then down to the grid
        {-3, 20},      // never negative
        {5000, o.maxRaiseTo},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(botRaiseTo(hand, o, c.size), PokerAction::raise(c.to)) << c.size;
    }
    // An all-in total off the grid stays the all-in total.
    ActionOptions odd = o;
    odd.maxRaiseTo = 987;
    // 980 is the highest multiple of the small blind, 10, that does not exceed 987. With the
    // minimum at 985 no such multiple fits between the limits, so the minimum itself is expected.
    EXPECT_EQ(botRaiseTo(hand, odd, 5000), PokerAction::raise(980));
    odd.minRaiseTo = 985;
    EXPECT_EQ(botRaiseTo(hand, odd, 5000), PokerAction::raise(985));
    // An all-in total below the minimum raise is the all-in.
    odd.minRaiseTo = 20;
    odd.maxRaiseTo = 15;
    // When the limits cross, the maximum wins: a wish of 100 with a minimum of 20 still gives 15.
    EXPECT_EQ(botRaiseTo(hand, odd, 100), PokerAction::raise(15));
}

TEST(BotDecision, CheckWithoutARaiseStillDrawsEquityNoiseAndR)
{
    // The big blind after everyone limped, barred from raising (as after a short all-in).
    HoldemHand hand = newHand({1000, 1000, 1000}, 10, 20, 4);
    hand.act(PokerAction::call());
    hand.act(PokerAction::call());
    ASSERT_TRUE(hand.toAct);
    // Options are worked out from the seat's state, so the flag must be cleared before they are
    // read; the two asserts confirm that it took effect.
    hand.seats[static_cast<std::size_t>(*hand.toAct)].canRaise = false;
    ASSERT_TRUE(hand.options()->canCheck);
    ASSERT_FALSE(hand.options()->canRaise);
    const auto seat = *hand.toAct;
    SeededGenerator g(11);
    SeededGenerator expected(11);
    const auto& me = hand.seats[static_cast<std::size_t>(seat)];
    std::int64_t n = 0;
    for (const auto& s : hand.seats) {
        n += (s.id != seat && s.inHand && !s.folded) ? 1 : 0;
    }
    // Replays the draws expected at hard: 700 simulated deals against two opponents, then the
    // noise, then one more number. Order and count both matter, since the final comparison is of
    // generator states.
    estimateEquity(me.hole, hand.board, n, 700, expected);
    expected.nextDoubleClosed(-0.02, 0.02);
    expected.nextDouble(0, 1);
    EXPECT_EQ(botDecision(hand, seat, Difficulty::hard, g, 0, 0.5, 0.1), PokerAction::check());
    EXPECT_EQ(g, expected);
}

TEST(BotDecision, EveryDecisionIsLegalAndRepeatsFromTheSameGeneratorState)
{
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        HoldemHand hand = newHand({1500, 800, 300, 2500, 40, 1500}, 10, 20, seed);
        SeededGenerator g(seed * 31);
        const Difficulty d = kAllDifficulties[seed % 3];
        const auto& roster = BotProfile::roster();
        while (hand.toAct) {
            const auto seat = *hand.toAct;
            const auto& p = roster[static_cast<std::size_t>(seat) % roster.size()];
            // Copied before the decision advances g, so the second call starts from the same state
            // and must choose the same action.
            SeededGenerator copy = g;
            const PokerAction a = botDecision(hand, seat, d, g, p.looseness, p.aggression, p.bluff);
            EXPECT_EQ(botDecision(hand, seat, d, copy, p.looseness, p.aggression, p.bluff), a);
            EXPECT_TRUE(hand.isLegal(a)) << "seed " << seed;
            hand.act(a);
        }
        EXPECT_TRUE(hand.result.has_value());
    }
}

} // namespace
} // namespace parlorix
