#include "table_fixture.hpp"

#include "core/localizer.hpp"
#include "table/saved_poker_store.hpp"
#include "play/watch_play.hpp"
#include "table/number_style.hpp"
#include "table/table_fx_events.hpp"

#include <gtest/gtest.h>

namespace parlorix {
namespace {

using testing::TableFixture;
using Phase = TableSession::Phase;

std::vector<std::string> streetLines(const TableSession& s)
{
    std::vector<std::string> lines;
    for (const auto& l : s.log) {
        if (l.rfind("\u2014 ", 0) == 0) {
            lines.push_back(l);
        }
    }
    return lines;
}

// A started cash table of the person `me` and the computers Bo and Cy, as many seats as
// `stacks` gives chips for (the person's first), the deck shuffled by `seed`.
std::shared_ptr<TableSession> cashTable(TableFixture& f, const std::vector<std::int64_t>& stacks, std::uint64_t seed,
                                        const std::string& me = "Ann")
{
    std::vector<TableSession::Player> players = {TableFixture::me(me, stacks.at(0))};
    const char* computers[] = {"Bo", "Cy"};
    for (std::size_t i = 1; i < stacks.size(); ++i) {
        players.push_back(TableFixture::bot(computers[i - 1], stacks[i]));
    }
    auto s = TableSession::create(f.scheduler, GameMode::cash(static_cast<std::int64_t>(stacks.size())),
                                  std::move(players), false, seed, f.services());
    s->start();
    return s;
}

TEST(TableSessionEnd, AnAllInBeforeTheFlopIsRevealedStreetByStreet)
{
    struct Case {
        bool personStaysIn;
        double step;
    };
    for (const Case c : {Case{true, 0.95}, Case{false, 0.15}}) {
        TableFixture f;
        auto s = cashTable(f, {1000, 1000, 1000}, 21);
        // Everyone is moved all in (or the person folds) by hand, so the bots' choices do not matter.
        while (s->hand && !s->hand->result && s->hand->toAct) {
            const auto seat = *s->hand->toAct;
            const auto o = *s->hand->options();
            if (seat == 0 && !c.personStaysIn) {
                s->applyAction(PokerAction::fold());
            } else if (o.canRaise && o.maxRaiseTo > s->hand->currentBet) {
                s->applyAction(PokerAction::raise(o.maxRaiseTo));
            } else {
                s->applyAction(o.canCheck ? PokerAction::check() : PokerAction::call());
            }
        }
        ASSERT_TRUE(s->hand->result);
        ASSERT_EQ(s->phase().kind, Phase::Case::runout);
        EXPECT_TRUE(streetLines(*s).empty());
        EXPECT_EQ(s->boardShown, 0);
        // The caller's badge was cleared with the streets of the engine's run-out.
        for (const auto& [seat, label] : s->lastActions) {
            EXPECT_EQ(label, "Fold");
        }
        f.scheduler.advance(c.step - 0.01);
        EXPECT_EQ(s->boardShown, 0);
        f.scheduler.advance(0.02);
        EXPECT_EQ(s->boardShown, 3);
        f.scheduler.advance(c.step);
        EXPECT_EQ(s->boardShown, 4);
        f.scheduler.advance(c.step);
        EXPECT_EQ(s->boardShown, 5);
        const auto lines = streetLines(*s);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].rfind("\u2014 Flop: ", 0), 0u);
        EXPECT_EQ(lines[2].rfind("\u2014 River: ", 0), 0u);
        EXPECT_TRUE(s->bannerReady);
        EXPECT_NE(s->phase().kind, Phase::Case::runout);
    }
}

// The street line joins the street and its cards as the language joins a player's name and
// move in the lines beside it: Japanese with the full-width colon.
TEST(TableSessionEnd, AStreetLineSetsTheColonAsItsLanguageDoes)
{
    TableFixture f;
    auto s = cashTable(f, {1000, 1000, 1000}, 21);
    Localizer::shared().setLanguage("ja", {{"Flop", "\u30D5\u30ED\u30C3\u30D7"}, {"%@: %@", "%1$@\uFF1A%2$@"}});
    while (s->hand && s->hand->board.empty() && s->hand->toAct) {
        const auto o = *s->hand->options();
        s->applyAction(o.canCheck ? PokerAction::check() : PokerAction::call());
    }
    const auto lines = streetLines(*s);
    Localizer::shared().setLanguage("en", {});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("\u2014 \u30D5\u30ED\u30C3\u30D7\uFF1A", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].find(':'), std::string::npos) << lines[0];
}

