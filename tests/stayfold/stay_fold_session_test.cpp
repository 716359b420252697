/*
 * Plays whole Stay or Fold sessions in virtual time and checks their stages, star counts,
 * coaching, booking and restarts. The fixture builds each session from a seed on a hand-driven
 * scheduler, so dealing, thinking pauses and timers move only when a test advances it. playUntil
 * supplies the local player's answers between those advances; watched tables need none and are
 * simply stepped. Sessions made within one test share the same profile and scheduler, so tests
 * that look at rewards compare against values taken beforehand.
 */
#include "stay_fold_fixture.hpp"

#include "stayfold/stay_fold_bot.hpp"

#include <gtest/gtest.h>

#include <sstream>

using namespace parlorix;
using namespace parlorix::testing;
using Stage = StayFoldSession::Stage;

namespace {

// The profile and the scheduler are members, so they outlive the session pointers held as locals
// in a test body. The framework builds a new fixture for each test, which keeps bookings from
// carrying over.
struct SessionFixture : ::testing::Test {
    std::shared_ptr<StayFoldSession> make(std::uint64_t seed, bool watch = false)
    {
        StayFoldSession::Options options;
        options.seed = seed;
        options.watch = watch;
        auto s = StayFoldSession::make(scheduler, options, profile.services());
        return s;
    }
    // Runs virtual time in small steps; the local player answers with `answer` and presses
    // "Next hand", until the condition holds or the time runs out.
    template <typename Done>
    void playUntil(StayFoldSession& s, Done done, SFChoice answer = SFChoice::stay, double limit = 3600)
    {
        // The condition is checked before each step of 0.05 s, so checks placed inside it run
        // throughout the game. Running out of time is not reported: 3600 s is about 72,000 steps,
        // after which the loop just ends. Callers must therefore check afterwards that they got
        // where they wanted.
        for (double t = 0; t < limit && !done(); t += 0.05) {
            if (s.canAct()) s.choose(answer);
            if (s.stage() == Stage::handDone && !s.watch()) s.advanceHand();
            scheduler.advance(0.05);
        }
    }

    RecordingSound sound;
    TestProfile profile;
    ManualScheduler scheduler;
};

} // namespace

TEST_F(SessionFixture, ASoloGameRunsSixHandsAndIsBookedOnce)
{
    auto s = make(2024);
    EXPECT_EQ(s->game().names[0], "Pat");
    EXPECT_EQ(s->game().names.size(), 4u);
    EXPECT_EQ(s->shownHandNumber(), 1);
    const auto xpBefore = profile.xp();
    const auto playedBefore = profile.missionCount(MissionKind::playHands);
    s->start();
    // Starting twice is deliberate: the second call must neither deal again nor lead to a second
    // booking.
    s->start();
    std::int64_t highestHand = 0;
    playUntil(*s, [&] {
        // The header counts up one hand at a time and never steps back (a settled hand is
        // still the same hand while its result shows).
        EXPECT_GE(s->shownHandNumber(), highestHand);
        // Allows a rise of one per step. The maximum with 1 covers the first check, when
        // highestHand is still 0.
        EXPECT_LE(s->shownHandNumber(), std::max<std::int64_t>(highestHand, 1) + 1);
        highestHand = std::max(highestHand, s->shownHandNumber());
        // Four seats of 15 stars make 60. Stars paid into a running hand are counted in the seats,
        // not taken from the game, so the sum holds during a hand too.
        EXPECT_EQ(sum(s->game().stars), 60);
        return s->stage() == Stage::gameOver;
    });
    ASSERT_EQ(s->stage(), Stage::gameOver);
    EXPECT_LE(s->game().handNumber, 6);
    EXPECT_LE(highestHand, 6);
    // A game may stop before the sixth hand, when fewer than two players hold stars or the local
    // player has none.
    const bool ended = s->game().handNumber == 6 || s->game().playersWithStars() < 2 || s->localPlayerOut();
    EXPECT_TRUE(ended);
    const auto gained = profile.xp() - xpBefore;
    EXPECT_TRUE(gained == 24 || gained == 8) << gained;
    // The mission counter rises by one for the whole game, not by one per hand.
    EXPECT_EQ(profile.missionCount(MissionKind::playHands), playedBefore + 1);
    // Another minute gives any timer left over from the end of the game the chance to fire, and so
    // to show up as a second reward.
    scheduler.advance(60.0); // nothing books it again
    EXPECT_EQ(profile.xp() - xpBefore, gained);
    EXPECT_EQ(s->shownHandNumber(), std::min<std::int64_t>(s->game().handNumber, 6));
    EXPECT_FALSE(s->banner()); // the game-over banner went after 2.2 s
}

