/*
 * Plays hands through HoldemHand and checks blinds, turn order, betting limits, pots and payouts.
 * makeHand seats the players and starts the hand; the tests then call act() for whichever seat
 * toAct names until result is set, and read what happened from the events, the seats and the
 * result. Stacked decks from dealing fix the winner where it matters, and seeded decks pin one
 * showdown and drive a long random run. Actions and streets also have their JSON forms checked.
 */
#include "poker/holdem_hand.hpp"
#include "core/seeded_generator.hpp"
#include "card_text.hpp"

#include <gtest/gtest.h>

#include <numeric>

using namespace parlorix;
using parlorix::testing::cards;

namespace {

// A deck that deals `first` in order (hole cards round by round, then the board) and the rest
// of the standard cards after them.
Deck dealing(const char* first)
{
    const auto cards = Card::parseList(first);
    Deck d;
    for (const Card& c : Deck::standardCards()) {
        // Listed cards are left out of the rest, so the deck still holds 52 different cards after
        // they are added back.
        if (std::find(cards.begin(), cards.end(), c) == cards.end()) d.cards.push_back(c);
    }
    // Cards are dealt from the back of the vector, so the list goes in reversed: its first card
    // ends up last and is dealt first.
    d.cards.insert(d.cards.end(), cards.rbegin(), cards.rend());
    return d;
}

// Ids equal seat positions, so the tests can use one number for both. start() posts the blinds and
// deals; the returned hand may already be finished when nobody has a decision left, and has no
// events when fewer than two seats have chips.
HoldemHand makeHand(std::vector<std::int64_t> stacks, std::int64_t button, std::int64_t small,
                    std::int64_t big, Deck deck = dealing(""))
{
    std::vector<Seat> seats;
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        Seat s;
        s.id = static_cast<std::int64_t>(i);
        s.name = 'P' + std::to_string(i);
        s.stack = stacks[i];
        seats.push_back(s);
    }
    HoldemHand h(seats, button, small, big, std::move(deck));
    h.start();
    return h;
}

// Picks events by their position in the variant. The tests below rely on 2 for an action, 3 for a
// new street and 4 for chips won, so reordering the alternatives would break them.
std::vector<HandEvent> eventsOfKind(const HoldemHand& h, std::size_t index)
{
    std::vector<HandEvent> out;
    for (const auto& e : h.events) {
        if (e.value.index() == index) out.push_back(e);
    }
    return out;
}

std::int64_t chips(const HoldemHand& h)
{
    std::int64_t sum = 0;
    // During play, the committed chips are outside the stacks and have to be added. Once there is
    // a result they have been paid back into stacks, although committed keeps its value, so adding
    // it again would count them twice.
    for (const Seat& s : h.seats) sum += s.stack + (h.result ? 0 : s.committed);
    return sum;
}

const PokerAction fold = PokerAction::fold(), check = PokerAction::check(), call = PokerAction::call();
// The amount is the total bet on the street, not the increase: over a bet of 20 the smallest raise
// with blinds 10/20 is raiseTo(40).
PokerAction raiseTo(std::int64_t to)
{
    return PokerAction::raise(to);
}

} // namespace

TEST(HoldemHand, HeadsUpButtonPostsSmallBlindAndActsFirstOnlyBeforeTheFlop)
{
    auto h = makeHand({1000, 1000}, 1, 10, 20);
    EXPECT_EQ(h.smallBlindSeat, 1);
    EXPECT_EQ(h.bigBlindSeat, 0);
    EXPECT_EQ(h.events.front(), HandEvent::blinds(10, 20));
    EXPECT_EQ(h.events[1], HandEvent::dealt());
    EXPECT_EQ(h.toAct, 1);
    for (const Seat& s : h.seats) EXPECT_EQ(s.hole.size(), 2u);
    EXPECT_EQ(h.deck.cards.size(), 48u);
    h.act(call);
    // The call only matches the big blind, so that seat still gets its turn before the flop is
    // dealt.
    EXPECT_EQ(h.toAct, 0);
    h.act(check);
    for (Street s : {Street::flop, Street::turn, Street::river}) {
        EXPECT_EQ(h.street, s);
        // After the flop the order turns round: seat 0, the big blind, acts first and the button
        // last. The second check closes the street, and on the river it settles the hand.
        EXPECT_EQ(h.toAct, 0) << rawValue(s);
        h.act(check);
        EXPECT_EQ(h.toAct, 1);
        h.act(check);
    }
    ASSERT_TRUE(h.result);
    EXPECT_EQ(h.street, Street::showdown);
    EXPECT_EQ(h.board.size(), 5u);
    EXPECT_FALSE(h.toAct);
}

