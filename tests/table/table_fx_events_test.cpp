// The events between two pictures of the table, and the small rules that go with them.
#include "fx_support.hpp"

#include "core/atomic_file.hpp"
#include "core/localizer.hpp"
#include "table/table_fx_events.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

std::vector<FXEvent> diff(const TableState& a, const TableState& b)
{
    return FXEvent::diff(a, b);
}

template <class T> bool has(const std::vector<FXEvent>& events)
{
    for (const auto& e : events)
        if (e.is<T>()) return true;
    return false;
}

// Gives the first milestone in the list, so a second one in the same diff would not be noticed
// here.
std::optional<Milestone> milestoneOf(const std::vector<FXEvent>& events)
{
    for (const auto& e : events)
        if (auto m = e.get<fx::MilestoneReached>()) return m->milestone;
    return std::nullopt;
}

TableState withPlaced(TableState s, int placed)
{
    // Fills places from the last seat down, starting at 9 whatever the table's size: four placed
    // of nine gives seats 8 to 5 the places 9 to 6. Keep placed below the seat count, so that seat
    // 0, the viewer's, stays in the game.
    for (int i = 0; i < placed; ++i) s.seats[static_cast<std::size_t>(s.seats.size() - 1 - i)].place = 9 - i;
    return s;
}

} // namespace

TEST(FXEventDiff, FirstPictureGivesNewHandOnlyAtTheStartOfAHand)
{
    TableState start = tableOf(6);
    start.handNumber = 1;
    EXPECT_EQ(FXEvent::diff(std::nullopt, start), std::vector<FXEvent>{{fx::NewHand{}}});

    // Each of these three copies differs from the start in one way that shows the hand is already
    // under way or over. Somebody who opens the table then must not be told of a new hand.
    TableState withBoard = start;
    withBoard.board = Card::parseList("Ah Kd 2c");
    EXPECT_TRUE(FXEvent::diff(std::nullopt, withBoard).empty());
    TableState acted = start;
    acted.seats[2].lastAction = "Call 20";
    EXPECT_TRUE(FXEvent::diff(std::nullopt, acted).empty());
    TableState over = start;
    over.phase = PhaseInfo::handOver();
    EXPECT_TRUE(FXEvent::diff(std::nullopt, over).empty());

    // An old picture without seats counts as none.
    TableState blank(GameMode::cash(6));
    EXPECT_EQ(FXEvent::diff(blank, start).size(), 1u);
    // The same picture twice gives nothing.
    TableState busy = start;
    // An action, a banner and an emote are all present, yet only a change between the two pictures
    // may make an event.
    busy.action = ActedInfo{4, 2, ActedInfo::Kind::call, false, 20, 0};
    busy.banner = {"Seat 2 wins 300"};
    busy.emote = EmoteInfo{1, 2, 3};
    EXPECT_TRUE(diff(busy, busy).empty());
}

// All the changes are put into one picture, so the list has to order them itself: hand, action,
// turn, result, emote, tip, blinds. The checks go by index, so a new kind of event placed among
// these shifts the ones after it.
TEST(FXEventDiff, EventsComeInTheirFixedOrder)
{
    // Not a cash table, because rising blinds are told only away from cash games and the seventh
    // event would be lacking.
    TableState a = tableOf(6, true);
    TableState b = a;
    b.handNumber = 4;
    b.action = ActedInfo{7, 0, ActedInfo::Kind::raise, true, 980, 1000};
    b.phase = PhaseInfo::myTurn();
    b.banner = {"You win 500"};
    b.seats[0].isWinner = true;
    b.seats[0].won = 500;
    b.emote = EmoteInfo{1, 3, 0};
    b.tip = TipInfo{1, 2, 20};
    b.smallBlind = 20;
    b.bigBlind = 40;
    const auto events = diff(a, b);
    ASSERT_EQ(events.size(), 7u);
    EXPECT_TRUE(events[0].is<fx::NewHand>());
    EXPECT_TRUE(events[1].is<fx::Action>());
    EXPECT_TRUE(events[2].is<fx::MyTurn>());
    const auto* won = events[3].get<fx::HandWon>();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->seats, std::vector<std::int64_t>{0});
    EXPECT_TRUE(won->meWon);
    EXPECT_TRUE(events[4].is<fx::Emote>());
    EXPECT_TRUE(events[5].is<fx::Tip>());
    EXPECT_EQ(events[6], (FXEvent{fx::BlindsUp{20, 40}}));
}

