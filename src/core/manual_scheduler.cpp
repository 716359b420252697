/*
 * Runs delayed and posted work on a clock that moves only when advance is called. advance
 * alternates between draining the posted queue and running the earliest due task, so a function
 * posted by one task runs before the next timed task. runUntilIdle repeats this by jumping from
 * one due time to the next. The mutex guards only the posted queue; the entries and the clock have
 * no lock.
 */
#include "core/manual_scheduler.hpp"

#include <algorithm>

namespace parlorix {

TaskHandle ManualScheduler::schedule(Duration delay, std::function<void()> fn)
{
    auto state = std::make_shared<TaskHandle::State>();
    const Duration d = delay.count() > 0 ? delay : Duration::zero();
    entries_.push_back(Entry{now_ + d, ++seq_, std::move(fn), state});
    return TaskHandle(state);
}

void ManualScheduler::post(std::function<void()> fn)
{
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

bool ManualScheduler::runPostedOnce()
{
    bool ran = false;
    for (;;) {
        // Each function is moved out under the lock but called after the lock is released, so it
        // can itself call post without deadlocking. The loop then picks up what it posted in the
        // same pass.
        std::function<void()> fn;
        {
            std::lock_guard lock(postMutex_);
            if (posted_.empty()) {
                return ran;
            }
            fn = std::move(posted_.front());
            posted_.pop_front();
        }
        ran = true;
        fn();
    }
}

std::optional<std::size_t> ManualScheduler::earliest(TimePoint limit) const
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.due > limit) {
            continue;
        }
        // seq breaks ties, because erasing and choosing by index alone would not state the order:
        // of two tasks due at 5 s, the one scheduled first wins.
        if (!best || e.due < entries_[*best].due ||
            (e.due == entries_[*best].due && e.seq < entries_[*best].seq)) {
            best = i;
        }
    }
    return best;
}

void ManualScheduler::advance(Duration d)
{
    const TimePoint target = now_ + (d.count() > 0 ? d : Duration::zero());
    for (;;) {
        runPostedOnce();
        // Drop cancelled tasks so they neither run nor count.
        std::erase_if(entries_, [](const Entry& e) { return e.state->cancelled; });
        const auto next = earliest(target);
        if (!next) {
            break;
        }
        // The entry leaves the vector before its function runs, since that function may call
        // schedule, and the push_back there can reallocate entries_.
        Entry entry = std::move(entries_[*next]);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*next));
        // The clock shows the task's own due time while it runs: a task due at 3 s that schedules
        // another 2 s ahead gets 5 s, not the target plus 2 s.
        now_ = std::max(now_, entry.due);
        entry.state->finished = true;
        entry.fn();
    }
    now_ = target;
    runPostedOnce();
}

bool ManualScheduler::runUntilIdle(Duration limit)
{
    const TimePoint end = now_ + limit;
    for (;;) {
        runPostedOnce();
        const auto due = nextDue();
        if (!due) {
            return true;
        }
        if (*due > end) {
            advance(end - now_);
            return false;
        }
        advance(*due - now_);
    }
}

std::size_t ManualScheduler::pendingCount() const
{
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return !e.state->cancelled; }));
}

std::optional<TimePoint> ManualScheduler::nextDue() const
{
    std::optional<TimePoint> best;
    for (const Entry& e : entries_) {
        if (!e.state->cancelled && (!best || e.due < *best)) {
            best = e.due;
        }
    }
    return best;
}

} // namespace parlorix