TEST(HoldemHand, ShortBigBlindPostsAllInAndTheBetStaysTheBigBlind)
{
    auto h = makeHand({1000, 1000, 5}, 0, 10, 20);
    EXPECT_EQ(h.bigBlindSeat, 2);
    EXPECT_TRUE(h.seats[2].allIn);
    // The event records the 5 chips actually posted, while the price for the others remains the
    // full 20.
    EXPECT_EQ(h.events.front(), HandEvent::blinds(10, 5));
    EXPECT_EQ(h.currentBet, 20);
    EXPECT_EQ(h.toAct, 0);
    const auto o = h.options();
    ASSERT_TRUE(o);
    // The fields are whether a check is possible, the amount to call, whether a raise is possible,
    // and the lowest and highest totals to raise to. The highest is the seat's whole stack of
    // 1000.
    EXPECT_EQ(*o, (ActionOptions{false, 20, true, 40, 1000}));
}

TEST(HoldemHand, IncompleteAllInRaiseDoesNotReopenTheBetting)
{
    // Seat 3 has 150 behind on the flop.
    auto h = makeHand({1000, 1000, 1000, 170}, 0, 10, 20);
    h.act(call); // 3
    h.act(call); // 0
    h.act(call); // 1
    h.act(check); // 2
    ASSERT_EQ(h.street, Street::flop);
    EXPECT_EQ(h.toAct, 1);
    h.act(raiseTo(100));
    // The opening bet of 100 is also the size a further raise must reach.
    EXPECT_EQ(h.minRaise, 100);
    h.act(call); // 2
    h.act(raiseTo(150)); // 3, all-in: increment 50
    EXPECT_TRUE(h.seats[3].allIn);
    // The all-in adds 50, less than the full 100, so the minimum increment stays at 100 although
    // the bet to match is now 150.
    EXPECT_EQ(h.minRaise, 100);
    EXPECT_EQ(h.currentBet, 150);
    ASSERT_EQ(h.toAct, 0); // has not acted on this street: may raise
    // The minimum is 150 + 100 = 250, and the maximum is the 980 left after 20 went in before the
    // flop.
    EXPECT_EQ(*h.options(), (ActionOptions{false, 150, true, 250, 980}));
    EXPECT_FALSE(h.isLegal(raiseTo(249)));
    EXPECT_TRUE(h.isLegal(raiseTo(250)));
    h.act(call);
    ASSERT_EQ(h.toAct, 1);
    // Seat 1 has acted on this street and has faced no full raise since, so it can call the extra
    // 50 or fold.
    EXPECT_FALSE(h.options()->canRaise);
    EXPECT_FALSE(h.isLegal(raiseTo(400)));
    h.act(raiseTo(400)); // corrected to a call
    EXPECT_EQ(h.events.back(), HandEvent::acted(1, call, 50, false));
    ASSERT_EQ(h.toAct, 2);
    EXPECT_FALSE(h.options()->canRaise);
    h.act(call);
    EXPECT_EQ(h.street, Street::turn);
}

