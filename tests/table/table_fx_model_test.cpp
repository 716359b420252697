// The table's life between pictures, on virtual time with a recording sound player.
#include "fx_support.hpp"

#include "core/manual_scheduler.hpp"
#include "table/table_fx_model.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

using Speed = SettingsStore::Speed;

struct FXFixture : ::testing::Test {
    ManualScheduler clock;
    RecordingSound sound;
    TableFXModel fx{clock};

    // Shows a mid-hand table first (someone has acted), so later pictures are compared with it.
    TableState open(TableState s)
    {
        if (s.seats.size() > 5 && !s.seats[5].lastAction) s.seats[5].lastAction = "Call 20";
        fx.update(s, Speed::normal);
        return s;
    }
    void feed(const TableState& s) { fx.update(s, Speed::normal); }
};

TableState acted(TableState s, std::int64_t seq, std::int64_t seat, ActedInfo::Kind kind, bool allIn = false)
{
    s.action = ActedInfo{seq, seat, kind, allIn, 100, 0};
    return s;
}

} // namespace

TEST_F(FXFixture, OneCuePerAction)
{
    TableState s = open(tableOf(6));
    feed(acted(s, 1, 2, ActedInfo::Kind::call));
    feed(acted(s, 1, 2, ActedInfo::Kind::call));
    EXPECT_EQ(sound.count(SoundCue::chip), 1);
    feed(acted(s, 2, 3, ActedInfo::Kind::fold));
    feed(acted(s, 3, 4, ActedInfo::Kind::check));
    feed(acted(s, 4, 5, ActedInfo::Kind::raise));
    EXPECT_EQ(sound.count(SoundCue::fold), 1);
    EXPECT_EQ(sound.count(SoundCue::check), 1);
    EXPECT_EQ(sound.count(SoundCue::chips), 1);
    EXPECT_TRUE(sound.haptics.empty());
}

TEST_F(FXFixture, AllInGivesTheStampAndNoChipsCue)
{
    TableState s = open(tableOf(6));
    feed(acted(s, 1, 0, ActedInfo::Kind::raise, true));
    EXPECT_EQ(sound.count(SoundCue::allIn), 1);
    EXPECT_EQ(sound.count(SoundCue::chips), 0);
    // The viewer's own all-in: alignment first, then the stamp's level change.
    EXPECT_EQ(sound.haptics, (std::vector<int>{1, 2}));
    EXPECT_EQ(fx.allInSeat(), 0);
    EXPECT_EQ(fx.allInTick(), 1);
    clock.advance(1.0);
    feed(acted(s, 2, 0, ActedInfo::Kind::call, true));
    EXPECT_EQ(fx.allInTick(), 2);
    clock.advance(1.0); // 2.0 s: the first stamp's clearing was cancelled
    EXPECT_EQ(fx.allInSeat(), 0);
    clock.advance(0.31);
    EXPECT_FALSE(fx.allInSeat());
    // The dealer looks surprised, and calms 1.8 s after the last all-in (at 2.8 s).
    EXPECT_EQ(fx.dealerMood(), DealerMood::surprised);
    clock.advance(0.5);
    EXPECT_EQ(fx.dealerMood(), DealerMood::calm);
}

TEST_F(FXFixture, ANewerLineWithinTwoSecondsReplacesTheOld)
{
    TableState s = open(tableOf(6));
    feed(acted(s, 1, 2, ActedInfo::Kind::raise, true));
    clock.advance(0.15);
    EXPECT_EQ(fx.dealerLine(), "All in!");
    EXPECT_EQ(fx.dealerMood(), DealerMood::surprised);
    clock.advance(1.0);
    TableState t = acted(s, 1, 2, ActedInfo::Kind::raise, true);
    t.tip = TipInfo{1, 3, 20};
    feed(t);
    clock.advance(0.5);
    EXPECT_EQ(fx.dealerLine(), "Thanks, Seat!");
    EXPECT_EQ(fx.dealerMood(), DealerMood::happy);
    clock.advance(0.9); // the old line's clearing (at 2.15 s) never runs
    EXPECT_EQ(fx.dealerLine(), "Thanks, Seat!");
    clock.advance(1.2);
    EXPECT_FALSE(fx.dealerLine());
    EXPECT_EQ(fx.dealerMood(), DealerMood::calm);
}

