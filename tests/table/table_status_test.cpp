/*
 * Checks the texts and choices that the table screen derives from a TableState, such as the
 * summary line, the phase text, the turn clock and what the action area shows. Each test builds a
 * state, changes a few fields and compares what a free function returns for it. No real clock is
 * involved: functions that depend on time take the elapsed seconds as an argument. The last test
 * switches the language of the shared Localizer and must switch it back, because the other tests
 * expect English.
 */
#include "table/table_status.hpp"

#include "core/localizer.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

namespace {

// Seats get ids equal to their index, names P0, P1, P2 and 1000 chips, with the viewer in seat 0.
// Flags such as inHand and hasCards are not set here, so a test that depends on them sets them
// itself.
TableState seated(GameMode mode, int seats = 3)
{
    TableState s(mode);
    for (int i = 0; i < seats; ++i) {
        SeatInfo seat;
        seat.id = i;
        seat.name = 'P' + std::to_string(i);
        seat.stack = 1000;
        s.seats.push_back(seat);
    }
    s.mySeat = 0;
    return s;
}

} // namespace

// The ante appears only when it is above zero, and "up in 3" only for a sit-and-go, although
// handsUntilBlinds is 3 in the cash rows too. The count of watchers is for a seated viewer: the
// row with 4 spectators and no seat leaves it out and starts with "Watching".
TEST(TableSummary, LineByModeAnteViewerAndWatchers)
{
    struct Case {
        bool sng;
        std::int64_t ante;
        bool seat;
        std::int64_t spectators;
        std::string expected;
    };
    const Case cases[] = {
        {false, 0, true, 0, "Blinds 5/10 · Hand 12"},
        {true, 5, true, 0, "Blinds 5/10 · Ante 5 · Hand 12 · up in 3"},
        {true, 0, true, 2, "Blinds 5/10 · Hand 12 · up in 3 · 2 watching"},
        {true, 0, false, 4, "Watching · Blinds 5/10 · Hand 12 · up in 3"},
        {false, 0, false, 0, "Watching · Blinds 5/10 · Hand 12"},
        // Amounts are grouped as on the chips; the hand number is a count, not an amount.
        {true, 1000, true, 0, "Blinds 1,000/2,000 · Ante 1,000 · Hand 1,200 · up in 3"},
    };
    for (const Case& c : cases) {
        TableState s(c.sng ? GameMode::sitAndGo(6) : GameMode::cash(6));
        // An ante of 1000 also switches the blinds and the hand number to four digits, so that one
        // row shows the grouping in each of these places.
        const bool big = c.ante >= 1000;
        s.smallBlind = big ? 1000 : 5;
        s.bigBlind = big ? 2000 : 10;
        s.handNumber = big ? 1200 : 12;
        s.ante = c.ante;
        s.handsUntilBlinds = 3;
        s.spectators = c.spectators;
        // The seat list stays empty here. Whether mySeat has a value is enough to tell a player
        // from a watcher.
        if (c.seat) s.mySeat = 0;
        EXPECT_EQ(summaryLine(s), c.expected);
    }
}

// The second argument picks between "nearby" and "online", and it counts only once multiplayer is
// set.
TEST(TableSummary, TitleNamesNearbyAndOnlineTables)
{
    TableState s(GameMode::cash(6));
    EXPECT_EQ(tableTitle(s), s.mode.title());
    EXPECT_EQ(tableTitle(s, true), s.mode.title()) << "a solo table is neither";
    s.multiplayer = true;
    EXPECT_EQ(tableTitle(s), s.mode.title() + " · nearby");
    EXPECT_EQ(tableTitle(s, true), s.mode.title() + " · online");
}

TEST(TableSummary, NameWithPlaceholdersIsNotFilledAgain)
{
    TableState s = seated(GameMode::cash(6));
    // The name holds the same placeholders the templates use. If the text were scanned again after
    // the name went in, they would be taken for open slots.
    s.seats[1].name = "%@ %lld";
    s.phase = PhaseInfo::waiting(1);
    EXPECT_EQ(phaseText(s), "%@ %lld is thinking…");
}