// Replaces the table's first hand with one dealt from a known deck (`first` comes off the deck
// in order: hole cards round by round from the seat after the button, then the board).
void scriptHand(TableSession& s, std::int64_t button, const char* first)
{
    const auto cards = Card::parseList(first);
    Deck deck;
    for (const Card& c : Deck::standardCards()) {
        if (std::find(cards.begin(), cards.end(), c) == cards.end()) {
            deck.cards.push_back(c);
        }
    }
    deck.cards.insert(deck.cards.end(), cards.rbegin(), cards.rend());
    std::vector<Seat> seats;
    for (std::size_t i = 0; i < s.players.size(); ++i) {
        Seat seat;
        seat.id = static_cast<std::int64_t>(i);
        seat.name = s.players[i].name;
        seat.stack = s.players[i].stack;
        seat.isHuman = !s.players[i].kind.isBot();
        seats.push_back(seat);
    }
    HoldemHand h(seats, button, 10, 20, deck);
    h.start();
    s.hand = h;
    s.seenEvents = static_cast<std::int64_t>(h.events.size());
    s.coachCache.clear();
    s.advance();
}

// Moves virtual time on through the run-out until the hand's result is shown.
void runToBanner(TableFixture& f, TableSession& s)
{
    for (int i = 0; i < 200 && !s.bannerReady; ++i) {
        f.scheduler.advance(0.05);
    }
}

TEST(TableSessionEnd, ChipsOfAFolderInALoneSidePotAreAWin)
{
    // Ann raises to 300, Bo calls all-in for 100, Cy calls; on the flop Ann bets 200 and Cy
    // folds. Bo's aces take the main pot of 300; Ann takes the side pot of 600, of which 200 is
    // her own uncalled bet: she won 400 and nets +100.
    TableFixture f;
    auto s = cashTable(f, {1000, 100, 1000}, 5);
    scriptHand(*s, 0, "Ac 2c 3h Ad 7d 8s Kh 9s 4c 3d Jd");
    for (const PokerAction& a : {PokerAction::raise(300), PokerAction::call(), PokerAction::call(),
                                 PokerAction::check(), PokerAction::raise(200), PokerAction::fold()}) {
        ASSERT_TRUE(s->hand->toAct);
        s->applyAction(a);
    }
    ASSERT_TRUE(s->hand->result);
    runToBanner(f, *s);
    ASSERT_TRUE(s->bannerReady);
    std::vector<std::pair<std::int64_t, std::int64_t>> winners;
    for (const auto& w : s->winners) {
        winners.emplace_back(w.seat, w.amount);
    }
    EXPECT_EQ(winners, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 400}, {1, 300}}));
    EXPECT_NE(std::find(s->log.begin(), s->log.end(), "Ann wins 400 with Pair of Threes"), s->log.end());
    // Ann's raise before the flop is a raise; her first bet on the flop is a bet, as its
    // button said.
    EXPECT_NE(std::find(s->log.begin(), s->log.end(), "Ann: Raise to 300"), s->log.end());
    EXPECT_NE(std::find(s->log.begin(), s->log.end(), "Ann: Bet 200"), s->log.end());
    const MyResult mine = s->lastResults.at(0);
    EXPECT_TRUE(mine.won);
    EXPECT_EQ(mine.net, 100);
    // The pot played for leaves out the 200 that came back: 300 + 400.
    EXPECT_EQ(mine.pot, 700);
    EXPECT_EQ(s->state().myResult, mine);
    EXPECT_EQ(f.stats.stats().handsWon, 1);
    EXPECT_EQ(f.stats.stats().biggestPot, 700);
    EXPECT_EQ(s->players[0].stack, 1100);
}

