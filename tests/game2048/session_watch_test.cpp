/*
 * Tests a 2048 session in which the computer plays and the player watches. Time comes from the
 * rig's scheduler and moves by hand, so waits are checked to a hundredth of a second without
 * sleeping. The rig also holds the stored defaults, the recorded results and the watches, which
 * the tests read back or alter. The last two tests replace the background runner, to decide when
 * and where the search for a move runs.
 */
#include "board_fixture.hpp"
#include "session_fixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace parlorix;
using namespace parlorix::testing2048;
using Direction = Game2048::Direction;

namespace {

// Full, with one pair: either slide along the top row leaves a stuck board.
const std::vector<std::int64_t> kNearlyDone{32, 32, 128, 64, 8, 16, 8, 16, 16, 8, 16, 8, 8, 16, 8, 16};

} // namespace

TEST(Game2048Watch, TheComputerMovesEvery032SecondsDividedBySpeed)
{
    SessionRig rig;
    auto s = rig.make(false, true);
    ASSERT_TRUE(s->watch());
    ASSERT_EQ(rig.watches.size(), 1u);
    s->startComputerPlayer();
    rig.scheduler.advance(0.31);
    EXPECT_EQ(s->game().moveCount, 0);
    rig.scheduler.advance(0.01);
    EXPECT_EQ(s->game().moveCount, 1);
    rig.scheduler.advance(0.32);
    EXPECT_EQ(s->game().moveCount, 2);

    // The wait for the third move began at the old speed and still takes 0.32 s; the fourth comes
    // 0.32 / 4 = 0.08 s after it.
    rig.watches[0]->factor = 4; // turbo: from the next wait on
    rig.scheduler.advance(0.32);
    EXPECT_EQ(s->game().moveCount, 3);
    rig.scheduler.advance(0.08);
    EXPECT_EQ(s->game().moveCount, 4);

    // The player's keys do nothing while the computer plays.
    const Game2048 before = s->game();
    // One direction alone might slide nothing on this board, so all four are tried and the whole
    // game is compared.
    for (const Direction d : Game2048::allDirections) {
        s->move(d, false);
    }
    s->hint();
    EXPECT_EQ(s->game(), before);
    EXPECT_FALSE(s->hintDirection());
}

TEST(Game2048Watch, PausingHoldsTheComputerAndChangesAreForwarded)
{
    SessionRig rig;
    auto s = rig.make(false, true);
    int changes = 0;
    ScopedConnection c = s->changed.connect([&](Game2048Session::Animation) { ++changes; });
    // Sent before the computer starts, so the one change counted can only have come through the
    // watch.
    rig.watches[0]->changed.emit();
    EXPECT_EQ(changes, 1);

    s->startComputerPlayer();
    rig.scheduler.advance(0.32);
    ASSERT_EQ(s->game().moveCount, 1);
    rig.watches[0]->paused = true;
    rig.scheduler.advance(30.0);
    EXPECT_EQ(s->game().moveCount, 1);
    // Clearing the flag is enough, with no signal or restart: the paused step keeps rescheduling
    // itself.
    rig.watches[0]->paused = false;
    rig.scheduler.advance(0.15); // the paused step looks again every 150 ms
    EXPECT_EQ(s->game().moveCount, 2);

    s->stopTasks();
    rig.scheduler.advance(30.0);
    EXPECT_EQ(s->game().moveCount, 2);
}

TEST(Game2048Watch, AWatchedGameWritesAndRecordsNothing)
{
    SessionRig rig;
    rig.defaults.setInteger(Game2048Session::kBestKey, 0);
    rig.defaults.setInteger(Game2048Session::kSizeKey, 4);
    rig.storeGame(boardOf(4, kNearlyDone));
    // Taken before the session exists, so a write made while constructing it would show too.
    const auto stored = rig.defaults.data(Game2048Session::kSaveKey);
    auto s = rig.make(true, true);
    EXPECT_EQ(s->bestScore(), 0);
    EXPECT_EQ(s->game(), Game2048::newGame(4, 100)) << "a watched game never resumes the player's";
    rig.watches[0]->factor = 4;
    s->startComputerPlayer();
    // A step at factor 4 lasts 0.08 s. The loop ends at the first merge, or after 60 steps without
    // one; with a score of 0 the best-score check below would prove nothing.
    for (int i = 0; i < 60 && s->game().score == 0; ++i) {
        rig.scheduler.advance(0.08);
    }
    ASSERT_GT(s->game().score, 0);
    // A size other than the stored 4, so that saving it would be noticed.
    s->newGame(5, false);
    EXPECT_EQ(s->game().size, 5);

    EXPECT_EQ(rig.defaults.integer(Game2048Session::kBestKey), 0);
    EXPECT_EQ(rig.defaults.integer(Game2048Session::kSizeKey), 4);
    EXPECT_EQ(rig.defaults.data(Game2048Session::kSaveKey), stored);
    EXPECT_TRUE(rig.rewards.results.empty());
}