TEST_F(SessionFixture, TheSameSeedAndChoicesRepeatTheGame)
{
    const auto trace = [this](std::uint64_t seed) {
        auto s = make(seed);
        std::ostringstream out;
        for (const auto& n : s->game().names) out << n << ",";
        s->start();
        // Starting at -1 makes the opening stars, at hand number 0, part of the trace as well.
        std::int64_t lastHand = -1;
        playUntil(*s, [&] {
            if (s->game().handNumber != lastHand) {
                lastHand = s->game().handNumber;
                for (const auto st : s->game().stars) out << st << " ";
                out << "|";
            }
            return s->stage() == Stage::gameOver;
        });
        return out.str();
    };
    // The runs share a profile, so a match also shows that a game booked earlier does not
    // influence the next one.
    EXPECT_EQ(trace(77), trace(77));
    EXPECT_NE(trace(77), trace(78));
}

TEST_F(SessionFixture, SoloTablesWaitForNextHandWatchedTablesGoOnByThemselves)
{
    auto s = make(5);
    s->start();
    for (int i = 0; i < 20000 && s->stage() != Stage::handDone; ++i) {
        if (s->canAct()) s->choose(SFChoice::fold);
        scheduler.advance(0.05);
    }
    ASSERT_EQ(s->stage(), Stage::handDone);
    // Ten minutes without a press: a solo table has no timer that moves it on.
    scheduler.advance(600.0);
    EXPECT_EQ(s->stage(), Stage::handDone);
    EXPECT_EQ(s->game().handNumber, 1);
    s->advanceHand();
    EXPECT_EQ(s->stage(), Stage::dealing);

    auto w = make(5, true);
    w->watch()->setSpeed(WatchPlay::Speed::turbo);
    w->start();
    for (int i = 0; i < 20000 && w->stage() != Stage::handDone; ++i) scheduler.advance(0.01);
    ASSERT_EQ(w->stage(), Stage::handDone);
    // 3.5 / 4 = 0.875 s. The loop above notices the end of the hand up to 0.01 s late, so at most
    // 0.87 s have passed after this advance, and the next 0.03 s go beyond the limit. A coarser
    // step in that loop would spoil the margin.
    scheduler.advance(0.86); // 3.5 s at four times the speed
    EXPECT_EQ(w->stage(), Stage::handDone);
    scheduler.advance(0.03);
    EXPECT_NE(w->stage(), Stage::handDone);
    w->watch()->setPaused(true);
    // A copy of the seats, not a reference, so that it can be compared after time has moved on.
    const auto hand = w->hand().seats;
    const auto said = w->said();
    scheduler.advance(120.0);
    EXPECT_EQ(w->hand().seats, hand);
    w->watch()->setPaused(false);
    scheduler.advance(5.0);
    EXPECT_NE(w->hand().seats, hand);
}

TEST_F(SessionFixture, AWatchedGameNeverEndsAndIsNotBooked)
{
    auto w = make(11, true);
    EXPECT_TRUE(w->isWatching());
    EXPECT_EQ(w->seatKind(0), CardSeatKind::bot());
    const auto xpBefore = profile.xp();
    w->watch()->setSpeed(WatchPlay::Speed::turbo);
    w->start();
    bool sawGameOver = false;
    // Game over alone does not end the loop; it runs until the table is waiting on a player again,
    // which shows that a new game followed without any press.
    for (int i = 0; i < 200000 && !(sawGameOver && w->stage() == Stage::waiting); ++i) {
        sawGameOver = sawGameOver || w->stage() == Stage::gameOver;
        scheduler.advance(0.01);
    }
    EXPECT_TRUE(sawGameOver);
    // The serial stays at 0 although a second game has begun, unlike after newGame, which raises
    // it.
    EXPECT_EQ(w->gameSerial(), 0);
    EXPECT_EQ(sum(w->game().stars), 60); // a new game of the same names
    EXPECT_EQ(profile.xp(), xpBefore);
}