TEST(TableSessionEnd, ThePotOfAHandLeavesOutAnUncalledShove)
{
    // Heads-up, Ann (the button) shoves 1000 and Bo calls all-in for 100: 900 of hers come
    // back, the pot was 200.
    TableFixture f;
    auto s = cashTable(f, {1000, 100}, 5);
    scriptHand(*s, 0, "2c Ac 7d Ad Kh 9s 4c 3d Jd");
    s->applyAction(PokerAction::raise(1000));
    s->applyAction(PokerAction::call());
    ASSERT_TRUE(s->hand->result);
    runToBanner(f, *s);
    ASSERT_TRUE(s->bannerReady);
    const MyResult mine = s->lastResults.at(0);
    EXPECT_TRUE(mine.won);
    EXPECT_EQ(mine.net, 100);
    EXPECT_EQ(mine.pot, 200);
    EXPECT_EQ(f.stats.stats().biggestPot, 200);
}

// As soon as the betting closes, the chips nobody called are back in their owner's stack and
// out of the pot: through the run-out, and after it while the pot is still drawn.
TEST(TableSessionEnd, TheUncalledPartOfAShoveIsBackInTheStackAsSoonAsTheBettingCloses)
{
    // Ann (the button) shoves 1000 into Bo's 100: 900 of hers were never called.
    TableFixture f;
    auto s = cashTable(f, {1000, 100}, 5);
    scriptHand(*s, 0, "2c Ac 7d Ad Kh 9s 4c 3d Jd");
    s->applyAction(PokerAction::raise(1000));
    EXPECT_EQ(s->state().pot, 1020); // still live: Bo may call
    s->applyAction(PokerAction::call());
    ASSERT_EQ(s->phase().kind, Phase::Case::runout);
    TableState st = s->state();
    EXPECT_EQ(st.pot, 200);
    EXPECT_EQ(st.seats[0].stack, 900);
    EXPECT_EQ(st.seats[1].stack, 0);
    runToBanner(f, *s);
    st = s->state();
    EXPECT_EQ(st.pot, 200);
    EXPECT_EQ(st.seats[0].stack + st.seats[1].stack, 1100);

    // A raise everyone folds to: the part above the big blind comes back.
    TableFixture g;
    auto t = cashTable(g, {1000, 1000, 1000}, 5);
    scriptHand(*t, 0, "Ac 2c 3h Ad 7d 8s Kh 9s 4c 3d Jd");
    for (const PokerAction& a : {PokerAction::raise(300), PokerAction::fold(), PokerAction::fold()}) {
        ASSERT_TRUE(t->hand->toAct);
        t->applyAction(a);
    }
    ASSERT_TRUE(t->hand->result);
    EXPECT_EQ(t->state().pot, 50);
}