TEST(HoldemHand, EveryoneAllInPreflopRunsOutTheBoard)
{
    auto h = makeHand({300, 300, 200}, 0, 10, 20);
    h.act(raiseTo(300)); // 0, all-in
    h.act(call);         // 1, all-in
    ASSERT_EQ(h.toAct, 2);
    h.act(call);         // 2, all-in for 200
    ASSERT_TRUE(h.result);
    // With no seat left to act, the remaining streets are dealt inside the last act() call.
    const auto streets = eventsOfKind(h, 3);
    EXPECT_EQ(streets, (std::vector<HandEvent>{HandEvent::street(Street::flop), HandEvent::street(Street::turn),
                                               HandEvent::street(Street::river)}));
    // The three streets follow the last action directly, then the hand is settled.
    EXPECT_EQ(h.events[h.events.size() - eventsOfKind(h, 4).size() - 4],
              HandEvent::acted(2, call, 180, true));
    EXPECT_EQ(h.street, Street::showdown);
    EXPECT_EQ(h.board.size(), 5u);
    EXPECT_TRUE(h.result->wentToShowdown);
    EXPECT_EQ(h.result->shown.size(), 3u);
    EXPECT_EQ(chips(h), 800);
    ASSERT_EQ(h.result->awards.size(), 2u);
    // Seat 2 can match 200 from each player, which makes a main pot of 3 * 200 = 600. The other
    // 100 from each of seats 0 and 1 form a side pot of 200 that seat 2 cannot win.
    EXPECT_EQ(h.result->awards[0].amount, 600);
    EXPECT_EQ(h.result->awards[1].amount, 200);
    EXPECT_EQ(h.result->awards[1].eligible, (std::vector<std::int64_t>{0, 1}));
}

TEST(HoldemHand, PotsFromCommitments)
{
    struct Case {
        std::vector<std::int64_t> committed;
        std::vector<bool> out;
        std::vector<HoldemHand::Pot> pots;
    };
    // Levels come from the players still in. In the first row they are 50 and 300: the lower pot
    // takes 50 from each of four seats, 200, and the upper one takes 50 from the folded seat and
    // 250 from each of two others, 550. A folded seat's chips count, but it is not eligible and
    // sets no level of its own.
    const std::vector<Case> cases = {
        {{100, 300, 300, 50}, {true, false, false, false}, {{200, {1, 2, 3}}, {550, {1, 2}}}},
        {{20, 20, 20}, {false, false, false}, {{60, {0, 1, 2}}}},
        // Folded chips above the last contested level go to the last pot.
        {{500, 100, 100}, {true, false, false}, {{700, {1, 2}}}},
        {{0, 40, 0, 10}, {false, false, true, true}, {{50, {1}}}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HoldemHand::buildPots(c.committed, c.out), c.pots);
    }
}

TEST(HoldemHand, OddChipsGoToTheWinnersLeftOfTheButton)
{
    // Button 0, blinds 1/2; seats 0-2 put in 7 each, seat 3 folds after putting in 4; the
    // board is a royal flush, so the pot of 25 splits three ways.
    auto h = makeHand({100, 100, 100, 100}, 0, 1, 2,
                      dealing("2c 3d 4h 5s 2d 3h 4s 5c Ts Js Qs Ks As"));
    h.act(raiseTo(4)); // 3
    h.act(call);     // 0
    h.act(call);     // 1
    h.act(call);     // 2
    ASSERT_EQ(h.street, Street::flop);
    h.act(raiseTo(3)); // 1
    h.act(call);     // 2
    h.act(fold);     // 3
    h.act(call);     // 0
    // Three players are left, so six checks cover the turn and the river.
    for (int i = 0; i < 6; ++i) h.act(check);
    ASSERT_TRUE(h.result);
    ASSERT_EQ(h.result->awards, (std::vector<PotAward>{{25, {0, 1, 2}, {0, 1, 2}}}));
    // 25 / 3 leaves 8 each and one chip over. It goes to seat 1, the first winner after the
    // button. Each of the three had 100 - 7 = 93 before the payout.
    EXPECT_EQ(h.seats[1].stack, 93 + 9);
    EXPECT_EQ(h.seats[2].stack, 93 + 8);
    EXPECT_EQ(h.seats[0].stack, 93 + 8);
    EXPECT_EQ(h.result->net, (std::map<std::int64_t, std::int64_t>{{0, 1}, {1, 2}, {2, 1}, {3, -4}}));
}

