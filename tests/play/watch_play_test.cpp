/*
 * Checks the pause and speed settings of a watched game and the timed steps that obey them. A
 * paced step sleeps for its scaled delay, then waits while the game is paused, and only then runs
 * its action. The manual scheduler makes both stages visible, since nothing moves on until
 * advance() is called. The returned Task must stay in scope, because destroying it cancels the
 * step.
 */
#include "core/manual_scheduler.hpp"
#include "play/watch_play.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using Speed = WatchPlay::Speed;

TEST(WatchPlay, DefaultsSpeedsAndNotifications)
{
    WatchPlay w;
    EXPECT_FALSE(w.paused());
    EXPECT_EQ(w.speed(), Speed::normal);
    EXPECT_TRUE(w.showHands());
    EXPECT_FALSE(w.clean());

    struct Case {
        Speed speed;
        double delay;
        const char* label;
    };
    for (const Case c : {Case{Speed::normal, 3.0, "1\u00D7"}, Case{Speed::fast, 1.5, "2\u00D7"},
                         Case{Speed::turbo, 0.75, "4\u00D7"}}) {
        w.setSpeed(c.speed);
        EXPECT_DOUBLE_EQ(w.scaledDelay(3.0), c.delay);
        EXPECT_EQ(WatchPlay::label(c.speed), c.label);
    }
    EXPECT_EQ(WatchPlay::next(WatchPlay::next(WatchPlay::next(Speed::normal))), Speed::normal);
    EXPECT_EQ(WatchPlay::speedFromRaw(2), Speed::turbo);
    EXPECT_FALSE(WatchPlay::speedFromRaw(3).has_value());
    EXPECT_FALSE(WatchPlay::speedFromRaw(-1).has_value());

    // Observers hear of every assignment before it lands, equal values included.
    int calls = 0;
    bool sawOld = false;
    ScopedConnection c = w.willChange.connect([&] {
        ++calls;
        sawOld = !w.paused();
    });
    w.setPaused(true);
    // Read before the second setPaused(true): by then paused() is already true, so that call sets
    // sawOld to false.
    EXPECT_TRUE(sawOld);
    w.setPaused(true);
    w.setClean(false);
    EXPECT_EQ(calls, 3);
}

TEST(WatchPlay, PacedStepsSleepScaledAndWaitWhilePaused)
{
    ManualScheduler s;
    WatchPlay w;
    int acted = 0;
    Task step = pacedStep(s, &w, 2.0, [&] { ++acted; });
    // Turbo chosen during the sleep: this step keeps its 2 seconds.
    w.setSpeed(Speed::turbo);
    // At turbo the sleep would last 2.0 / 4 = 0.5 s, so no action after 1.9 s shows that the delay
    // was fixed when the step began.
    s.advance(1.9);
    EXPECT_EQ(acted, 0);
    // Paused during the sleep: the step finishes sleeping, then waits.
    w.setPaused(true);
    s.advance(5.0);
    EXPECT_EQ(acted, 0);
    w.setPaused(false);
    // The end of a pause is noticed by polling, not by a signal, so the step needs a little more
    // time; 0.15 s covers one poll.
    s.advance(0.15);
    EXPECT_EQ(acted, 1);
    // The next step sleeps 0.5 s at turbo.
    Task next = pacedStep(s, &w, 2.0, [&] { ++acted; });
    s.advance(0.49);
    EXPECT_EQ(acted, 1);
    s.advance(0.02);
    EXPECT_EQ(acted, 2);
}

TEST(WatchPlay, CancelledWhilePausedNeverActsAndUnwatchedGamesUseTheirDelay)
{
    ManualScheduler s;
    WatchPlay w;
    w.setPaused(true);
    int acted = 0;
    {
        Task step = pacedStep(s, &w, 1.0, [&] { ++acted; });
        // Three seconds outlast the 1 s sleep, so the task is already waiting on the pause when
        // the scope destroys it.
        s.advance(3.0);
    } // the owner's field goes away: the task is cancelled
    w.setPaused(false);
    s.advance(1.0);
    EXPECT_EQ(acted, 0);

    w.setSpeed(Speed::turbo);
    // Without a WatchPlay there is nothing to scale by: the full second passes although w is set
    // to turbo.
    Task unwatched = pacedStep(s, nullptr, 1.0, [&] { ++acted; });
    s.advance(0.9);
    EXPECT_EQ(acted, 0);
    s.advance(0.1);
    EXPECT_EQ(acted, 1);

    // A step whose owner is gone ends without acting.
    auto owner = std::make_shared<int>(0);
    Task owned = pacedStep(s, &w, 1.0, [&] { ++acted; }, owner);
    // This drops the test's only reference before the step is due. At turbo it would act after
    // 0.25 s, so the 2 s advance leaves time to spare and the unchanged count comes from the lost
    // owner.
    owner.reset();
    s.advance(2.0);
    EXPECT_EQ(acted, 1);
}

TEST(WatchPlay, WaitWhilePausedReturnsAtOnceOrWithinAPoll)
{
    ManualScheduler s;
    WatchPlay w;
    int resumed = 0;
    Task t = waitWhilePaused(s, w, [&] { ++resumed; });
    EXPECT_EQ(resumed, 1); // not paused: no sleep at all

    w.setPaused(true);
    Task wait = waitWhilePaused(s, w, [&] { ++resumed; });
    s.advance(1.0);
    EXPECT_EQ(resumed, 1);
    w.setPaused(false);
    s.advance(0.15);
    EXPECT_EQ(resumed, 2);

    w.setPaused(true);
    Task cancelled = waitWhilePaused(s, w, [&] { ++resumed; });
    // Cancelled while still waiting; lifting the pause and running well past a poll must not call
    // back.
    cancelled.cancel();
    w.setPaused(false);
    s.advance(1.0);
    EXPECT_EQ(resumed, 2);
}

TEST(WatchPlay, TwoGamesNeverShareSettings)
{
    WatchPlay a, b;
    a.setPaused(true);
    a.setSpeed(Speed::turbo);
    EXPECT_FALSE(b.paused());
    EXPECT_EQ(b.speed(), Speed::normal);
}