// A bet everyone folds to wins what the others put in, with the part of the bet that matched
// them; the rest was never called and comes back. The banner, the dealer's big-pot line and the
// celebration, the achievements and the biggest pot all count that, never the returned chips.
TEST(TableSessionEnd, ABetEveryoneFoldsToWinsOnlyWhatWasCalled)
{
    struct Case {
        const char* what;
        std::vector<PokerAction> actions;
        std::int64_t won;
        bool big;
        std::int64_t stack; // Ann's, after the hand
    };
    // Ann (the button, 1,500) acts first before the flop; Bo posts 10 and Cy 20.
    const std::vector<Case> cases = {
        {"a shove into the blinds", {PokerAction::raise(1500), PokerAction::fold(), PokerAction::fold()}, 50, false, 1530},
        // Cy calls 400 and folds to Ann's shove on the flop: 400 + 400 + Bo's 10.
        {"a shove after a called raise",
         {PokerAction::raise(400), PokerAction::fold(), PokerAction::call(), PokerAction::check(),
          PokerAction::raise(1100), PokerAction::fold()},
         810,
         true,
         1910},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableFixture f;
        auto s = cashTable(f, {1500, 1000, 1000}, 5);
        scriptHand(*s, 0, "Ac 2c 3h Ad 7d 8s Kh 9s 4c 3d Jd");
        const TableState before = s->state();
        for (const PokerAction& a : c.actions) {
            ASSERT_TRUE(s->hand->toAct);
            s->applyAction(a);
        }
        ASSERT_TRUE(s->hand->result);
        runToBanner(f, *s);
        ASSERT_TRUE(s->bannerReady);
        const TableState after = s->state();
        const std::string amount = NumberStyle::current().grouped(c.won);
        EXPECT_EQ(after.banner, std::vector<std::string>{"You win " + amount});
        EXPECT_NE(std::find(s->log.begin(), s->log.end(), "Ann wins " + amount), s->log.end());
        EXPECT_EQ(after.seats[0].won, c.won);

        // The table's effects: the winning event carries what was won, and only a pot that big
        // draws the dealer's line and the big celebration.
        const fx::HandWon* won = nullptr;
        const auto events = FXEvent::diff(before, after);
        for (const auto& e : events) {
            if (const auto* w = e.get<fx::HandWon>()) {
                won = w;
                EXPECT_EQ(e.dealerReaction(after.handNumber).line == "What a pot!", c.big);
            }
        }
        ASSERT_NE(won, nullptr);
        EXPECT_EQ(won->total, c.won);
        EXPECT_TRUE(won->meWon);
        EXPECT_EQ(won->big, c.big);

        // Statistics, missions and achievements count the same pot.
        EXPECT_EQ(s->lastResults.at(0).pot, c.won);
        EXPECT_EQ(f.stats.stats().handsWon, 1);
        EXPECT_EQ(f.stats.stats().biggestPot, c.won);
        EXPECT_EQ(f.progress.data().achievements.contains("big_pot"), c.won >= 30 * 20);
        EXPECT_TRUE(f.progress.data().achievements.contains("first_win"));
        EXPECT_EQ(s->players[0].stack, c.stack);
    }
}

TEST(TableSessionEnd, TheCoachAdvisesOnTheDecisionAtHand)
{
    // Ann holds a pair of sixes and flops four of a kind: each of her turns gets advice for
    // that street and that price, not the advice of her first turn.
    TableFixture f;
    auto s = cashTable(f, {1000, 1000, 1000}, 5);
    scriptHand(*s, 2, "6s Ac 2c 6h Kd 9d 6d 6c Ts 3h 4h");
    s->applyAction(PokerAction::call()); // Cy
    ASSERT_EQ(s->phase().kind, Phase::Case::humanTurn);
    const auto preflop = s->state().coach;
    ASSERT_TRUE(preflop);
    EXPECT_EQ(preflop->handName, "Pocket Sixes");
    EXPECT_GT(preflop->potOdds, 0);
    s->applyAction(PokerAction::call());  // Ann
    s->applyAction(PokerAction::check()); // Bo
    ASSERT_EQ(s->hand->street, Street::flop);
    ASSERT_EQ(s->phase().kind, Phase::Case::humanTurn);
    const auto flop = s->state().coach;
    ASSERT_TRUE(flop);
    EXPECT_EQ(flop->handName, "Four Sixes");
    EXPECT_EQ(flop->potOdds, 0);
    EXPECT_GT(flop->equity, 0.95);
    s->applyAction(PokerAction::check());    // Ann
    s->applyAction(PokerAction::raise(100)); // Bo
    s->applyAction(PokerAction::fold());     // Cy
    ASSERT_EQ(s->phase().kind, Phase::Case::humanTurn);
    const auto facingBet = s->state().coach;
    ASSERT_TRUE(facingBet);
    EXPECT_EQ(facingBet->handName, "Four Sixes");
    EXPECT_DOUBLE_EQ(facingBet->potOdds, 100.0 / (100.0 + 160.0));
    EXPECT_NE(facingBet->suggestion, flop->suggestion);
}