TEST(TableStatus, PhaseTexts)
{
    TableState s = seated(GameMode::sitAndGo(6));
    s.phase = PhaseInfo::waiting(2);
    EXPECT_EQ(phaseText(s), "P2 is thinking…");
    // Only seats 0 to 2 exist, so neither 7 nor the -1 below names a player. Both must give the
    // neutral word instead of reading outside the seat list.
    s.phase = PhaseInfo::waiting(7);
    EXPECT_EQ(phaseText(s), "Someone is thinking…");
    s.phase = PhaseInfo::waiting(-1);
    EXPECT_EQ(phaseText(s), "Someone is thinking…");
    s.phase = PhaseInfo::myTurn();
    EXPECT_EQ(phaseText(s), "Your turn");
    s.phase = PhaseInfo::runout();
    EXPECT_EQ(phaseText(s), "Dealing the rest…");
}

// The coach needs my turn and both flags at once. Taking away any one of the three falls back to
// the plain line.
TEST(TableStatus, CoachOnlyOnMyTurnWithAdviceAndSetting)
{
    TableState s = seated(GameMode::cash(6));
    s.phase = PhaseInfo::myTurn();
    EXPECT_EQ(statusCase(s, true, true), StatusCase::coach);
    EXPECT_EQ(statusCase(s, false, true), StatusCase::line);
    EXPECT_EQ(statusCase(s, true, false), StatusCase::line);
    s.phase = PhaseInfo::waiting(1);
    EXPECT_EQ(statusCase(s, true, true), StatusCase::line);
}

// Percentages round halves up: 0.125 is 12.5 and reads 13%, 0.305 is 30.5 and reads 31%. Pot odds
// of zero leave out the "need" part altogether. In these rows the tone goes with the equity and
// not with its distance from the pot odds: 0.3 is coral although only 0.125 is needed.
TEST(TableStatus, EquityTonesAndPercents)
{
    struct Case {
        double equity;
        double potOdds;
        std::string toWin;
        std::optional<std::string> need;
        Tone tone;
    };
    const Case cases[] = {
        {0.5, 0, "50% to win", std::nullopt, Tone::gold},
        {0.52, 0.2, "52% to win", "· need 20%", Tone::green},
        {0.3, 0.125, "30% to win", "· need 13%", Tone::coral},
        {0.305, 0, "31% to win", std::nullopt, Tone::gold},
        {0.0, 0, "0% to win", std::nullopt, Tone::coral},
    };
    for (const Case& c : cases) {
        CoachAdvice a;
        a.equity = c.equity;
        a.potOdds = c.potOdds;
        const CoachTexts t = coachTexts(a);
        EXPECT_EQ(t.toWin, c.toWin);
        EXPECT_EQ(t.need, c.need);
        EXPECT_EQ(t.tone, c.tone) << c.equity;
    }
}

// The seconds left are the received seconds minus the elapsed ones, rounded up and never below
// zero. Above 10 the text is the bare number; from 10 down it is urgent and names what will happen
// when time runs out.
TEST(TableStatus, TurnClockReadings)
{
    TableState s = seated(GameMode::cash(6));
    s.phase = PhaseInfo::myTurn();
    s.turnSecondsLeft = 30;
    OptionsInfo o;
    s.options = o;
    // 30 s received 21.9 s ago: 9 left, urgent.
    auto r = turnClockAt(s, 21.9);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->left, 9);
    EXPECT_TRUE(r->urgent);
    EXPECT_EQ(r->text, "Auto-fold in 9s");
    // Once a check is possible, running out of time checks instead of folding, and the text has to
    // say so.
    s.options->canCheck = true;
    EXPECT_EQ(turnClockAt(s, 21.9)->text, "Auto-check in 9s");
    // 30 - 19.5 leaves 10.5, which rounds up to 11 and so is just short of urgent. Exactly 10
    // left, two lines below, already is.
    EXPECT_EQ(turnClockAt(s, 19.5)->text, "11s");
    EXPECT_FALSE(turnClockAt(s, 19.5)->urgent);
    EXPECT_EQ(turnClockAt(s, 20)->text, "Auto-check in 10s");
    EXPECT_EQ(turnClockAt(s, 99)->left, 0);
    // Without options there is no sign that a check is possible, so the text names the fold: 30 -
    // 25 gives 5 seconds.
    s.options.reset();
    EXPECT_EQ(turnClockAt(s, 25)->text, "Auto-fold in 5s");
    s.turnSecondsLeft.reset();
    // No time limit means no reading at all, which is different from a reading of zero.
    EXPECT_FALSE(turnClockAt(s, 0));
    s.turnSecondsLeft = 30;
    // The limit is put back first, so that the phase alone explains the missing reading.
    s.phase = PhaseInfo::waiting(1);
    EXPECT_FALSE(turnClockAt(s, 0));
}