TEST(HoldemHand, UncalledExcessComesBackWithoutCountingAsWon)
{
    // Heads-up, button 0: seat 0 raises to 400 and seat 1 calls all-in for 100. The 300 nobody
    // could match is a pot of its own for seat 0, whoever wins the main pot.
    struct Case {
        const char* deal; // seat 1's cards come first
        std::int64_t mainWinner;
        std::map<std::int64_t, std::int64_t> net;
        std::vector<HandEvent> won;
    };
    // The hole cards alternate between the seats, so swapping neighbours in the list hands the
    // pair of aces from seat 1 to seat 0 on the same board.
    const std::vector<Case> cases = {
        {"Ac 2c Ad 7d Kh 9s 4c 3h Jd", 1, {{0, -100}, {1, 100}}, {HandEvent::won(1, 200)}},
        {"2c Ac 7d Ad Kh 9s 4c 3h Jd", 0, {{0, 100}, {1, -100}}, {HandEvent::won(0, 200)}},
    };
    for (const auto& c : cases) {
        auto h = makeHand({1000, 100}, 0, 10, 20, dealing(c.deal));
        ASSERT_TRUE(h.isLegal(raiseTo(400)));
        h.act(raiseTo(400));
        h.act(call);
        ASSERT_TRUE(h.result);
        // The unmatched 300 appears in the awards, which must add up to the whole pot, but not in
        // the won events, which report the contested 200.
        EXPECT_EQ(h.result->awards, (std::vector<PotAward>{{200, {0, 1}, {c.mainWinner}}, {300, {0}, {0}}}));
        EXPECT_EQ(h.result->net, c.net);
        EXPECT_EQ(eventsOfKind(h, 4), c.won);
        EXPECT_EQ(h.seats[0].stack + h.seats[1].stack, 1100);
    }

    // Three stacks all-in: a main pot, one side pot and the big stack's uncalled rest.
    auto m = makeHand({1000, 100, 200}, 2, 10, 20, dealing("Ac 2c 7d Ad 3d 8h Kh 9s 4c 3h Jd"));
    // Seat 2 is the button, so seats 0 and 1 hold the blinds and seat 0 is dealt the aces.
    m.act(raiseTo(200));  // 2, all-in
    m.act(raiseTo(1000)); // 0, all-in
    m.act(call);        // 1, all-in for 80 more
    ASSERT_TRUE(m.result);
    // The main pot is 3 * 100 = 300, the side pot is 2 * 100 = 200 from seats 0 and 2, and the 800
    // above seat 2's 200 was matched by nobody.
    EXPECT_EQ(m.result->awards, (std::vector<PotAward>{{300, {0, 1, 2}, {0}}, {200, {0, 2}, {0}}, {800, {0}, {0}}}));
    EXPECT_EQ(m.seats[0].stack, 1300);
    EXPECT_EQ(m.result->net.at(0), 300);
    // The two pots seat 0 won are reported as one event of 300 + 200, without the returned 800.
    EXPECT_EQ(eventsOfKind(m, 4), (std::vector<HandEvent>{HandEvent::won(0, 500)}));
}

TEST(HoldemHand, EveryoneFoldsToTheBigBlind)
{
    auto h = makeHand({1000, 1000, 1000}, 0, 10, 20);
    h.act(fold); // 0
    h.act(fold); // 1
    ASSERT_TRUE(h.result);
    EXPECT_FALSE(h.result->wentToShowdown);
    EXPECT_TRUE(h.result->shown.empty());
    EXPECT_EQ(h.street, Street::preflop);
    EXPECT_TRUE(h.board.empty());
    // The award is the full 30 in the middle, with seat 2 the sole eligible player because the
    // others folded.
    EXPECT_EQ(h.result->awards, (std::vector<PotAward>{{30, {2}, {2}}}));
    // The big blind's second 10 was never called: it comes back and is not won.
    EXPECT_EQ(eventsOfKind(h, 4), (std::vector<HandEvent>{HandEvent::won(2, 20)}));
    EXPECT_EQ(h.seats[2].stack, 1010);
    // The hand is over: nothing more is accepted.
    const auto before = h;
    // The copy made before this call must still compare equal, which covers the event list as well
    // as stacks and streets.
    h.act(check);
    EXPECT_EQ(h, before);
}