TEST_F(FXFixture, TipsFlyAndThankTheTipper)
{
    TableState s = open(tableOf(6));
    TableState t = s;
    t.tip = TipInfo{1, 0, 20};
    feed(t);
    clock.advance(0.5);
    EXPECT_EQ(fx.dealerLine(), "Thank you!");
    clock.advance(0.2);
    TableState u = t;
    u.tip = TipInfo{2, 42, 40}; // a seat beyond the table is thanked as a friend
    feed(u);
    EXPECT_EQ(fx.tipFlights().size(), 2u);
    EXPECT_EQ(sound.count(SoundCue::chips), 2);
    clock.advance(0.5);
    EXPECT_EQ(fx.dealerLine(), "Thanks, friend!");
    clock.advance(0.25); // 1.45 s: the first flight is gone, the second flies on
    ASSERT_EQ(fx.tipFlights().size(), 1u);
    EXPECT_EQ(fx.tipFlights()[0].amount, 40);
    fx.cancelAll(); // tip flights leave on their own even so
    clock.advance(0.7);
    EXPECT_TRUE(fx.tipFlights().empty());
}

TEST_F(FXFixture, MilestoneAndBlindsInOneUpdate)
{
    TableState a = tableOf(6, true);
    a.seats[5].place = 6;
    a.seats[4].place = 5;
    open(a);
    TableState b = a;
    b.seats[3].place = 4; // three left of six: the bubble
    b.smallBlind = 1000;
    b.bigBlind = 2000;
    feed(b);
    clock.advance(0.2);
    ASSERT_TRUE(fx.tableBanner());
    EXPECT_EQ(fx.tableBanner()->title, "BLINDS UP");
    EXPECT_EQ(fx.tableBanner()->subtitle, "1,000 / 2,000");
    clock.advance(1.3);
    EXPECT_EQ(fx.tableBanner()->title, "BLINDS UP");
    // Both cues were asked for at once, each with its delay.
    EXPECT_EQ(sound.count(SoundCue::milestone), 1);
    EXPECT_DOUBLE_EQ(sound.played.back().delay, 0.2);
    clock.advance(1.8);
    EXPECT_FALSE(fx.tableBanner());
}

// The bubble told as the fourth of six goes out, and the player goes out right after: the
// notice still up about the field leaves with the player's game.
TEST_F(FXFixture, ThePlayersBustTakesDownANoticeAboutTheField)
{
    for (const double upFor : {0.5, 2.0}) { // on its way, and up
        SCOPED_TRACE(upFor);
        TableFXModel model{clock};
        TableState a = tableOf(6, true);
        a.seats[5].place = 6;
        a.seats[4].place = 5;
        model.update(a, Speed::normal);
        TableState b = a;
        b.seats[3].place = 4;
        model.update(b, Speed::normal);
        clock.advance(upFor);
        EXPECT_EQ(model.tableBanner().has_value(), upFor > 1.4);
        TableState c = b;
        c.seats[0].place = 3;
        c.myPlace = 3;
        c.phase = PhaseInfo::gameOver();
        model.update(c, Speed::normal);
        EXPECT_FALSE(model.tableBanner());
        clock.advance(2.0);
        EXPECT_FALSE(model.tableBanner());
    }
}

TEST_F(FXFixture, CelebrationStaysByKindAndANewHandEndsIt)
{
    TableState s = open(tableOf(6));
    TableState won = s;
    won.banner = {"You win 900"};
    won.seats[0].isWinner = true;
    won.seats[0].won = 900; // big at big blind 20
    feed(won);
    clock.advance(0.49);
    EXPECT_FALSE(fx.celebration());
    clock.advance(0.02);
    ASSERT_TRUE(fx.celebration());
    EXPECT_TRUE(fx.celebration()->meWon);
    EXPECT_TRUE(fx.celebration()->big);
    EXPECT_EQ(sound.count(SoundCue::bigWin), 1);
    clock.advance(4.18);
    EXPECT_TRUE(fx.celebration());
    clock.advance(0.02);
    EXPECT_FALSE(fx.celebration());

    // A new hand in a celebration's first 0.5 s: it never shows.
    TableState other = won;
    other.banner.clear();
    feed(other);
    TableState again = other;
    again.banner = {"Seat 2 wins"};
    again.seats[0].isWinner = false;
    again.seats[2].isWinner = true;
    feed(again);
    clock.advance(0.3);
    TableState next = again;
    next.handNumber = 4;
    next.banner.clear();
    feed(next);
    clock.advance(1.0);
    EXPECT_FALSE(fx.celebration());
    EXPECT_EQ(sound.count(SoundCue::chipsPush), 0);
}

