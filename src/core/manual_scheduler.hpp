#pragma once

#include "core/scheduler.hpp"

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace parlorix {

// Virtual time for tests: nothing runs until advance() or runPosted() is called, and then
// every due task runs in time order (ties in scheduling order). Tasks scheduled while
// advancing run too if they fall due before the target time. post() may be called from any
// thread; posted functions run at the next advance() or runPosted(), in posting order, before
// any timed task.
class ManualScheduler final : public Scheduler {
public:
    TaskHandle schedule(Duration delay, std::function<void()> fn) override;
    void post(std::function<void()> fn) override;
    TimePoint now() const override { return now_; }

    // Moves the clock forward by d, running everything that falls due on the way.
    void advance(Duration d);
    void advance(double secondsToAdvance) { advance(seconds(secondsToAdvance)); }
    // Runs the posted functions and the tasks due now.
    void runPosted() { advance(Duration::zero()); }
    // Advances task by task until nothing is scheduled or limit has passed; returns true if
    // it went idle.
    bool runUntilIdle(Duration limit = std::chrono::hours(24 * 365));

    // Scheduled tasks not yet run and not cancelled.
    std::size_t pendingCount() const;
    std::optional<TimePoint> nextDue() const;

private:
    struct Entry {
        TimePoint due;
        std::uint64_t seq;
        std::function<void()> fn;
        std::shared_ptr<TaskHandle::State> state;
    };
    bool runPostedOnce();
    std::optional<std::size_t> earliest(TimePoint limit) const;

    TimePoint now_{0};
    std::uint64_t seq_ = 0;
    std::vector<Entry> entries_;
    mutable std::mutex postMutex_;
    std::deque<std::function<void()>> posted_;
};

} // namespace parlorix