TEST(TableSessionEnd, PlacesOrderBustsByTheirStartingStacks)
{
    for (const bool equalStarts : {false, true}) {
        TableFixture f;
        std::vector<TablePlayer> players;
        for (int i = 0; i < 6; ++i) {
            players.push_back(TableFixture::bot('B' + std::to_string(i), i < 2 ? 0 : 1000));
        }
        players[0].place = 6;
        players[1].place = 5;
        auto s = TableSession::create(f.scheduler, GameMode::sitAndGo(6), players, false, 2, f.services());
        s->setWatch(std::make_shared<WatchPlay>());
        s->placed = 2;
        s->start();
        HoldemHand& h = *s->hand;
        h.result = HandResult{};
        h.seats[2].stack = 0;
        h.seats[5].stack = 0;
        h.seats[3].stack = 2000;
        h.seats[4].stack = 2000;
        s->stackAtStart[5] = equalStarts ? 800 : 300;
        s->stackAtStart[2] = 800;
        s->finishHand();
        EXPECT_EQ(s->players[5].place, equalStarts ? 3 : 4);
        EXPECT_EQ(s->players[2].place, equalStarts ? 4 : 3);
        EXPECT_EQ(s->placed, 4);
        EXPECT_EQ(s->phase().kind, Phase::Case::handOver);
        const std::string first = equalStarts ? "B2 finishes 4th" : "B5 finishes 4th";
        EXPECT_NE(std::find(s->log.begin(), s->log.end(), first), s->log.end());
    }
}

TEST(TableSessionEnd, CashTablesTopUpComputersAndBuyBackAfterTheEnd)
{
    TableFixture f;
    auto s = cashTable(f, {0, 0}, 4);
    EXPECT_EQ(s->players[1].stack, 1000); // the computer is topped up
    EXPECT_EQ(s->phase().kind, Phase::Case::gameOver); // but no person has chips
    EXPECT_TRUE(s->state().needsRebuy);
    s->rebuy(1); // a computer's seat cannot buy back
    s->rebuy();
    EXPECT_EQ(s->handNumber, 1);
    const auto buy = std::find(s->log.begin(), s->log.end(), "Ann buys back in");
    const auto deal = std::find(s->log.begin(), s->log.end(), "Hand 1 · blinds 5/10");
    ASSERT_NE(buy, s->log.end());
    EXPECT_LT(buy, deal);
    s->rebuy(); // with chips: nothing
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "Ann buys back in"), 1);
    s->dealNextHand(); // not between hands: nothing
    EXPECT_EQ(s->handNumber, 1);
}

TEST(TableSessionEnd, AutosaveFollowsConcludedHandsAndIsClearedAtTheEnd)
{
    TableFixture f;
    SavedPokerStore store(f.scheduler, std::nullopt);
    auto s = TableSession::solo(f.scheduler, GameMode::sitAndGo(3), 31, f.services());
    s->autosaveStore = &store;
    s->start();
    EXPECT_FALSE(store.game());
    for (int i = 0; i < 100000 && s->phase().kind != Phase::Case::handOver; ++i) {
        if (s->phase().kind == Phase::Case::humanTurn) {
            s->act(PokerAction::fold());
        } else {
            f.scheduler.advance(0.05);
        }
    }
    ASSERT_TRUE(store.game());
    EXPECT_EQ(store.game()->handNumber, 1);
    EXPECT_EQ(store.game()->seats[0].stack, s->players[0].stack);
    EXPECT_EQ(store.game()->seats[0].role, SavedPokerGame::Seat::Role::local);
    EXPECT_EQ(store.game()->summary, GameMode::sitAndGo(3).title() + " · Hand 1");
    // Dealing now: the save still describes the table before hand 2.
    s->dealNextHand();
    EXPECT_EQ(store.game()->handNumber, 1);
    s->setPhase(Phase::gameOver());
    s->republish();
    EXPECT_FALSE(store.game());
}