TEST(FXEventDiff, BigPotThresholdFollowsTheBigBlind)
{
    struct Case {
        std::int64_t bigBlind, total;
        bool big;
    };
    // The limit is 25 big blinds: 25 x 1 = 25 and 25 x 40 = 1000 are big, while 24 and 999 fall
    // one short. The first row covers a big blind of 0, where a win of 25 still counts as big.
    for (const Case c : {Case{0, 25, true}, Case{1, 25, true}, Case{1, 24, false}, Case{40, 999, false},
                         Case{40, 1000, true}}) {
        TableState a = tableOf(4);
        a.bigBlind = c.bigBlind;
        TableState b = a;
        b.banner = {"Seat 1 wins"};
        b.seats[1].isWinner = true;
        b.seats[1].won = c.total;
        const auto events = diff(a, b);
        ASSERT_EQ(events.size(), 1u);
        const auto* won = events[0].get<fx::HandWon>();
        EXPECT_EQ(won->big, c.big) << c.bigBlind << " " << c.total;
        EXPECT_FALSE(won->meWon);
        EXPECT_EQ(won->total, c.total);
        // Result lines that stay give no second event.
        TableState later = b;
        // Changing the pot makes the two pictures differ while banner and winner stay, so this
        // tests more than two equal pictures would.
        later.pot = 0;
        EXPECT_FALSE(has<fx::HandWon>(diff(b, later)));
    }
}

TEST(FXEventDiff, MilestonesAtNineSixAndThreeSeats)
{
    struct Case {
        int seats;
        int fromLeft, toLeft;
        std::optional<Milestone> milestone;
    };
    // The number of players left after the change decides, not the numbers passed on the way: 5 to
    // 3 of nine skips the bubble and tells only the money, and 3 to 1 tells nothing, since two
    // left was never shown. At six seats, two left is told as heads-up and not as in the money.
    const Case cases[] = {
        {9, 5, 4, Milestone::bubble},  {9, 4, 3, Milestone::inTheMoney}, {9, 3, 2, Milestone::headsUp},
        {9, 5, 3, Milestone::inTheMoney}, {9, 6, 5, std::nullopt},       {9, 3, 1, std::nullopt},
        {6, 4, 3, Milestone::bubble},  {6, 3, 2, Milestone::headsUp},    {6, 5, 4, std::nullopt},
        {3, 3, 2, Milestone::headsUp},
    };
    for (const Case& c : cases) {
        // Players left are turned into players placed: nine seats with five left means 9 - 5 = 4
        // placed.
        const TableState a = withPlaced(tableOf(c.seats, true), c.seats - c.fromLeft);
        const TableState b = withPlaced(tableOf(c.seats, true), c.seats - c.toLeft);
        EXPECT_EQ(milestoneOf(diff(a, b)), c.milestone) << c.seats << ": " << c.fromLeft << " -> " << c.toLeft;
        // Cash tables announce nothing of the kind.
        TableState cashA = a, cashB = b;
        // Both pictures get the cash mode, so the mode itself is no change between them; the
        // raised small blind then checks that blinds are kept quiet too.
        cashA.mode = cashB.mode = GameMode::cash(c.seats);
        cashB.smallBlind = 50;
        EXPECT_FALSE(milestoneOf(diff(cashA, cashB)));
        EXPECT_FALSE(has<fx::BlindsUp>(diff(cashA, cashB)));
    }
}

