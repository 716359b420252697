/*
 * Checks the figures and sentences that TournamentInfo::of works out from a TableState: players
 * left, rank and average, prizes, the blind schedule and the text for cash tables. One call
 * computes the whole set, so the tests call it again after changing the state. The game mode
 * decides which parts are filled: a cash table has neither prizes nor levels.
 */
#include "table/tournament_info.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

namespace {

// Seats are numbered in the order of the stacks. A stack of 0 does not mark a seat as finished;
// that takes a place, which tests set separately.
TableState tableWithStacks(GameMode mode, std::vector<std::int64_t> stacks)
{
    TableState s(mode);
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        SeatInfo seat;
        seat.id = static_cast<std::int64_t>(i);
        seat.stack = stacks[i];
        s.seats.push_back(seat);
    }
    return s;
}

} // namespace

// With no seats the average must come out as 0 without dividing by the number of players. The
// twelve levels are there regardless, since they come from the structure and not from the seats.
TEST(TournamentInfo, BlankSitAndGo)
{
    const auto info = TournamentInfo::of(TableState(GameMode::sitAndGo(6)));
    EXPECT_EQ(info.playersLeftText, "0 of 0");
    EXPECT_EQ(info.myChips, 0);
    EXPECT_EQ(info.average, 0);
    EXPECT_FALSE(info.standing);
    EXPECT_EQ(info.prizePool, 0);
    // Stops the test here if the list is empty, because the next line reads its first entry.
    ASSERT_EQ(info.prizes.size(), 1u);
    EXPECT_EQ(info.prizes[0].points, 0);
    EXPECT_EQ(info.currentLevel, 0);
    EXPECT_EQ(info.levels.size(), 12u);
    EXPECT_EQ(info.levels[0].when, TournamentInfo::Level::When::current);
}

TEST(TournamentInfo, StandingAndRank)
{
    // Two left with equal chips: the lower seat ranks first; the viewer in the higher seat is
    // second and exactly average, which counts as above.
    TableState s = tableWithStacks(GameMode::sitAndGo(6), {0, 700, 0, 600, 0, 0});
    // Chips already bet still belong to the player: 600 + 100 equals the 700 in seat 1, which
    // makes the tie.
    s.seats[3].bet = 100;
    // A place takes a seat out of the count, which leaves 2 of 6. The average is shared between
    // those two: 1400 / 2 = 700.
    for (int i : {0, 2, 4, 5}) s.seats[static_cast<std::size_t>(i)].place = 6 - i;
    s.mySeat = 3;
    auto info = TournamentInfo::of(s);
    EXPECT_EQ(info.playersLeftText, "2 of 6");
    EXPECT_EQ(info.myChips, 700);
    EXPECT_EQ(info.average, 700);
    EXPECT_EQ(info.rank, 2);
    EXPECT_EQ(info.standing, "You are 2nd in chips · above the average.");

    // The average is now (900 + 700) / 2 = 800, so the viewer's 700 falls below it while the rank
    // stays.
    s.seats[1].stack = 900;
    EXPECT_EQ(TournamentInfo::of(s).standing, "You are 2nd in chips · below the average.");

    // A finished viewer keeps their chips but gets no sentence.
    s.mySeat = 0;
    info = TournamentInfo::of(s);
    EXPECT_FALSE(info.rank);
    EXPECT_FALSE(info.standing);

    // Nobody has chips: the plain sentence.
    TableState broke = tableWithStacks(GameMode::sitAndGo(6), {0, 0});
    broke.mySeat = 1;
    // Both seats tie at zero and the higher one ranks second. The part about the average is left
    // out, as it would say nothing.
    EXPECT_EQ(TournamentInfo::of(broke).standing, "You are 2nd in chips.");

    // A seat number outside the picture counts as no chips and no rank.
    s.mySeat = 99;
    info = TournamentInfo::of(s);
    EXPECT_EQ(info.myChips, 0);
    EXPECT_FALSE(info.rank);
}