// The arguments are the previous and the new reading. A tick sounds when the reading drops to 10
// through 6 at volume 0.6 and to 5 through 1 at full volume. Reaching 0 is silent, and so is an
// unchanged reading, which keeps repeated updates within one second from ticking twice.
TEST(TableStatus, TickRule)
{
    EXPECT_FALSE(tickVolume(std::nullopt, 9)); // first reading plays nothing
    EXPECT_FALSE(tickVolume(12, 11));
    EXPECT_EQ(tickVolume(11, 10), 0.6);
    EXPECT_EQ(tickVolume(7, 6), 0.6);
    EXPECT_EQ(tickVolume(6, 5), 1.0);
    EXPECT_EQ(tickVolume(2, 1), 1.0);
    EXPECT_FALSE(tickVolume(1, 0));
    EXPECT_FALSE(tickVolume(7, 7));
}

// The button exists only on my turn and with at least one time bank left.
TEST(TableStatus, TimeBankButton)
{
    TableState s = seated(GameMode::cash(6));
    s.phase = PhaseInfo::myTurn();
    s.turnSecondsLeft = 20;
    s.timeBanksLeft = 2;
    auto b = timeBankButton(s);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->label, "+20s · 2");
    EXPECT_EQ(b->spoken, "Use a time bank: 20 more seconds, 2 left");
    s.timeBanksLeft = 0;
    EXPECT_FALSE(timeBankButton(s));
    // One bank is given back so that the finished hand, and not an empty supply, is what removes
    // the button.
    s.timeBanksLeft = 1;
    s.phase = PhaseInfo::handOver();
    EXPECT_FALSE(timeBankButton(s));
}

// Many rows meet the conditions of two cases at once to pin down their order: a watched table
// comes first, then a viewer without a seat, then game over, a finishing place, a rebuy, and last
// the phase. "busted" for example sets both a place and my turn, and the place wins.
TEST(TableStatus, ActionAreaFirstMatchWins)
{
    using C = ActionAreaCase;
    TableState base = seated(GameMode::sitAndGo(6));
    struct Case {
        const char* what;
        std::function<void(TableState&)> setUp;
        bool watched;
        bool preAct;
        C expected;
    };
    const std::vector<Case> cases = {
        {"watched game over", [](TableState& s) { s.phase = PhaseInfo::gameOver(); s.mySeat.reset(); }, true, false, C::watchBar},
        {"watcher", [](TableState& s) { s.mySeat.reset(); }, false, false, C::watcherControls},
        {"watcher before seats", [](TableState& s) { s.mySeat.reset(); s.seats.clear(); }, false, false, C::placeholder},
        {"game over beats busted", [](TableState& s) { s.phase = PhaseInfo::gameOver(); s.myPlace = 4; }, false, false, C::gameOver},
        {"busted", [](TableState& s) { s.myPlace = 4; s.phase = PhaseInfo::myTurn(); }, false, false, C::busted},
        {"rebuy", [](TableState& s) { s.needsRebuy = true; s.phase = PhaseInfo::myTurn(); }, false, false, C::outOfChips},
        {"turn with options", [](TableState& s) { s.phase = PhaseInfo::myTurn(); s.options = OptionsInfo{}; }, false, false, C::actionBar},
        {"turn without options", [](TableState& s) { s.phase = PhaseInfo::myTurn(); }, false, false, C::empty},
        {"hand over", [](TableState& s) { s.phase = PhaseInfo::handOver(); }, false, true, C::countdown},
        {"waiting, pre-act", [](TableState& s) { s.phase = PhaseInfo::waiting(1); }, false, true, C::preActions},
        {"waiting", [](TableState& s) { s.phase = PhaseInfo::waiting(1); }, false, false, C::placeholder},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh copy, since a leftover needsRebuy or myPlace would win over
        // the phase in later rows.
        TableState s = base;
        c.setUp(s);
        EXPECT_EQ(actionAreaCase(s, c.watched, c.preAct), c.expected) << c.what;
    }
    // A busted cash player is not "busted": places belong to sit-and-goes.
    TableState cash = seated(GameMode::cash(6));
    cash.myPlace = 3;
    cash.phase = PhaseInfo::waiting(1);
    EXPECT_EQ(actionAreaCase(cash, false, false), C::placeholder);
}