TEST_F(SessionFixture, PlayAgainMidHandFoldsNothingAndDealsFromButtonZero)
{
    auto s = make(3);
    s->start();
    playUntil(*s, [&] { return s->stage() == Stage::yourTurn; });
    ASSERT_EQ(s->stage(), Stage::yourTurn);
    s->newGame();
    EXPECT_EQ(s->gameSerial(), 1);
    EXPECT_EQ(s->stage(), Stage::dealing);
    EXPECT_EQ(s->hand().button, 0);
    // Dropping a hand while the player is being asked must not count as their fold in the new one.
    EXPECT_FALSE(s->hand().at(0).folded);
    EXPECT_EQ(s->game().handNumber, 0);
    // Reaching the player's turn again shows that the restarted table really plays on and is not
    // left stuck in dealing.
    playUntil(*s, [&] { return s->stage() == Stage::yourTurn; });
    EXPECT_EQ(s->stage(), Stage::yourTurn);
}

TEST_F(SessionFixture, TakingASeatGivesSeatZeroThePlayersName)
{
    auto w = make(8, true);
    // Copied before the seat is taken, because the session's own list changes then.
    const auto names = w->game().names;
    w->start();
    scheduler.advance(1.0);
    w->takeSeat();
    EXPECT_FALSE(w->watch());
    EXPECT_EQ(w->game().names[0], "Pat");
    EXPECT_EQ(std::vector<std::string>(w->game().names.begin() + 1, w->game().names.end()),
              std::vector<std::string>(names.begin() + 1, names.end()));
    // A game entered from watching stays out of the statistics.
    EXPECT_FALSE(w->countsStats());
    playUntil(*w, [&] { return w->stage() == Stage::yourTurn; });
    EXPECT_EQ(w->stage(), Stage::yourTurn);
}

TEST_F(SessionFixture, LocalChoicesHintsAndPeeks)
{
    auto s = make(21);
    s->start();
    playUntil(*s, [&] { return s->stage() == Stage::yourTurn; });
    ASSERT_TRUE(s->canAct());
    ASSERT_TRUE(s->hint());
    EXPECT_EQ(s->hint()->stayCost, s->hand().stayCost(0));
    EXPECT_FALSE(s->hint()->handName.empty());
    // Kept to compare after the peek. The hint must not make use of the peeked card, so the two
    // values have to be exactly equal, not merely close.
    const auto hintEquity = s->hint()->equity;
    ASSERT_TRUE(s->canPeek());
    s->peek();
    ASSERT_TRUE(s->peeked());
    EXPECT_NE(s->peeked()->seat, 0);
    EXPECT_EQ(s->game().peeksLeft, 1);
    EXPECT_FALSE(s->canPeek()); // one peek per hand
    EXPECT_EQ(s->hint()->equity, hintEquity); // the same cards give the same estimate
    EXPECT_EQ(sound.count(SoundCue::flip), 1);

    const auto paid = s->hand().at(0).paid;
    s->choose(SFChoice::bold);
    // The player had paid nothing on this street, so Bold costs the full 2. The stage leaves
    // yourTurn within the call itself, with no time advanced.
    EXPECT_EQ(s->hand().at(0).paid, paid + 2);
    EXPECT_EQ(s->said()[0], "Bold!");
    EXPECT_EQ(s->stage(), Stage::waiting);
    EXPECT_EQ(sound.haptics.back(), 1);
}

// The coach stays up while the others choose; each new board card changes what it reads at
// once, before the player's turn comes round again.
TEST_F(SessionFixture, TheCoachFollowsEachBoardCardAsItIsShown)
{
    auto s = make(77);
    s->start();
    std::vector<int> boardsSeen;
    playUntil(*s, [&] {
        const auto& hint = s->hint();
        // Steps without a hint, without seats or after a fold have nothing to compare and are
        // passed over.
        if (hint && !s->hand().seats.empty() && !s->hand().at(0).folded) {
            const auto& board = s->hand().board;
            EXPECT_EQ(hint->handName, stayFoldHandName(s->hand().at(0).hole, board))
                << "board of " << board.size() << ", stage " << static_cast<int>(s->stage());
            // Only steps outside the player's turn are noted, since the hint must be fresh even
            // when nobody is asking for it. Without this list the test could pass with no such
            // step having occurred.
            if (s->stage() != Stage::yourTurn && !board.empty()) boardsSeen.push_back(static_cast<int>(board.size()));
        }
        return s->stage() == Stage::gameOver;
    });
    // The check ran between turns on the flop, the turn and the river.
    for (int n : {3, 4, 5}) EXPECT_NE(std::find(boardsSeen.begin(), boardsSeen.end(), n), boardsSeen.end()) << n;
}

