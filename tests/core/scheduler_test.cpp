/*
 * Time in these tests stands still until a call moves it: advance moves the clock and runs what
 * falls due, runUntilIdle goes on until nothing is left, and runPosted takes in work handed over
 * by other threads. Tasks write into local vectors or counters, which the tests compare after each
 * such call. The later tests cover handles that cancel, and startTask, which adds a pause gate and
 * an owner to a delayed action.
 */
#include "core/manual_scheduler.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace parlorix;
using namespace std::chrono_literals;

TEST(ManualScheduler, RunsDueTasksInTimeThenSchedulingOrder)
{
    ManualScheduler s;
    std::vector<std::string> order;
    s.schedule(2s, [&] { order.push_back("c@2"); });
    s.schedule(1s, [&] { order.push_back("a@1"); });
    s.schedule(1s, [&] { order.push_back("b@1"); });
    s.schedule(3s, [&] { order.push_back("d@3"); });

    // The end of the step counts as due, so c@2 runs now, after both 1s tasks although it was
    // scheduled first.
    s.advance(2s);
    EXPECT_EQ(order, (std::vector<std::string>{"a@1", "b@1", "c@2"}));
    EXPECT_EQ(s.now(), TimePoint(2s));
    EXPECT_EQ(s.pendingCount(), 1u);
    s.advance(1s);
    EXPECT_EQ(order.back(), "d@3");
}

TEST(ManualScheduler, HonoursTasksScheduledWhileRunningAndSeesTheirTime)
{
    ManualScheduler s;
    std::vector<std::pair<std::string, long long>> seen;
    s.schedule(1s, [&] {
        seen.emplace_back("outer", s.now().count());
        s.schedule(500ms, [&] { seen.emplace_back("inner", s.now().count()); });
        // The delay counts from the running task's time, 1s, not from the end of the advance: this
        // one is due at 6s, while inner is due at 1.5s and still fits into the 2s step.
        s.schedule(5s, [&] { seen.emplace_back("late", s.now().count()); });
    });
    s.advance(2s);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<std::string, long long>{"outer", 1'000'000}));
    EXPECT_EQ(seen[1], (std::pair<std::string, long long>{"inner", 1'500'000}));
    EXPECT_TRUE(s.runUntilIdle());
    EXPECT_EQ(seen.back().first, "late");
    EXPECT_EQ(s.now(), TimePoint(6s));
}

TEST(ManualScheduler, CancelledTasksNeverRunAndZeroDelayWaitsForAdvance)
{
    ManualScheduler s;
    int runs = 0;
    TaskHandle h = s.schedule(1s, [&] { ++runs; });
    TaskHandle soon = s.schedule(0s, [&] { ++runs; });
    EXPECT_TRUE(h.isPending());
    h.cancel();
    EXPECT_FALSE(h.isPending());
    EXPECT_EQ(runs, 0);
    s.advance(5s);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(soon.isPending());

    // A Task field cancels what it held when replaced or destroyed.
    {
        Task field = s.schedule(1s, [&] { runs += 10; });
        // Assigning drops the 1s task and leaving the block drops the 2s one, so runs stays 1
        // instead of gaining 10 or 100.
        field = s.schedule(2s, [&] { runs += 100; });
    }
    s.advance(5s);
    EXPECT_EQ(runs, 1);
}

TEST(ManualScheduler, PostFromOtherThreadsRunsInPostingOrderBeforeTimers)
{
    ManualScheduler s;
    std::vector<int> seen;
    // Scheduled before any post, yet expected last: posted work goes ahead of a timer that is
    // already due.
    s.schedule(0s, [&] { seen.push_back(-1); });
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            s.post([&seen, i] { seen.push_back(i); });
        }
    });
    worker.join();
    EXPECT_TRUE(seen.empty()); // nothing runs off the main thread's turn
    s.runPosted();
    ASSERT_EQ(seen.size(), 101u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(seen.back(), -1);
}

namespace {
// A pause switch the test flips by hand.
struct Gate : PauseSource {
    bool paused = false;
    bool isPaused() const override { return paused; }
};
} // namespace

TEST(StartTask, WaitsWhilePausedStopsWhenCancelledOrOwnerGone)
{
    ManualScheduler s;
    Gate gate;
    int acted = 0;

    gate.paused = true;
    // The action falls due at 1s but is held back, still pending, until the gate opens; a further
    // 100ms is then enough.
    Task t = startTask(s, 1s, [&] { ++acted; }, &gate);
    s.advance(3s);
    EXPECT_EQ(acted, 0);
    EXPECT_TRUE(t.isPending());
    gate.paused = false;
    s.advance(100ms);
    EXPECT_EQ(acted, 1);
    EXPECT_FALSE(t.isPending());

    Task cancelled = startTask(s, 1s, [&] { acted += 10; });
    cancelled.cancel();
    s.advance(2s);
    EXPECT_EQ(acted, 1);

    auto owner = std::make_shared<int>(0);
    Task owned = startTask(s, 1s, [&] { acted += 100; }, nullptr, owner);
    // Without a living owner the action is skipped, so the 100 is not added.
    owner.reset();
    s.advance(2s);
    EXPECT_EQ(acted, 1);
}