// A new game counts its hands from 1 again: one that follows a game that ended on its first
// hand is a new hand too, though the hand number stays.
TEST(FXEventDiff, ANewGameAfterAGameOverIsANewHand)
{
    // With 1 the hand number is the same in both pictures, and only the phase leaving game over
    // shows the restart. With 8 the number falls back to 1 as well.
    for (const std::int64_t lastHand : {1, 8}) {
        TableState over = tableOf(4, true);
        over.handNumber = lastHand;
        over.phase = PhaseInfo::gameOver();
        over.myPlace = 4;
        TableState again = tableOf(4, true);
        again.handNumber = 1;
        again.phase = PhaseInfo::dealing();
        const auto events = diff(over, again);
        // Counted rather than just looked for: when number and phase both change, the new hand
        // must still be told once.
        EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const FXEvent& e) { return e.is<fx::NewHand>(); }), 1)
            << lastHand;
        // A picture of the game over told again is no new hand.
        TableState told = over;
        // A changed spectator count gives a different picture with the phase still at game over.
        told.spectators = 1;
        EXPECT_FALSE(has<fx::NewHand>(diff(over, told)));
    }
    // The game over itself, in the hand it ended, is none either.
    TableState last = tableOf(4, true);
    last.handNumber = 1;
    TableState over = last;
    over.phase = PhaseInfo::gameOver();
    EXPECT_FALSE(has<fx::NewHand>(diff(last, over)));
}

// Once the viewer has a finishing place, nobody else goes out in their game: no milestone and
// no blinds going up. A watcher, and a viewer still in, are told.
TEST(FXEventDiff, TheFieldIsToldOnlyWhileTheViewerIsIn)
{
    struct Case {
        const char* what;
        std::optional<std::int64_t> mySeat;
        std::size_t busted; // the seat that goes out, fourth of four
        bool told;
    };
    for (const Case c : {Case{"the viewer busts", 0, 0, false}, Case{"another busts", 0, 3, true},
                         Case{"watching", std::nullopt, 0, true}}) {
        TableState a = tableOf(4, true);
        a.mySeat = c.mySeat;
        TableState b = a;
        b.seats[c.busted].place = 4;
        // Only the viewer's own bust sets myPlace. In the watching case seat 0 also goes out, but
        // it belongs to nobody here, so myPlace stays empty and the events are told. The test for
        // a value comes first because a watcher's mySeat is empty.
        if (c.mySeat && *c.mySeat == static_cast<std::int64_t>(c.busted)) b.myPlace = 4;
        b.smallBlind = 20;
        b.bigBlind = 40;
        const auto events = diff(a, b);
        // One out of four leaves three, which is this table's bubble.
        EXPECT_EQ(milestoneOf(events), c.told ? std::optional(Milestone::bubble) : std::nullopt) << c.what;
        EXPECT_EQ(has<fx::BlindsUp>(events), c.told) << c.what;
    }
}

TEST(FXEventDiff, BlindsFromZeroAndTheEndOfATournament)
{
    TableState a = tableOf(6, true);
    // A small blind of 0 means there is no earlier level to rise from, so going from 0 to 10 is
    // not announced.
    a.smallBlind = 0;
    TableState b = a;
    b.smallBlind = 10;
    EXPECT_FALSE(has<fx::BlindsUp>(diff(a, b)));

    // The same end of the game gives one of two events by the viewer's place: 1 is a win, and 2 is
    // a bust although it is the runner-up.
    for (std::int64_t place : {1, 2}) {
        TableState before = tableOf(6, true);
        TableState after = before;
        after.phase = PhaseInfo::gameOver();
        after.myPlace = place;
        const auto events = diff(before, after);
        EXPECT_EQ(has<fx::TournamentWon>(events), place == 1);
        EXPECT_EQ(has<fx::Busted>(events), place != 1);
        TableState cash = after;
        // In a cash game the same first place and game over must not count as a tournament won.
        cash.mode = GameMode::cash(6);
        TableState cashBefore = before;
        cashBefore.mode = cash.mode;
        EXPECT_FALSE(has<fx::TournamentWon>(diff(cashBefore, cash)));
    }
}