TEST(HoldemHand, IllegalActionsAreCorrected)
{
    // The applied values are the seat, the corrected action, the chips it adds and whether it is
    // all-in. In the last row seat 2 already has its blind of 20 in, so calling 1000 adds 980.
    struct Case {
        const char* what;
        std::vector<PokerAction> before;
        PokerAction requested;
        HandEvent::Acted applied;
    };
    // Blinds 10/20, seats 0-2 with 1000 and button 0: seat 0 acts first.
    const std::vector<Case> cases = {
        {"raise below the minimum", {}, raiseTo(25), {0, raiseTo(40), 40, false}},
        {"raise above the stack", {}, raiseTo(5000), {0, raiseTo(1000), 1000, true}},
        {"check facing a bet", {}, check, {0, fold, 0, false}},
        {"negative raise", {}, raiseTo(-7), {0, raiseTo(40), 40, false}},
        {"call with nothing to call", {call, call}, call, {2, check, 0, false}},
        {"raise when only a call is left", {raiseTo(1000), call}, raiseTo(2000), {2, call, 980, true}},
    };
    for (const auto& c : cases) {
        auto h = makeHand({1000, 1000, 1000}, 0, 10, 20);
        for (const auto& a : c.before) h.act(a);
        h.act(c.requested);
        // The search runs backwards because other events can follow the action: in the last row
        // the call ends the betting, and the streets and winnings come after it.
        const auto it = std::find_if(h.events.rbegin(), h.events.rend(),
                                     [](const HandEvent& e) { return e.value.index() == 2; });
        ASSERT_NE(it, h.events.rend()) << c.what;
        EXPECT_EQ(std::get<HandEvent::Acted>(it->value), c.applied) << c.what;
    }
}

TEST(HoldemHand, SeatsWithoutChipsSitOut)
{
    auto h = makeHand({0, 500, 0, 500, 500}, 0, 10, 20);
    EXPECT_FALSE(h.seats[0].inHand);
    EXPECT_TRUE(h.seats[0].hole.empty());
    // Empty seats are skipped when the blinds and the first turn are handed out, so the roles fall
    // on seats 1, 3 and 4.
    EXPECT_EQ(h.smallBlindSeat, 1);
    EXPECT_EQ(h.bigBlindSeat, 3);
    EXPECT_EQ(h.toAct, 4);
    // Heads-up with the button on an empty seat: the next seat in the hand posts the small blind.
    auto g = makeHand({0, 500, 500}, 0, 10, 20);
    EXPECT_EQ(g.smallBlindSeat, 1);
    EXPECT_EQ(g.bigBlindSeat, 2);
    EXPECT_EQ(g.toAct, 1);
    // Fewer than two seats with chips: nothing happens.
    auto lone = makeHand({0, 500}, 0, 10, 20);
    // No blinds are posted and no turn is set, so a caller that waits for a result would wait
    // without end.
    EXPECT_TRUE(lone.events.empty());
    EXPECT_FALSE(lone.toAct);
}

TEST(HoldemHand, SeededDealPlaysToThePinnedShowdown)
{
    // Seed 2024 shuffles the deck the table deals from; everybody calls and checks down.
    auto deck = Deck{Deck::standardCards()};
    SeededGenerator g(2024);
    g.shuffle(deck.cards);
    auto h = makeHand({500, 500, 500}, 1, 10, 20, deck);
    while (!h.result) h.act(h.options()->canCheck ? check : call);
    EXPECT_EQ(h.seats[0].hole, cards("Jd Js"));
    EXPECT_EQ(h.seats[1].hole, cards("2d 4c"));
    EXPECT_EQ(h.seats[2].hole, cards("7d Jc"));
    EXPECT_EQ(h.board, cards("5c 3c Td 7h 6d"));
    // Each score reads as hex digits: 0x470000 is category 4 with a seven on top, the 3 to 7
    // straight. The other two are pairs, of jacks with T 7 6 and of sevens with J T 6.
    EXPECT_EQ(h.result->shown, (std::map<std::int64_t, HandValue>{
                                   {0, HandValue{0x1BA760}}, {1, HandValue{0x470000}}, {2, HandValue{0x17BA60}}}));
    EXPECT_EQ(h.result->awards, (std::vector<PotAward>{{60, {0, 1, 2}, {1}}}));
    // Seat 1 paid 20 and took the pot of 3 * 20: 500 - 20 + 60.
    EXPECT_EQ(h.seats[1].stack, 540);
}