TEST_F(FXFixture, EmoteBubbleRestartsOnASecondEmote)
{
    TableState s = open(tableOf(6));
    TableState e = s;
    e.emote = EmoteInfo{1, 2, 5};
    feed(e);
    EXPECT_EQ(fx.bubbles().at(2), 5);
    clock.advance(2.0);
    e.emote = EmoteInfo{2, 2, 9};
    feed(e);
    clock.advance(2.0);
    EXPECT_EQ(fx.bubbles().at(2), 9);
    clock.advance(0.81);
    EXPECT_TRUE(fx.bubbles().empty());
    EXPECT_EQ(sound.count(SoundCue::pop), 2);
}

TEST_F(FXFixture, DealAtNormalPace)
{
    TableState s = tableOf(6);
    s.handNumber = 2;
    open(s);
    TableState next = s;
    next.handNumber = 3;
    next.button = 2;
    next.phase = PhaseInfo::waiting(5);
    feed(next);
    ASSERT_EQ(fx.flights().size(), 12u);
    EXPECT_EQ(fx.flights()[0].seat, 3); // the seat after the button first
    EXPECT_EQ(fx.flights()[5].seat, 2); // each round ends with the button
    EXPECT_EQ(fx.flights()[6].round, 1);
    EXPECT_TRUE(fx.dealing());
    EXPECT_TRUE(fx.shuffling());
    EXPECT_EQ(fx.dealEndsAt(), seconds(1.59));
    EXPECT_EQ(sound.count(SoundCue::shuffle), 1);
    // Hole cards stay hidden until they land.
    EXPECT_FALSE(fx.shown(next).seats[3].hasCards);
    clock.advance(0.519);
    EXPECT_EQ(fx.launched(), 0);
    EXPECT_FALSE(fx.shuffling());
    clock.advance(0.002);
    EXPECT_EQ(fx.launched(), 1);
    EXPECT_EQ(fx.lastDealtSeat(), 3);
    clock.advance(seconds(1.29) - clock.now() - seconds(0.001));
    EXPECT_EQ(fx.launched(), 11);
    clock.advance(0.002);
    EXPECT_EQ(fx.launched(), 12);
    EXPECT_EQ(sound.count(SoundCue::deal), 12);
    // Seat 3's second card was launched at 0.94 s and landed at 1.21 s; the viewer's (seat 0)
    // flew at 1.15 s and lands at 1.42 s with a flip.
    EXPECT_EQ(fx.unlocked().count(3), 1u);
    EXPECT_TRUE(fx.shown(next).seats[3].hasCards);
    EXPECT_FALSE(fx.shown(next).seats[0].hasCards);
    EXPECT_EQ(sound.count(SoundCue::flip), 0);
    clock.advance(0.14);
    EXPECT_EQ(fx.unlocked().count(0), 1u);
    EXPECT_EQ(sound.count(SoundCue::flip), 1);
    clock.advance(seconds(1.69) - clock.now() - seconds(0.001));
    EXPECT_TRUE(fx.dealing());
    clock.advance(0.002);
    EXPECT_FALSE(fx.dealing());
    EXPECT_TRUE(fx.flights().empty());
    EXPECT_EQ(fx.shown(next), next);
}

