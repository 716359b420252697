#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"

#include <functional>
#include <optional>

namespace parlorix {

// A countdown of one player's turn that calls back when it runs out. Observable: `changed`
// follows every change of deadline or total. Main thread only.
class TurnClock {
public:
    // soloClockSeconds gives the player's own turn-clock setting for start(…, useSetting);
    // by default the shared settings store's soloClock.
    explicit TurnClock(Scheduler& scheduler, std::function<double()> soloClockSeconds = {});
    ~TurnClock();
    TurnClock(const TurnClock&) = delete;
    TurnClock& operator=(const TurnClock&) = delete;

    // Starts (or replaces) a countdown. A length of 0 or less leaves the clock idle with a
    // total of 0 and keeps the previous callback.
    void start(double seconds, bool useSetting, std::function<void()> onExpire);
    // Adds time to a running countdown; does nothing when idle.
    void extend(double seconds);
    // Ends the countdown without calling back; total and callback stay.
    void stop();

    bool isRunning() const { return deadline_.has_value(); }
    // On the scheduler's clock.
    std::optional<TimePoint> deadline() const { return deadline_; }
    double total() const { return total_; }
    // Seconds left at the scheduler's current time (0 when idle or past the deadline).
    double remaining() const;
    Scheduler& scheduler() const { return scheduler_; }

    Signal<> changed;

private:
    void scheduleExpiry(double seconds);

    Scheduler& scheduler_;
    std::function<double()> soloClock_;
    std::optional<TimePoint> deadline_;
    double total_ = 0;
    std::function<void()> onExpire_;
    Task task_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// What the turn-clock bar draws for a given time left: the track's fill, the warning colour in
// the last ten seconds, the whole seconds shown (rounded up) and the blink of the last ten.
struct TurnClockFace {
    double fraction = 0;
    bool warning = false;
    long long seconds = 0;
    double opacity = 1;

    static TurnClockFace at(double remaining, double total);
};

} // namespace parlorix