TEST(Game2048Watch, AFinishedWatchedGameMakesWayForANewOneAfterFiveSeconds)
{
    SessionRig rig;
    auto s = rig.resume(boardOf(4, kNearlyDone));
    s->startWatching();
    ASSERT_TRUE(s->watch());
    rig.watches[0]->factor = 2;
    rig.scheduler.advance(0.16);
    ASSERT_TRUE(s->over());
    const std::int64_t size = s->game().size;
    EXPECT_TRUE(rig.rewards.results.empty());
    // The five seconds are divided by the speed too: 5 / 2 = 2.5 s, so the finished board still
    // stands at 2.49 s and is replaced 0.01 s later.
    rig.scheduler.advance(2.49);
    EXPECT_TRUE(s->over());
    rig.scheduler.advance(0.01);
    EXPECT_FALSE(s->over());
    EXPECT_EQ(s->game().moveCount, 0);
    EXPECT_EQ(s->game().size, size);
    rig.scheduler.advance(0.16);
    EXPECT_EQ(s->game().moveCount, 1) << "and plays it";
}

TEST(Game2048Watch, StopWatchingHandsTheGameBack)
{
    SessionRig rig;
    // Far more than a few moves can score, so no merge raises it and the check after
    // stopWatching() holds whatever is played.
    rig.defaults.setInteger(Game2048Session::kBestKey, 1000000);
    auto s = rig.make();
    ASSERT_TRUE(playOneMove(*s));
    s->startWatching();
    // Three computer moves on top of the player's one make 4: watching carries the game on instead
    // of starting another.
    rig.scheduler.advance(0.32 * 3);
    const Game2048 handed = s->game();
    EXPECT_EQ(handed.moveCount, 4);
    s->stopWatching();
    EXPECT_FALSE(s->watch());
    EXPECT_TRUE(s->trail().empty());
    EXPECT_EQ(s->bestScore(), 1000000);
    EXPECT_EQ(s->game(), handed);
    EXPECT_EQ(rig.make()->game(), handed) << "saved for the player";
    rig.scheduler.advance(5.0);
    EXPECT_EQ(s->game(), handed) << "the computer has stopped";
    ASSERT_TRUE(playOneMove(*s));

    // Taken back on a finished game: a fresh game of the same size, and no loss for the player.
    SessionRig done;
    auto f = done.resume(boardOf(4, kNearlyDone));
    f->startWatching();
    // One move ends this game. It is taken back well before the five seconds are up, so the fresh
    // board comes from stopWatching() and not from the timer.
    done.scheduler.advance(0.32);
    ASSERT_TRUE(f->over());
    f->stopWatching();
    EXPECT_FALSE(f->over());
    EXPECT_EQ(f->game().moveCount, 0);
    EXPECT_EQ(f->game().size, 4);
    EXPECT_TRUE(done.rewards.results.empty());
}

TEST(Game2048Watch, AStaleSearchIsNotPlayed)
{
    SessionRig rig;
    std::vector<std::function<void()>> pending;
    Game2048Services services = rig.services();
    // Jobs are only queued here; the test runs them by hand to choose what happens before a search
    // ends.
    services.runInBackground = [&](std::function<void()> job) { pending.push_back(std::move(job)); };
    Game2048Session s(services, false, true);
    ASSERT_EQ(pending.size(), 1u) << "the search's tables are prepared in the background";
    pending[0]();
    pending.clear();

    s.startComputerPlayer();
    rig.scheduler.runPosted();
    ASSERT_EQ(pending.size(), 1u);
    s.stopTasks(); // stopped while the search runs
    pending[0]();
    rig.scheduler.advance(5.0);
    EXPECT_EQ(s.game().moveCount, 0);

    s.startComputerPlayer();
    rig.scheduler.runPosted();
    ASSERT_EQ(pending.size(), 2u);
    pending[1]();
    // Hands the finished search back to the session, whose move still has to wait out the 0.32 s.
    rig.scheduler.runPosted();
    s.newGame(4, true); // a new board before the chosen move is played
    const Game2048 fresh = s.game();
    rig.scheduler.advance(0.32);
    EXPECT_EQ(s.game(), fresh);
    EXPECT_EQ(pending.size(), 3u) << "the computer looks again at the new board";
}

TEST(Game2048Watch, TheSearchRunsOnAWorkerAndComesBackThroughTheScheduler)
{
    SessionRig rig;
    Game2048Services services = rig.services();
    services.runInBackground = nullptr; // the session's own worker thread
    Game2048Session s(services, false, true);
    const auto mainThread = std::this_thread::get_id();
    bool onMain = true;
    ScopedConnection c = s.changed.connect([&](Game2048Session::Animation) {
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    s.startComputerPlayer();
    // Scheduler time costs nothing but the worker needs real time, hence the 1 ms sleep; 20000
    // rounds bound the test if no move comes back.
    for (int i = 0; i < 20000 && s.game().moveCount < 3; ++i) {
        rig.scheduler.advance(0.32);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(s.game().moveCount, 3);
    EXPECT_TRUE(onMain);
}
