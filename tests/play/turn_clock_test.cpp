/*
 * Drives a turn countdown on a hand-advanced scheduler, so expiry happens inside advance() and the
 * timings are repeatable. The clock takes its length from the caller or from the player's setting,
 * and the cases then extend, stop, replace or destroy a running countdown. A separate table checks
 * the pure mapping from remaining and total seconds to what the clock face shows.
 */
#include "profile/settings_store.hpp"
#include "core/manual_scheduler.hpp"
#include "play/turn_clock.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace parlorix;

TEST(TurnClock, StartExtendExpire)
{
    ManualScheduler s;
    TurnClock clock(s, [] { return 30.0; });
    int expired = 0;
    int published = 0;
    ScopedConnection c = clock.changed.connect([&] { ++published; });

    clock.start(0, false, [&] { ++expired; });
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(clock.total(), 0);

    clock.start(5, true, [&] { ++expired; }); // the setting wins over the seconds passed
    EXPECT_EQ(clock.total(), 30);
    s.advance(10.0);
    // Ten of the 30 seconds are gone, so 15 more leave 20 + 15 = 35 to run and lift the total to
    // 45.
    clock.extend(15);
    EXPECT_EQ(clock.total(), 45);
    EXPECT_NEAR(clock.remaining(), 35, 1e-9);
    s.advance(34.9);
    EXPECT_EQ(expired, 0);
    s.advance(0.1);
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(clock.total(), 45); // the total stays after expiry
    EXPECT_GE(published, 4);

    clock.extend(15); // idle: nothing
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(clock.total(), 45);
}

TEST(TurnClock, StopAndRestartReplaceTheCallback)
{
    ManualScheduler s;
    TurnClock clock(s, [] { return 30.0; });
    int first = 0, second = 0;
    clock.start(10, false, [&] { ++first; });
    s.advance(9.9);
    clock.stop();
    s.advance(5.0);
    EXPECT_EQ(first, 0);

    clock.start(10, false, [&] { ++first; });
    s.advance(3.0);
    // The replaced callback was due 7 seconds from here and the new one is due in 4, so the
    // 20-second advance passes both deadlines and only the second may fire.
    clock.start(4, false, [&] { ++second; });
    s.advance(20.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A released clock's pending expiry wakes without effect.
    {
        TurnClock gone(s, [] { return 30.0; });
        gone.start(1, false, [&] { ++first; });
    }
    s.advance(2.0);
    EXPECT_EQ(first, 0);
}

TEST(TurnClock, LengthFromThePlayersSetting)
{
    ManualScheduler s;
    auto& settings = SettingsStore::shared();
    const auto before = settings.soloClock();
    settings.setSoloClock(12);
    TurnClock clock(s);
    clock.start(3, true, {});
    EXPECT_EQ(clock.total(), 12);
    // The store is shared, so the old value must go back for other users. The second start then
    // shows that the length is read at each start, not once at construction.
    settings.setSoloClock(before);
    clock.start(3, true, {});
    EXPECT_EQ(clock.total(), static_cast<double>(before));
}

TEST(TurnClockFace, FractionsColoursSecondsAndBlink)
{
    struct Case {
        double remaining, total;
        double fraction;
        bool warning;
        long long seconds;
        double opacity;
    };
    // The warning holds at 10 and below, and seconds round up. During the warning the opacity
    // drops to 0.65 when the whole part of 3 × remaining is even: 9.2 gives 27, odd, so it stays
    // 1. Negative and NaN times count as 0, and a zero total gives fraction 0.
    const Case cases[] = {
        {30, 30, 1, false, 30, 1},      {15, 30, 0.5, false, 15, 1},   {10.2, 30, 0.34, false, 11, 1},
        {10, 30, 1.0 / 3, true, 10, 0.65}, // 3 × 10 = 30: even
        {9.2, 30, 9.2 / 30, true, 10, 1}, {0.3, 30, 0.01, true, 1, 0.65},
        {0.4, 30, 0.4 / 30, true, 1, 1}, // 3 × 0.4 = 1.2: odd
        {-3, 30, 0, true, 0, 0.65},     {5, 0, 0, true, 5, 1},         {NAN, 30, 0, true, 0, 0.65},
        {60, 30, 1, false, 60, 1},
    };
    for (const auto& c : cases) {
        const auto f = TurnClockFace::at(c.remaining, c.total);
        EXPECT_NEAR(f.fraction, c.fraction, 1e-9) << c.remaining;
        EXPECT_EQ(f.warning, c.warning) << c.remaining;
        EXPECT_EQ(f.seconds, c.seconds) << c.remaining;
        EXPECT_DOUBLE_EQ(f.opacity, c.opacity) << c.remaining;
    }
}