TEST(FXEventDiff, SeatNumbersOutsideTheTableCountAsAbsent)
{
    TableState a = tableOf(4);
    TableState b = a;
    // Seat 9 does not exist at a table of four. The diff has to treat the viewer as a watcher
    // instead of reading past the seats, and the result is told as somebody else's.
    b.mySeat = 9;
    b.banner = {"Seat 1 wins"};
    b.seats[1].isWinner = true;
    const auto events = diff(a, b);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].get<fx::HandWon>()->meWon);
    EXPECT_EQ(seatAt(b, -1), nullptr);
    EXPECT_EQ(seatAt(b, 4), nullptr);
    // Compares addresses: seatAt points into the state it was given and makes no copy, so the
    // pointer is good only as long as that state's seats are.
    EXPECT_EQ(seatAt(b, 3), &b.seats[3]);
    EXPECT_EQ(wrapIndex(-1, 6), 5);
    // Negative input wraps upward: -13 + 18 = 5, where the plain % operator would leave -1. A
    // count of 0 gives 0, which avoids a division by zero.
    EXPECT_EQ(wrapIndex(-13, 6), 5);
    EXPECT_EQ(wrapIndex(7, 6), 1);
    EXPECT_EQ(wrapIndex(3, 0), 0);
}

TEST(FXEventDiff, DealerLines)
{
    const FXEvent newHand{fx::NewHand{}};
    EXPECT_TRUE(newHand.dealerLine(1).has_value());
    // Every tenth hand tried here has its own fixed text, while hand 1 has some line and hand 11
    // has none, so a caller must expect an empty result.
    for (std::int64_t n : {10, 20, 30}) EXPECT_EQ(newHand.dealerLine(n), "Good luck!");
    EXPECT_FALSE(newHand.dealerLine(11));
    const auto allIn = FXEvent{fx::Action{ActedInfo{1, 2, ActedInfo::Kind::call, true, 50, 0}}}.dealerReaction(3);
    EXPECT_EQ(allIn.line, "All in!");
    EXPECT_DOUBLE_EQ(allIn.delay, 0.15);
    EXPECT_EQ(allIn.mood, DealerMood::surprised);
    EXPECT_EQ(FXEvent{fx::MilestoneReached{Milestone::inTheMoney}}.dealerLine(3), "In the money");
    // The last field marks the pot as big, and this reaction must then carry a line. Its delay of
    // 0.6 is longer than the 0.15 of an all-in.
    const auto bigPot = FXEvent{fx::HandWon{{1}, false, 900, true}}.dealerReaction(3);
    EXPECT_TRUE(bigPot.line && !bigPot.line->empty());
    EXPECT_DOUBLE_EQ(bigPot.delay, 0.6);
    // The viewer's own win is enough for a happy dealer, even when the pot is not big.
    EXPECT_EQ((FXEvent{fx::HandWon{{0}, true, 90, false}}.dealerReaction(3).mood), DealerMood::happy);
    EXPECT_FALSE((FXEvent{fx::BlindsUp{20, 40}}.dealerLine(3)->empty()));
    EXPECT_EQ(FXEvent{fx::TournamentWon{}}.dealerLine(3), "Champion!");
    // The argument is the number of cards on the board, so 3 is the flop and 5 the river; 2 cards
    // make no street.
    EXPECT_EQ(streetName(3), "Flop");
    EXPECT_EQ(streetName(5), "River");
    EXPECT_FALSE(streetName(2));
}

TEST(FXEventTexts, ThanksLineCutsTheFirstName)
{
    EXPECT_EQ(thanksLine("Ann Marie", false), "Thanks, Ann!");
    // The first word is cut to seven characters: Bartholomew becomes Barthol. Leading spaces are
    // skipped, and an empty name still gives a line. With true the name is left out altogether.
    EXPECT_EQ(thanksLine("Bartholomew", false), "Thanks, Barthol!");
    EXPECT_EQ(thanksLine("", false), "Thanks, !");
    EXPECT_EQ(thanksLine("  Zoë  Q", false), "Thanks, Zoë!");
    EXPECT_EQ(thanksLine("Ann Marie", true), "Thank you!");
    EXPECT_EQ(milestoneFromRaw("headsUp"), Milestone::headsUp);
    // Raw names are matched with their exact case.
    EXPECT_FALSE(milestoneFromRaw("HeadsUp"));
    EXPECT_EQ(label(PreAction::checkFold), "Check / Fold");
}