TEST_F(FXFixture, DealSkipsSeatsWithoutCardsAndEndsOnATooSmallTable)
{
    TableState s = open(tableOf(6));
    TableState next = s;
    next.handNumber = 4;
    next.seats[1].hasCards = false;
    next.seats[4].hasCards = false;
    feed(next);
    EXPECT_EQ(fx.flights().size(), 8u);
    // A table of one seat starts no deal, and ends the one running, so no card stays hidden.
    TableState lonely = tableOf(1);
    lonely.handNumber = 5;
    lonely.seats[0].cards = Card::parseList("Ah Ad");
    feed(lonely);
    EXPECT_FALSE(fx.dealing());
    EXPECT_TRUE(fx.shown(lonely).seats[0].cards.has_value());
}

TEST_F(FXFixture, BoardRevealsOneCardAtATimeAndNamesTheStreets)
{
    TableState s = tableOf(6);
    s.board = Card::parseList("2c 3d 4h");
    open(s);
    EXPECT_EQ(fx.shownBoard(), 3); // a screen opening mid-hand shows the board at once
    TableState runout = tableOf(6);
    runout.handNumber = 4;
    feed(runout);
    clock.advance(3.0);
    TableState all = runout;
    all.board = Card::parseList("Ah Kd Qs Jc Tc");
    all.seats[0].cards = Card::parseList("9c 8c");
    all.myHandName = "Royal?";
    all.log = {"\u2014 Flop: Ah Kd Qs", "\u2014 Turn: Ah Kd Qs Jc", "\u2014 River: Ah Kd Qs Jc Tc", "Seat 2 calls"};
    feed(all);
    const int flipsBefore = sound.count(SoundCue::flip);
    EXPECT_EQ(fx.shownBoard(), 0);
    TableState shown = fx.shown(all);
    EXPECT_TRUE(shown.board.empty());
    // "Seat 2 calls" came after the river, so it waits with it.
    EXPECT_TRUE(shown.log.empty());
    EXPECT_EQ(shown.myHandName, "Nine-Eight suited");
    std::vector<std::string> lines;
    for (int i = 0; i < 5; ++i) {
        clock.advance(i == 0 ? 0.28 : 0.15);
        EXPECT_EQ(fx.shownBoard(), i + 1);
        if (fx.dealerLine()) lines.push_back(*fx.dealerLine());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Flop", "Turn", "River"}));
    shown = fx.shown(all);
    EXPECT_EQ(shown.log.size(), 4u);
    EXPECT_EQ(sound.count(SoundCue::flip) - flipsBefore, 5);
    // A new hand's empty board resets at once.
    TableState fresh = all;
    fresh.handNumber = 5;
    fresh.board.clear();
    feed(fresh);
    EXPECT_EQ(fx.shownBoard(), 0);
}

TEST_F(FXFixture, RevealMidFlopHoldsBackTheLineAndTheHandNameButKeepsYouFolded)
{
    TableState s = open(tableOf(6));
    TableState flop = s;
    flop.board = Card::parseList("Ah Kd 2c");
    flop.seats[0].cards = Card::parseList("As Ac");
    flop.myHandName = "Three Aces";
    flop.coach = CoachAdvice{};
    flop.log = {"\u2014 Flop: Ah Kd 2c"};
    feed(flop);
    clock.advance(0.29);
    TableState shown = fx.shown(flop);
    EXPECT_EQ(shown.board.size(), 1u);
    EXPECT_FALSE(shown.coach);
    EXPECT_TRUE(shown.log.empty());
    EXPECT_EQ(shown.myHandName, "Pocket Aces");
    TableState folded = flop;
    folded.seats[0].folded = true;
    folded.myHandName = "Vous vous êtes couché"; // a host writing in another language
    EXPECT_EQ(fx.shown(folded).myHandName, "Vous vous êtes couché");
}

// A host writes the street line in its own language, its colon as that language sets it; each
// waits for the cards it lists whatever the colon.
TEST(TableFXStreetLines, AStreetLineWaitsForItsCardsInEveryLanguage)
{
    for (const char* line : {"\u2014 Flop: Ah Kd 2c", "\u2014 \u30D5\u30ED\u30C3\u30D7\uFF1AAh Kd 2c",
                             "\u2014 Flop\u202F: Ah Kd 2c"}) {
        ManualScheduler clock;
        RecordingSound sound;
        TableFXModel fx{clock};
        TableState s = tableOf(6);
        s.seats[5].lastAction = "Call 20";
        fx.update(s, Speed::normal);
        TableState flop = s;
        flop.board = Card::parseList("Ah Kd 2c");
        flop.log = {"Seat 5: Call 20", line};
        fx.update(flop, Speed::normal);
        clock.advance(0.29);
        EXPECT_EQ(fx.shown(flop).log, std::vector<std::string>{"Seat 5: Call 20"}) << line;
        clock.advance(0.5);
        EXPECT_EQ(fx.shownBoard(), 3) << line;
        EXPECT_EQ(fx.shown(flop).log.size(), 2u) << line;
    }
}

TEST_F(FXFixture, TheResultWaitsForTheRiverAndTheBigPotLineFollowsItsName)
{
    // A sit-and-go on the turn; the session settles the hand in the picture that brings the river.
    TableState s = tableOf(6, true);
    s.board = Card::parseList("2c 3d 4h 5s");
    s.seats[0].cards = Card::parseList("Kc Kd");
    // The hand before went to the river; its lines stay as they are.
    s.log = {"\u2014 Flop: 7c 8c 9c",         "\u2014 Turn: 7c 8c 9c Tc", "\u2014 River: 7c 8c 9c Tc Jc",
             "Seat 1 wins 300 with a Straight", "Hand 3 \u00B7 blinds 10/20", "\u2014 Flop: 2c 3d 4h",
             "\u2014 Turn: 2c 3d 4h 5s",         "Seat 3: Check"};
    open(s);
    TableState river = s;
    river.board = Card::parseList("2c 3d 4h 5s 9h");
    river.log.insert(river.log.end(), {"\u2014 River: 2c 3d 4h 5s 9h", "Seat 3: All-in 1000", "Seat 0: Call 1000",
                                       "Seat 3 wins 2000 with a Straight", "Seat 0 finishes 6th"});
    river.banner = {"Seat 3 wins 2,000 with a Straight"};
    river.phase = PhaseInfo::handOver();
    river.nextHandIn = 5;
    river.seats[3].isWinner = true;
    river.seats[3].won = 2000;
    river.seats[3].stack = 2000;
    river.seats[0].stack = 0;
    river.seats[0].out = true;
    river.seats[0].place = 6;
    river.myPlace = 6;
    river.myResult = MyResult{3, false, -1000, 2000, std::nullopt};
    const std::size_t cuesBefore = sound.played.size();
    feed(river);

    // The river is face down: the table still shows the hand as running.
    EXPECT_EQ(fx.shownBoard(), 4);
    EXPECT_TRUE(fx.boardPending());
    TableState shown = fx.shown(river);
    EXPECT_TRUE(shown.banner.empty());
    EXPECT_EQ(shown.phase.kind, PhaseInfo::Case::runout);
    EXPECT_FALSE(shown.nextHandIn);
    EXPECT_FALSE(shown.myPlace);
    EXPECT_FALSE(shown.myResult);
    EXPECT_FALSE(shown.seats[3].isWinner);
    EXPECT_EQ(shown.seats[3].won, 0);
    EXPECT_EQ(shown.seats[3].stack, 0); // the winnings are not in the stack yet
    EXPECT_FALSE(shown.seats[0].out);
    EXPECT_FALSE(shown.seats[0].place);
    EXPECT_EQ(shown.log, s.log); // nothing from this river on
    EXPECT_EQ(shown.myHandName, "Pair of Kings");
    // Nor is anything said or played about it.
    clock.advance(0.279);
    EXPECT_EQ(sound.played.size(), cuesBefore);
    EXPECT_FALSE(fx.celebration());
    EXPECT_EQ(fx.dealerMood(), DealerMood::calm);

    // The river shows: its name first, then the result, and the dealer's word on the pot after it.
    clock.advance(0.002);
    EXPECT_EQ(fx.shownBoard(), 5);
    EXPECT_FALSE(fx.boardPending());
    EXPECT_EQ(fx.shown(river), river);
    EXPECT_EQ(fx.dealerLine(), "River");
    EXPECT_EQ(fx.dealerMood(), DealerMood::surprised);
    EXPECT_EQ(sound.count(SoundCue::lose), 1); // played 0.6 s from now
    clock.advance(0.5);
    ASSERT_TRUE(fx.celebration());
    EXPECT_TRUE(fx.celebration()->big);
    EXPECT_EQ(fx.celebration()->seats, std::vector<std::int64_t>{3});
    EXPECT_EQ(fx.dealerLine(), "River");
    clock.advance(0.1);
    EXPECT_EQ(fx.dealerLine(), "What a pot!");
    clock.advance(2.0);
    EXPECT_FALSE(fx.dealerLine());
}

TEST_F(FXFixture, AHeldResultStillPlaysWhenTheNextHandComesFirst)
{
    TableState s = tableOf(6);
    s.board = Card::parseList("2c 3d 4h");
    open(s);
    TableState settled = s;
    settled.board = Card::parseList("2c 3d 4h 5s 9h");
    settled.banner = {"You win 40"};
    settled.seats[0].isWinner = true;
    settled.seats[0].won = 40;
    settled.phase = PhaseInfo::handOver();
    feed(settled);
    EXPECT_EQ(fx.dealerMood(), DealerMood::calm);
    clock.advance(0.1);
    TableState next = tableOf(6);
    next.handNumber = 4;
    feed(next);
    // The old hand's reaction ran before the deal (the viewer's smile), and the deal ended its
    // celebration before it began.
    EXPECT_EQ(fx.dealerMood(), DealerMood::happy);
    EXPECT_TRUE(fx.dealing());
    clock.advance(1.0);
    EXPECT_FALSE(fx.celebration());
    EXPECT_EQ(sound.count(SoundCue::win), 0);
}

TEST_F(FXFixture, TheCoachWaitsForThePlayersCardsToLand)
{
    TableState s = tableOf(6);
    s.handNumber = 2;
    open(s);
    TableState turn = s;
    turn.handNumber = 3;
    turn.button = 2;
    turn.seats[0].cards = Card::parseList("Ah Kh");
    turn.phase = PhaseInfo::myTurn();
    turn.options = OptionsInfo{};
    turn.coach = CoachAdvice{};
    feed(turn);
    EXPECT_FALSE(fx.shown(turn).coach);
    // Seat 0 deals last but one: its second card flies at 1.15 s and lands at 1.42 s.
    clock.advance(1.41);
    EXPECT_FALSE(fx.shown(turn).coach);
    clock.advance(0.02);
    EXPECT_TRUE(fx.shown(turn).coach);
    EXPECT_TRUE(fx.dealing());
}

TEST_F(FXFixture, QueuedPreActionFiresAfterTheDealOrIsDropped)
{
    std::vector<PokerAction> played;
    fx.act = [&](PokerAction a) { played.push_back(a); };
    TableState s = tableOf(6);
    s.handNumber = 2;
    open(s);
    TableState deal = s;
    deal.handNumber = 3;
    feed(deal);
    fx.setPreAction(PreAction::checkFold);
    clock.advance(0.5);
    TableState turn = deal;
    turn.phase = PhaseInfo::myTurn();
    turn.options = OptionsInfo{};
    turn.options->canCheck = false;
    feed(turn);
    // The turn cue waits for the deal to end (1.59 s).
    EXPECT_NEAR(sound.played.back().delay, 1.09, 1e-9);
    clock.advance(1.09 + 0.449);
    EXPECT_TRUE(played.empty());
    clock.advance(0.002);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], PokerAction::fold());
    EXPECT_FALSE(fx.preAction());

    // A turn that has passed before the wait ends plays nothing.
    TableState waiting = turn;
    waiting.phase = PhaseInfo::waiting(2);
    feed(waiting);
    fx.setPreAction(PreAction::callAny);
    feed(turn);
    feed(waiting);
    clock.advance(1.0);
    EXPECT_EQ(played.size(), 1u);

    // The flop, a fold and the end of the hand drop it.
    TableState flop = waiting;
    flop.board = Card::parseList("Ah Kd 2c");
    feed(flop);
    EXPECT_FALSE(fx.preAction());
    fx.setPreAction(PreAction::callAny);
    TableState over = flop;
    over.phase = PhaseInfo::handOver();
    feed(over);
    // The end of the hand came after the flop: it is told, and drops the choice, once the flop is up.
    clock.advance(1.0);
    EXPECT_FALSE(fx.preAction());
}