TEST(HoldemHand, SeededRandomHandsKeepEveryInvariant)
{
    SeededGenerator g(99);
    for (int round = 0; round < 3000; ++round) {
        const auto players = static_cast<std::size_t>(2 + g.nextBelow(8));
        std::vector<std::int64_t> stacks;
        for (std::size_t i = 0; i < players; ++i) {
            // About one stack in five is drawn from 0 to 29, so empty seats and stacks too small
            // for a blind turn up often among the larger ones.
            stacks.push_back(g.nextBelow(5) == 0 ? static_cast<std::int64_t>(g.nextBelow(30))
                                                 : static_cast<std::int64_t>(1 + g.nextBelow(3000)));
        }
        auto deck = Deck{Deck::standardCards()};
        g.shuffle(deck.cards);
        const std::int64_t small = 1 + static_cast<std::int64_t>(g.nextBelow(50));
        const auto button = static_cast<std::int64_t>(g.nextBelow(players));
        auto h = makeHand(stacks, button, small, small * 2, deck);
        const std::int64_t total = std::accumulate(stacks.begin(), stacks.end(), std::int64_t{0});
        // With fewer than two stacks the hand does not start and would get no result, so the loop
        // below could not run.
        if (std::count_if(stacks.begin(), stacks.end(), [](auto s) { return s > 0; }) < 2) continue;

        int steps = 0;
        while (!h.result) {
            ASSERT_TRUE(h.toAct) << round;
            // The limit turns a hand that makes no progress into a failure instead of an endless
            // loop.
            ASSERT_LT(++steps, 500) << round;
            const auto o = *h.options();
            PokerAction a;
            // The requests are legal and illegal alike. Raises are spread from 100 below to 99
            // above the minimum, or land within one chip of the maximum, where corrections are
            // most likely to go wrong.
            switch (g.nextBelow(6)) {
            case 0: a = fold; break;
            case 1: a = check; break;
            case 2: a = call; break;
            case 3: a = raiseTo(o.minRaiseTo); break;
            case 4: a = raiseTo(o.minRaiseTo + static_cast<std::int64_t>(g.nextBelow(200)) - 100); break;
            default: a = raiseTo(o.maxRaiseTo + static_cast<std::int64_t>(g.nextBelow(3)) - 1); break;
            }
            // Legality has to be judged on the state in which the action was requested, since
            // act() changes the turn and the bets.
            const HoldemHand before = h;
            const auto seat = *h.toAct;
            const auto eventCount = h.events.size();
            h.act(a);
            ASSERT_GT(h.events.size(), eventCount);
            // The action is the first event added by the call; streets and winnings may follow it.
            // The reference is used up before the next act() can grow the list.
            const auto& acted = std::get<HandEvent::Acted>(h.events[eventCount].value);
            EXPECT_EQ(acted.seat, seat);
            // Whatever was asked for, the action applied must be legal, and a request that was
            // legal must pass through unchanged.
            EXPECT_TRUE(before.isLegal(acted.action)) << round;
            if (before.isLegal(a)) {
                EXPECT_EQ(acted.action, a);
            }
            EXPECT_EQ(chips(h), total) << round;
            for (const Seat& s : h.seats) EXPECT_GE(s.stack, 0);
        }
        // Settled exactly once; later actions change nothing.
        const HoldemHand settled = h;
        h.act(g.nextBelow(2) ? call : raiseTo(50));
        EXPECT_EQ(h, settled);
        const auto& r = *h.result;
        EXPECT_EQ(chips(h), total) << round;
        std::int64_t awarded = 0, net = 0;
        for (const auto& p : r.awards) awarded += p.amount;
        for (const auto& [seat, n] : r.net) net += n;
        // The awards share out the whole pot, including an uncalled bet that goes back to its
        // owner, and gains and losses cancel out across the seats.
        EXPECT_EQ(awarded, h.pot()) << round;
        EXPECT_EQ(net, 0) << round;
        // Deck, board and hole cards together must still make 52, so no card is lost, dealt twice
        // or set aside between streets.
        std::size_t cards = h.deck.cards.size() + h.board.size();
        for (const Seat& s : h.seats) cards += s.hole.size();
        EXPECT_EQ(cards, 52u);
        if (r.wentToShowdown) {
            EXPECT_EQ(h.board.size(), 5u);
        }
        std::int64_t wonTotal = 0;
        for (const auto& e : eventsOfKind(h, 4)) wonTotal += std::get<HandEvent::Won>(e.value).amount;
        // The won events leave out uncalled chips, so their sum can be less than the awards but
        // not more.
        EXPECT_LE(wonTotal, awarded);
    }
}