TEST(SeatDeskTest, RefusalsTimersAndDroppedRequests)
{
    ManualScheduler scheduler;
    SeatDesk desk(scheduler);
    std::vector<std::pair<Person, NetMessage>> sent;
    std::vector<SeatDesk::Request> performed;
    desk.holderOf = [](std::int64_t seat) {
        switch (seat) {
        case 0: return SeatHolder::host();
        case 1: return SeatHolder::guest("g1");
        case 2: return SeatHolder::bot();
        default: return SeatHolder::none();
        }
    };
    desk.send = [&](const NetMessage& m, const Person& to) { sent.emplace_back(to, m); };
    desk.perform = [&](const SeatDesk::Request& r) { performed.push_back(r); };
    const auto declined = [](const char* reason) { return NetMessage{NetMessage::SeatDeclined{reason}}; };

    desk.requestSeat(Person::remote("a"), "A", 2);
    ASSERT_EQ(performed.size(), 1u);
    EXPECT_TRUE(desk.open().empty());
    desk.requestSeat(Person::remote("a"), "A", 9);
    EXPECT_EQ(sent.back().second, declined(SeatDesk::kNotAvailable));
    desk.requestSeat(Person::remote("g1"), "G", 1); // its own seat: nothing
    EXPECT_TRUE(desk.open().empty());
    desk.requestSeat(Person::remote("a"), "A", 1);
    EXPECT_EQ(sent.back(), (std::pair(Person::remote("g1"), NetMessage{NetMessage::SeatAsk{"A"}})));
    desk.requestSeat(Person::remote("b"), "B", 1);
    EXPECT_EQ(sent.back(), (std::pair(Person::remote("b"), declined(SeatDesk::kBusy))));
    desk.requestSeat(Person::local(), "Me", 1);
    EXPECT_EQ(sent.back(), (std::pair(Person::local(), declined(SeatDesk::kBusy))));
    desk.answerGuest("g1", false);
    EXPECT_EQ(sent.back(), (std::pair(Person::remote("a"), declined(SeatDesk::kKeeps))));
    desk.answerGuest("g1", true); // nothing open any more
    EXPECT_EQ(performed.size(), 1u);

    desk.requestSeat(Person::remote("a"), "A", 0);
    ASSERT_TRUE(desk.hostPrompt());
    desk.requestSeat(Person::remote("c"), "C", 1);
    desk.dropRequests("a");
    EXPECT_FALSE(desk.hostPrompt());
    ASSERT_EQ(desk.open().size(), 1u);
    const auto count = sent.size();
    scheduler.advance(24.9);
    EXPECT_EQ(sent.size(), count);
    scheduler.advance(0.2);
    EXPECT_EQ(sent.back(), (std::pair(Person::remote("c"), declined(SeatDesk::kNoAnswer))));
    EXPECT_TRUE(desk.open().empty());
    // A dropped request's timer never fires.
    EXPECT_EQ(sent.size(), count + 1);
    scheduler.advance(60);
    EXPECT_EQ(sent.size(), count + 1);
}

// The player without a name of their own is "You": "You win", in the log and the banner,
// with the amount grouped as on the chips.
TEST(TableSessionEnd, YouWinInTheLogWithGroupedAmounts)
{
    TableFixture f;
    auto s = cashTable(f, {3000, 1000, 1000}, 5, "You");
    scriptHand(*s, 0, "Ac 2c 3h Ad 7d 8s Kh 9s 4c 3d Jd");
    for (const PokerAction& a : {PokerAction::raise(1000), PokerAction::call(), PokerAction::call()}) {
        ASSERT_TRUE(s->hand->toAct);
        s->applyAction(a);
    }
    ASSERT_TRUE(s->hand->result);
    runToBanner(f, *s);
    ASSERT_TRUE(s->bannerReady);
    const auto has = [&](const std::string& line) {
        return std::find(s->log.begin(), s->log.end(), line) != s->log.end();
    };
    EXPECT_TRUE(has("You: Raise to 1,000"));
    bool youWin = false;
    for (const auto& line : s->log) {
        EXPECT_EQ(line.find("You wins"), std::string::npos) << line;
        youWin = youWin || line.starts_with("You win ");
    }
    EXPECT_TRUE(youWin == (s->lastResults.at(0).won));
    for (const auto& line : s->state().banner) {
        EXPECT_EQ(line.find("3000"), std::string::npos) << line; // grouped: "3,000"
    }
}

} // namespace
} // namespace parlorix