TEST(FXModelLife, TasksStopWithTheModel)
{
    ManualScheduler clock;
    RecordingSound sound;
    {
        TableFXModel fx(clock);
        TableState s = tableOf(6);
        s.handNumber = 1;
        fx.update(s, SettingsStore::Speed::fast);
        TableState t = s;
        t.tip = TipInfo{1, 2, 20};
        fx.update(t, SettingsStore::Speed::fast);
    }
    clock.advance(5.0); // nothing runs on a model that is gone
    EXPECT_EQ(sound.count(SoundCue::deal), 0);
}

// What is played on a street comes after its card: a bet made while the flop is still turning
// waits (no badge, chips or sound), the showdown's cards turn after the river, and the pictures
// reach the history in the order they came, each once the table shows all of it.
TEST_F(FXFixture, PlayOnAStreetWaitsForItsCard)
{
    std::vector<std::int64_t> shown; // the pot of each picture handed on
    fx.onShown = [&](const TableState& s) { shown.push_back(s.pot); };
    TableState pre = open(tableOf(3));
    clock.advance(3.0); // dealt
    pre.seats[0].folded = true; // a folded viewer
    pre.pot = 1;
    feed(pre);
    TableState flop = pre;
    flop.board = Card::parseList("2c 3d 4h");
    flop.pot = 2;
    feed(flop);
    TableState bet = acted(flop, 7, 1, ActedInfo::Kind::raise);
    bet.seats[1].bet = 40;
    bet.seats[1].lastAction = "Bet 40";
    bet.pot = 3;
    feed(bet);
    EXPECT_EQ(fx.presented(), flop);
    EXPECT_TRUE(fx.boardPending());
    EXPECT_EQ(sound.count(SoundCue::chips), 0);
    EXPECT_EQ(fx.shownNow(bet).seats[1].bet, 0);
    EXPECT_EQ(shown, (std::vector<std::int64_t>{0, 1}));
    clock.advance(0.6); // the third card has turned
    EXPECT_EQ(fx.presented(), bet);
    EXPECT_FALSE(fx.boardPending());
    EXPECT_EQ(sound.count(SoundCue::chips), 1);
    EXPECT_EQ(fx.shownNow(bet).seats[1].bet, 40);
    EXPECT_EQ(shown, (std::vector<std::int64_t>{0, 1, 2, 3}));

    // Turn and river come with the showdown: the other hands stay face down until the river shows.
    TableState river = bet;
    river.board = Card::parseList("2c 3d 4h 5s 9h");
    river.seats[1].cards = Card::parseList("Ah Ad");
    river.seats[2].cards = Card::parseList("Kc Kd");
    river.phase = PhaseInfo::handOver();
    river.banner = {"Seat 1 wins 100"};
    river.pot = 4;
    feed(river);
    const TableState during = fx.shownNow(river);
    EXPECT_FALSE(during.seats[1].cards);
    EXPECT_FALSE(during.seats[2].cards);
    EXPECT_TRUE(during.seats[2].hasCards);
    clock.advance(0.2);
    EXPECT_TRUE(fx.boardPending());
    EXPECT_EQ(shown.size(), 4u);
    clock.advance(0.2);
    EXPECT_FALSE(fx.boardPending());
    EXPECT_EQ(fx.shownNow(river), river);
    EXPECT_EQ(shown, (std::vector<std::int64_t>{0, 1, 2, 3, 4}));

    // A new hand while a board turns: the old hand ends at once, then the new one is dealt.
    TableState hand4 = pre;
    hand4.handNumber = 4;
    hand4.pot = 5;
    feed(hand4);
    clock.advance(3.0);
    TableState flop2 = hand4;
    flop2.board = Card::parseList("7c 8d 9h");
    flop2.pot = 6;
    feed(flop2);
    clock.advance(0.3);
    TableState late = flop2;
    late.pot = 7;
    feed(late);
    EXPECT_TRUE(fx.boardPending());
    TableState next = tableOf(3);
    next.handNumber = 5;
    next.pot = 8;
    feed(next);
    EXPECT_EQ(fx.presented(), next);
    EXPECT_EQ(shown, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}