TEST(PokerAction, JsonForms)
{
    struct Case {
        PokerAction action;
        const char* text;
    };
    for (const auto& c : std::vector<Case>{{fold, R"({"fold":{}})"},
                                           {check, R"({"check":{}})"},
                                           {call, R"({"call":{}})"},
                                           {raiseTo(120), R"({"raise":{"to":120}})"}}) {
        EXPECT_EQ(json::dump(toJson(c.action)), c.text);
        EXPECT_EQ(pokerActionFromJson(Json::parse(c.text)), c.action);
    }
    // An unknown key beside the action is ignored, and so is one inside it. The bad inputs that
    // follow have no known action or two of them, a missing or wrongly typed amount, or a value
    // that is not an object where one is needed.
    EXPECT_EQ(pokerActionFromJson(Json::parse(R"({"call":{},"note":1})")), call);
    EXPECT_EQ(pokerActionFromJson(Json::parse(R"({"raise":{"to":80,"by":3}})")), raiseTo(80));
    for (const char* bad : {R"({})", R"({"fold":{},"call":{}})", R"({"raise":{}})", R"({"raise":{"to":"9"}})",
                            R"({"bet":{"to":9}})", R"({"fold":3})", R"("fold")"}) {
        EXPECT_FALSE(json::tryDecode([&] { return pokerActionFromJson(Json::parse(bad)); })) << bad;
    }
    try {
        pokerActionFromJson(Json::parse(R"({"fold":{},"check":{}})"));
        // Reached when nothing was thrown; without it, an accepted input would pass the test in
        // silence.
        ADD_FAILURE();
    } catch (const DecodeError& e) {
        EXPECT_STREQ(e.what(), "Invalid number of keys found, expected one.");
    }
    EXPECT_EQ(raiseTo(5), raiseTo(5));
    EXPECT_NE(raiseTo(5), raiseTo(6));
    // The amount belongs to raises: a call that carries a 7 equals a plain call.
    EXPECT_EQ((PokerAction{PokerAction::Kind::call, 7}), call);
}

TEST(Street, TitlesAndJson)
{
    EXPECT_EQ(title(Street::turn), "Turn");
    EXPECT_EQ(json::dump(toJson(Street::river)), "3");
    // Streets are stored as bare numbers with showdown, 4, as the highest; 5 and -1 lie just
    // outside the range.
    EXPECT_EQ(streetFromJson(Json(4)), Street::showdown);
    EXPECT_FALSE(json::tryDecode([] { return streetFromJson(Json(5)); }));
    EXPECT_FALSE(streetFromRaw(-1));
}

TEST(HoldemHand, ChipsOfAFoldedPlayerInALoneSidePotAreWon)
{
    // Button 0: seat 0 raises to 300, seat 1 (small blind) calls all-in for 100, seat 2 (big
    // blind) calls. On the flop seat 2 checks, seat 0 bets 200 and seat 2 folds. The side pot
    // of 600 has seat 0 alone eligible: 200 of it is seat 0's uncalled bet, 400 were played for.
    struct Case {
        const char* deal; // seat 1, seat 2, seat 0, then again, then the board
        std::vector<HandEvent> won;
        std::map<std::int64_t, std::int64_t> net;
    };
    // Seat 0 puts in 500 in total. In the first row seat 1 holds the aces and takes the main pot
    // of 300, so seat 0 gets 600 back and gains 100. In the second seat 0 has the aces and takes
    // both pots: 900 - 500 = 400, reported as won 300 + 400.
    const std::vector<Case> cases = {
        {"Ac 2c 3h Ad 7d 8s Kh 9s 4c 3d Jd", {HandEvent::won(0, 400), HandEvent::won(1, 300)},
         {{0, 100}, {1, 200}, {2, -300}}},
        {"3h 2c Ac 8s 7d Ad Kh 9s 4c 3d Jd", {HandEvent::won(0, 700)}, {{0, 400}, {1, -100}, {2, -300}}},
    };
    for (const auto& c : cases) {
        auto h = makeHand({1000, 100, 1000}, 0, 10, 20, dealing(c.deal));
        h.act(raiseTo(300)); // 0
        h.act(call);         // 1, all-in
        h.act(call);         // 2
        ASSERT_EQ(h.street, Street::flop);
        h.act(check);        // 2
        h.act(raiseTo(200)); // 0
        h.act(fold);         // 2
        ASSERT_TRUE(h.result);
        // Seat 2's fold leaves seats 0 and 1 in, and seat 1 is all-in, so the rest of the board is
        // dealt and the main pot is decided by the cards.
        EXPECT_TRUE(h.result->wentToShowdown);
        EXPECT_EQ(h.result->awards.back(), (PotAward{600, {0}, {0}}));
        EXPECT_EQ(eventsOfKind(h, 4), c.won);
        EXPECT_EQ(h.result->net, c.net);
        EXPECT_EQ(chips(h), 2100);
    }
}

