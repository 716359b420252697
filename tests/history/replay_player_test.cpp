/*
 * Drives ReplayPlayer by hand-set time, so autoplay can be checked to a hundredth of a second
 * without waiting. Each test puts hands into a HandHistoryStore and opens players by record id.
 * Timer and store must outlive the players, which is why the fixture is made first in each test.
 */
#include "history/replay_player.hpp"
#include "history_fixtures.hpp"

#include "core/manual_scheduler.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::sampleHand;

namespace {

struct Fixture {
    // Declared before the store, which is built with a reference to it.
    ManualScheduler scheduler;
    HandHistoryStore store{scheduler, std::nullopt};

    std::string addHand(std::size_t frames)
    {
        HandRecord r = sampleHand(4);
        // Extra frames are copies of the first one, so only the caption, set to the index below,
        // tells them apart.
        r.frames.resize(frames, r.frames.front());
        for (std::size_t i = 0; i < frames; ++i) r.frames[i].caption = std::to_string(i);
        store.add(r);
        return r.id;
    }
};

} // namespace

TEST(ReplayPlayer, AutoplayStepsEveryBeatAndStopsOnTheLastFrame)
{
    Fixture f;
    ReplayPlayer player(f.scheduler, f.store, f.addHand(5));
    EXPECT_EQ(player.step(), 0);
    EXPECT_FALSE(player.canGoBack());
    player.togglePlay();
    EXPECT_TRUE(player.playing());
    // One beat lasts 1.3 seconds: 1.29 must not move the step and the last 0.01 must. Four beats
    // go from step 0 to step 4, the last of five frames.
    for (std::int64_t step = 1; step <= 4; ++step) {
        f.scheduler.advance(1.29);
        EXPECT_EQ(player.step(), step - 1);
        f.scheduler.advance(0.01);
        EXPECT_EQ(player.step(), step);
    }
    EXPECT_FALSE(player.playing()); // back to the play symbol on 5 / 5
    EXPECT_FALSE(player.canGoForward());

    // Play on the last step starts again from the first.
    player.togglePlay();
    EXPECT_EQ(player.step(), 0);
    EXPECT_TRUE(player.playing());

    // A step button stops autoplay and moves one step; nothing moves afterwards.
    f.scheduler.advance(1.3);
    EXPECT_EQ(player.step(), 1);
    player.next();
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.step(), 2);
    f.scheduler.advance(10);
    EXPECT_EQ(player.step(), 2);

    // Pause leaves the step where it is.
    player.togglePlay();
    // Pausing in the middle of a beat must also cancel what is left of it, or the 5 seconds below
    // would move the step.
    f.scheduler.advance(0.5);
    player.togglePlay();
    f.scheduler.advance(5);
    EXPECT_EQ(player.step(), 2);
}

TEST(ReplayPlayer, ControlsScrubberAndMissingHands)
{
    Fixture f;
    const std::string id = f.addHand(5);
    ReplayPlayer player(f.scheduler, f.store, id);
    player.last();
    EXPECT_EQ(player.step(), 4);
    player.previous();
    EXPECT_EQ(player.step(), 3);
    player.first();
    EXPECT_EQ(player.step(), 0);
    player.previous(); // disabled on the first step
    EXPECT_EQ(player.step(), 0);
    // The scrubber position goes to the nearest step, with the half rounded up.
    player.scrub(2.5);
    EXPECT_EQ(player.step(), 3);
    player.scrub(2.4);
    EXPECT_EQ(player.step(), 2);
    ASSERT_NE(player.frame(), nullptr);
    EXPECT_EQ(player.frame()->caption, "2");

    // One frame: counter 1 / 1, every step button inert, play ends at once.
    ReplayPlayer single(f.scheduler, f.store, f.addHand(1));
    EXPECT_FALSE(single.canGoBack());
    EXPECT_FALSE(single.canGoForward());
    single.togglePlay();
    EXPECT_FALSE(single.playing());
    EXPECT_EQ(single.step(), 0);

    // An unknown id still gives a usable player, with null pointers and no frames.
    ReplayPlayer gone(f.scheduler, f.store, "no such hand");
    EXPECT_EQ(gone.record(), nullptr);
    EXPECT_EQ(gone.frame(), nullptr);
    EXPECT_EQ(gone.frameCount(), 0);
    gone.togglePlay();
    EXPECT_FALSE(gone.playing());
}