// Starts from a state that allows acting ahead, then breaks one condition at a time to show that
// each is needed by itself.
TEST(TableStatus, PreActRule)
{
    TableState s = seated(GameMode::cash(6));
    s.phase = PhaseInfo::waiting(1);
    s.seats[0].inHand = true;
    s.seats[0].hasCards = true;
    EXPECT_TRUE(canPreAct(s));
    s.phase = PhaseInfo::dealing();
    EXPECT_TRUE(canPreAct(s));
    // Seats 9 and -3 have a value but no entry in the seat list, so they must be refused before
    // the list is indexed.
    for (auto spoil : std::vector<std::function<void(TableState&)>>{
             [](TableState& t) { t.seats[0].folded = true; },
             [](TableState& t) { t.seats[0].allIn = true; },
             [](TableState& t) { t.seats[0].hasCards = false; },
             [](TableState& t) { t.seats[0].stack = 0; },
             [](TableState& t) { t.myPlace = 2; },
             [](TableState& t) { t.needsRebuy = true; },
             [](TableState& t) { t.mySeat = 9; },
             [](TableState& t) { t.mySeat = -3; },
             [](TableState& t) { t.mySeat.reset(); },
             [](TableState& t) { t.phase = PhaseInfo::handOver(); },
         }) {
        TableState t = s;
        spoil(t);
        EXPECT_FALSE(canPreAct(t));
    }
}

// The remaining seconds round up: 5 - 2.6 is 2.4 and reads 3, and 4.99 still reads 1. At zero, or
// with no countdown set, the text changes to "Dealing…".
TEST(TableStatus, NextHandCountdown)
{
    TableState s = seated(GameMode::cash(6));
    s.phase = PhaseInfo::handOver();
    s.nextHandIn = 5;
    Countdown c = nextHandCountdown(s, 2.6);
    EXPECT_EQ(c.left, 3);
    EXPECT_EQ(c.text, "Next hand in 3");
    EXPECT_TRUE(c.dealNow);
    EXPECT_EQ(nextHandCountdown(s, 4.99).text, "Next hand in 1");
    EXPECT_EQ(nextHandCountdown(s, 5.0).text, "Dealing…");
    s.nextHandIn.reset();
    EXPECT_EQ(nextHandCountdown(s, 0).text, "Dealing…");
    // At a shared table one player may not hurry the next hand along, so the offer to deal now
    // goes away.
    s.multiplayer = true;
    EXPECT_FALSE(nextHandCountdown(s, 0).dealNow);
}

TEST(TableStatus, TextsAreLookedUpThenFilled)
{
    Localizer::shared().setLanguage("xx", {{"%@ is thinking…", "%@ réfléchit…"}, {"Someone", "Quelqu'un"}});
    TableState s = seated(GameMode::cash(6));
    s.phase = PhaseInfo::waiting(5);
    EXPECT_EQ(phaseText(s), "Quelqu'un réfléchit…");
    // The Localizer is shared by the whole test program, so a language left behind would break
    // tests that compare English texts.
    Localizer::shared().setLanguage("en", {});
}