TEST(HoldemHand, NoDecisionIsAskedOfTheLastPlayerWithChipsOnceMatched)
{
    // Heads-up, the big blind is all-in for 5, less than the 10 the small blind posted: the
    // small blind has nothing to decide, so the board is run out at once.
    auto h = makeHand({1000, 5}, 0, 10, 20);
    EXPECT_FALSE(h.toAct);
    ASSERT_TRUE(h.result);
    EXPECT_TRUE(h.result->wentToShowdown);
    // The blinds alone settled the betting, so the hand has no action event at all.
    EXPECT_TRUE(eventsOfKind(h, 2).empty());
    EXPECT_EQ(h.board.size(), 5u);
    EXPECT_EQ(chips(h), 1005);

    // Three-handed: the button calls all-in for 15 and the small blind is all-in for 10, so
    // the big blind, the only one with chips, has matched them all and is not asked.
    auto t = makeHand({15, 10, 1000}, 0, 10, 20);
    ASSERT_EQ(t.toAct, 0);
    t.act(call);
    ASSERT_TRUE(t.result);
    // The one action is the button's call; the big blind is passed over without an event of its
    // own.
    EXPECT_EQ(eventsOfKind(t, 2).size(), 1u);
    EXPECT_EQ(chips(t), 1025);

    // Still asked when the one with chips has not matched a live all-in.
    auto u = makeHand({1000, 200}, 0, 10, 20);
    u.act(call);          // 0 limps
    u.act(raiseTo(200));  // 1, all-in
    // Seat 0 has 20 in against 200 and must still choose between calling and folding.
    EXPECT_EQ(u.toAct, 0);
}

TEST(HoldemHand, NoRaiseWhenNoOpponentCouldCall)
{
    struct Case {
        const char* what;
        std::vector<std::int64_t> stacks;
        std::vector<PokerAction> before;
        std::int64_t toAct;
        bool canRaise;
    };
    // Button 0; heads-up the button is the small blind and acts first.
    const std::vector<Case> cases = {
        {"heads-up facing an all-in", {1000, 200}, {call, raiseTo(200)}, 0, false},
        {"the only other player left is all-in", {200, 1000, 1000}, {raiseTo(200), fold}, 2, false},
        {"another player could still call", {200, 1000, 1000}, {raiseTo(200)}, 1, true},
    };
    for (const auto& c : cases) {
        auto h = makeHand(c.stacks, 0, 10, 20);
        for (const auto& a : c.before) h.act(a);
        ASSERT_EQ(h.toAct, c.toAct) << c.what;
        const auto o = *h.options();
        EXPECT_EQ(o.canRaise, c.canRaise) << c.what;
        // The reported options and the legality check have to agree on the same request.
        EXPECT_EQ(h.isLegal(raiseTo(1000)), c.canRaise) << c.what;
        h.act(raiseTo(1000));
        // Copied rather than bound by reference, because the vector returned by eventsOfKind is
        // gone at the end of the statement.
        const auto acted = std::get<HandEvent::Acted>(eventsOfKind(h, 2).back().value);
        EXPECT_EQ(acted.action.kind, c.canRaise ? PokerAction::Kind::raise : PokerAction::Kind::call) << c.what;
        if (!c.canRaise) {
            EXPECT_FALSE(acted.allIn) << c.what; // a call of what is owed, not a shove
        }
    }
}