TEST_F(SessionFixture, HaltingWhileThePlayerIsAskedAppliesNoFold)
{
    auto s = make(21);
    s->start();
    playUntil(*s, [&] { return s->stage() == Stage::yourTurn; });
    const auto seats = s->hand().seats;
    s->stop();
    // Long enough for a pending turn to run out. Neither that nor the late choice below may change
    // the seats once the session has stopped.
    scheduler.advance(30.0);
    EXPECT_EQ(s->hand().seats, seats);
    s->choose(SFChoice::stay);
    EXPECT_EQ(s->hand().seats, seats);
}

// A seeded game of four computer players, pinned: the stars after every hand of its first game.
TEST_F(SessionFixture, AComputerOnlyGameIsPinned)
{
    auto w = make(20240601, true);
    w->watch()->setSpeed(WatchPlay::Speed::turbo);
    std::ostringstream names;
    for (const auto& n : w->game().names) names << n << " ";
    w->start();
    std::vector<std::vector<std::int64_t>> stars;
    std::int64_t last = 0;
    for (int i = 0; i < 400000 && w->stage() != Stage::gameOver; ++i) {
        scheduler.advance(0.01);
        // A row is added when the hand number moves, which happens at settlement. The count begins
        // at 0, so the opening 15 each is not recorded.
        if (w->game().handNumber != last) {
            last = w->game().handNumber;
            stars.push_back(w->game().stars);
        }
    }
    std::ostringstream out;
    for (const auto& row : stars) {
        for (const auto v : row) out << v << " ";
        out << "| ";
    }
    EXPECT_EQ(names.str(), "Pippa Tilly Mochi Mina ");
    // Six rows for six hands, each adding up to 60, as in 11 + 11 + 27 + 11. The text depends on
    // the order of random draws and on how the computer players decide, so changing either moves
    // these numbers even where the rules stay the same.
    EXPECT_EQ(out.str(), "11 11 27 11 | 17 7 26 10 | 13 15 22 10 | 13 14 27 6 | 9 11 37 3 | 14 10 34 2 | ");
}

// As soon as a hand is settled the table shows the stars after it, not those from before.
TEST_F(SessionFixture, StarsAreShownSettledTheMomentTheHandIsSettled)
{
    auto s = make(31);
    s->start();
    std::vector<std::int64_t> before = s->game().stars;
    bool checked = false;
    for (int i = 0; i < 20000 && !checked; ++i) {
        if (s->canAct()) s->choose(SFChoice::stay);
        scheduler.advance(0.05);
        // The short span after the result is known and before the stage becomes handDone. The new
        // stars must already be in place here.
        if (s->hand().result && s->stage() == Stage::dealing) {
            const auto& deltas = s->hand().result->deltas;
            for (std::size_t k = 0; k < before.size(); ++k) {
                // Stars never drop below zero, hence the maximum around the sum of the old count
                // and the change.
                EXPECT_EQ(s->game().stars[k], std::max<std::int64_t>(0, before[k] + deltas[k]));
            }
            EXPECT_EQ(s->game().handNumber, 1);
            checked = true;
        }
    }
    EXPECT_TRUE(checked);
    scheduler.advance(1.0);
    EXPECT_EQ(s->game().handNumber, 1); // booked once
    ASSERT_TRUE(s->lastDeltas());
}

// Taking a seat or starting again right after an all-in: the faces and the burst go with the
// game they belong to, not through the new game's first hand.
TEST_F(SessionFixture, ANewGameStartsWithoutTheLastAllInsFaces)
{
    for (const bool takeSeat : {true, false}) {
        SCOPED_TRACE(takeSeat ? "take a seat" : "play again");
        auto s = make(31, true);
        s->start();
        for (double t = 0; t < 3600 && !s->allInSeat(); t += 0.05) scheduler.advance(0.05);
        // Without these two conditions the checks at the end would pass on a table that never had
        // an all-in.
        ASSERT_TRUE(s->allInSeat());
        ASSERT_FALSE(s->reactions().empty());
        if (takeSeat) {
            s->takeSeat();
        } else {
            s->newGame();
        }
        // No time has been advanced since the call, so the faces must be cleared by the call
        // itself and not by a later timer.
        EXPECT_FALSE(s->allInSeat());
        EXPECT_TRUE(s->reactions().empty());
    }
}