TEST(TournamentInfo, PrizesAndSchedule)
{
    TableState s = tableWithStacks(GameMode::sitAndGo(6), {1500, 1500, 1500, 1500, 1500, 1500});
    s.mySeat = 0;
    s.handNumber = 9; // level 2 of the standard structure (8 hands a level)
    s.handsUntilBlinds = 1;
    auto info = TournamentInfo::of(s);
    EXPECT_EQ(info.prizePool, 240);
    EXPECT_EQ(info.prizeSubtitle, "Play-money prizes are XP. 240 XP in all.");
    ASSERT_EQ(info.prizes.size(), 2u);
    EXPECT_EQ(info.prizes[0].placeText, "1st");
    // The level is an index from zero, while its label counts from one: hand 9 gives (9 - 1) / 8 =
    // 1, shown as "Level 2".
    EXPECT_EQ(info.currentLevel, 1);
    EXPECT_EQ(info.scheduleSentence, "They rise every 8 hands. Next hand they go to 25 / 50.");
    // One hand to go is worded as "Next hand"; larger numbers are spelled out as a count.
    s.handsUntilBlinds = 6;
    EXPECT_EQ(TournamentInfo::of(s).scheduleSentence, "They rise every 8 hands. In 6 hands they go to 25 / 50.");
    EXPECT_EQ(info.levels[0].when, TournamentInfo::Level::When::past);
    EXPECT_EQ(info.levels[1].when, TournamentInfo::Level::When::current);
    EXPECT_EQ(info.levels[1].label, "Level 2");
    EXPECT_EQ(info.levels[1].blinds, "15 / 30");
    // The level at index i covers hands 8i + 1 to 8i + 8, so index 1 gives 9 to 16 and index 11
    // gives 89 to 96.
    EXPECT_EQ(info.levels[1].hands, "hands 9–16");
    EXPECT_EQ(info.levels[11].hands, "hands 89–96");
    // Blinds of four digits are grouped as on the chips.
    EXPECT_EQ(info.levels[10].blinds, "600 / 1,200");
    EXPECT_EQ(info.levels[11].blinds, "1,000 / 2,000");

    // (200 - 1) / 8 would be index 24, far past the schedule, so the last level stays current. The
    // 6 left in handsUntilBlinds no longer matters, as there is nothing to rise to.
    s.handNumber = 200;
    info = TournamentInfo::of(s);
    EXPECT_EQ(info.currentLevel, 11);
    EXPECT_EQ(info.scheduleSentence, "They rise every 8 hands. They stay as they are now.");
    EXPECT_EQ(info.levels[11].when, TournamentInfo::Level::When::current);

    // The turbo structure shortens a level to 5 hands, and nine seats pay three prizes where six
    // pay two.
    TableState turbo = tableWithStacks(GameMode::sitAndGo(9, TournamentStructure::turbo), std::vector<std::int64_t>(9, 1000));
    info = TournamentInfo::of(turbo);
    EXPECT_EQ(info.handsPerLevel, 5);
    EXPECT_EQ(info.prizePool, 270);
    EXPECT_EQ(info.prizes.size(), 3u);
}

TEST(TournamentInfo, CashTable)
{
    TableState s = tableWithStacks(GameMode::cash(6), {1000, 800, 1200});
    s.smallBlind = 5;
    s.bigBlind = 10;
    s.mySeat = 1;
    const auto info = TournamentInfo::of(s);
    EXPECT_FALSE(info.sitAndGo);
    // A cash table has no fixed field that shrinks, so only the number of players is given,
    // without "of".
    EXPECT_EQ(info.playersLeftText, "3");
    EXPECT_TRUE(info.prizes.empty());
    EXPECT_TRUE(info.levels.empty());
    // The average of 1000, 800 and 1200 is 1000, and 800 is the smallest of the three.
    EXPECT_EQ(info.standing, "You are 3rd in chips · below the average.");
    EXPECT_EQ(info.cashText, "Blinds stay at 5 / 10. Rebuy for 1,000 when you run out. Nothing is paid out; "
                             "play as long as you like.");
    // A cash table of one seat has no standing to tell.
    TableState alone = tableWithStacks(GameMode::cash(6), {1000});
    alone.mySeat = 0;
    EXPECT_FALSE(TournamentInfo::of(alone).standing);
}