TEST(FXEventRules, PreActionsAndWhatTheyBecome)
{
    TableState s = tableOf(6);
    EXPECT_TRUE(canPreAct(s));
    s.phase = PhaseInfo::dealing();
    EXPECT_TRUE(canPreAct(s));
    for (PhaseInfo p : {PhaseInfo::myTurn(), PhaseInfo::handOver(), PhaseInfo::gameOver(), PhaseInfo::runout()}) {
        // Works on a fresh copy for each phase, so only the phase can be the reason for the
        // refusal.
        TableState t = s;
        t.phase = p;
        EXPECT_FALSE(canPreAct(t));
    }
    TableState allIn = s;
    // Seat 0 is the viewer's; with all chips in there is no choice left to make ahead.
    allIn.seats[0].allIn = true;
    EXPECT_FALSE(canPreAct(allIn));
    TableState rebuy = s;
    rebuy.needsRebuy = true;
    EXPECT_FALSE(canPreAct(rebuy));
    TableState watcher = s;
    // A seat number beyond the table counts as no seat, so this viewer can only watch.
    watcher.mySeat = 17;
    EXPECT_FALSE(canPreAct(watcher));
    // The flag says whether checking is free. Then both choices become a check, so checkFold never
    // gives up a hand for nothing and callAny has nothing to call; only without it do they part
    // into fold and call.
    EXPECT_EQ(resolve(PreAction::checkFold, true), PokerAction::check());
    EXPECT_EQ(resolve(PreAction::checkFold, false), PokerAction::fold());
    EXPECT_EQ(resolve(PreAction::callAny, false), PokerAction::call());
    EXPECT_EQ(resolve(PreAction::callAny, true), PokerAction::check());
}

TEST(FXEventTexts, EveryTableTextIsInTheEnglishTable)
{
    const auto file = readFile(std::filesystem::path(PARLORIX_SOURCE_DIR) / "i18n" / "en.json");
    ASSERT_TRUE(file);
    const auto table = Localizer::parseTable(*file);
    ASSERT_TRUE(table);
    Localizer::Table marked;
    // Puts marks around every text of the table, so a looked-up text shows them and one missing
    // from en.json comes out bare. That tells a missing entry from a text that merely reads the
    // same in English.
    for (const auto& [key, value] : *table) marked.emplace(key, "«" + value + "»");
    Localizer::shared().setLanguage("xx", marked);
    std::vector<std::string> shown;
    for (Milestone m : {Milestone::bubble, Milestone::inTheMoney, Milestone::headsUp}) {
        shown.push_back(title(m));
        shown.push_back(subtitle(m));
        shown.push_back(dealerLine(m));
    }
    shown.push_back(label(PreAction::checkFold));
    shown.push_back(label(PreAction::callAny));
    for (std::size_t n = 3; n <= 5; ++n) shown.push_back(*streetName(n));
    shown.push_back(thanksLine("Ann", false));
    shown.push_back(thanksLine("Ann", true));
    // These events are chosen to have a line at hand 1, as each result is dereferenced below: the
    // pot is flagged big and the call is all-in.
    const FXEvent events[] = {{fx::NewHand{}}, {fx::BlindsUp{1, 2}}, {fx::TournamentWon{}},
                              {fx::HandWon{{0}, false, 100, true}},
                              {fx::Action{ActedInfo{1, 0, ActedInfo::Kind::call, true, 10, 0}}}};
    for (const FXEvent& e : events) shown.push_back(*e.dealerLine(1));
    // A new hand has a different text on hand 10 than on hand 1, so it is asked for twice.
    shown.push_back(*FXEvent{fx::NewHand{}}.dealerLine(10));
    // The localizer is shared, so English is put back before the checks; otherwise later tests
    // would meet the marked texts. The strings in shown are copies and keep their marks.
    Localizer::shared().setLanguage("en", {});
    for (const std::string& s : shown) EXPECT_TRUE(s.starts_with("«") && s.ends_with("»")) << s;
}
