/*
 * Counts down one turn on the scheduler's clock. start and extend move the deadline and pass the
 * time left to scheduleExpiry, whose task clears the deadline, signals the change and then calls
 * back. The time left is worked out from the deadline on request, so nothing ticks here.
 * TurnClockFace::at keeps no state and turns time left and total into what is drawn.
 */
#include "play/turn_clock.hpp"

#include "profile/settings_store.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

namespace {

double soloClockSetting()
{
    return static_cast<double>(SettingsStore::shared().soloClock());
}

} // namespace

TurnClock::TurnClock(Scheduler& scheduler, std::function<double()> soloClockSeconds)
    : scheduler_(scheduler), soloClock_(soloClockSeconds ? std::move(soloClockSeconds) : soloClockSetting)
{
}

TurnClock::~TurnClock() = default;

void TurnClock::start(double seconds, bool useSetting, std::function<void()> onExpire)
{
    // Comes before the length is known, because the idle branch schedules nothing that would take
    // the old expiry's place.
    task_.cancel();
    const double length = useSetting ? soloClock_() : seconds;
    if (length > 0) {
        total_ = length;
        deadline_ = scheduler_.now() + parlorix::seconds(length);
        onExpire_ = std::move(onExpire);
        scheduleExpiry(length);
    } else {
        deadline_.reset();
        total_ = 0;
    }
    changed();
}

void TurnClock::extend(double seconds)
{
    if (!deadline_) return;
    *deadline_ += parlorix::seconds(seconds);
    total_ += seconds;
    // With 12 s left of 30, adding 15 gives a total of 45 and an expiry 27 s from now.
    scheduleExpiry(toSeconds(*deadline_ - scheduler_.now()));
    changed();
}

void TurnClock::stop()
{
    task_.cancel();
    task_ = Task();
    deadline_.reset();
    changed();
}

double TurnClock::remaining() const
{
    if (!deadline_) return 0;
    return std::max(0.0, toSeconds(*deadline_ - scheduler_.now()));
}

void TurnClock::scheduleExpiry(double seconds)
{
    std::weak_ptr<int> alive = alive_;
    task_ = startTask(
        scheduler_, parlorix::seconds(std::max(0.0, seconds)),
        [this, alive] {
            // The task holds a plain this; alive_ dies with the clock, so an expired pointer means
            // no member may be touched.
            if (alive.expired()) return;
            // Cleared before the signal and the callback, so both see an idle clock and a start
            // made by the callback is not wiped out afterwards.
            deadline_.reset();
            changed();
            if (onExpire_) {
                // The callback may start the clock again; keep it alive while it runs.
                auto fn = onExpire_;
                fn();
            }
        },
        nullptr, alive);
}

TurnClockFace TurnClockFace::at(double remaining, double total)
{
    TurnClockFace f;
    const double r = std::isnan(remaining) ? 0.0 : std::max(0.0, remaining);
    f.fraction = total > 0 ? std::min(r / total, 1.0) : 0.0;
    f.warning = r <= 10;
    f.seconds = static_cast<long long>(std::ceil(r));
    if (f.warning) {
        // The blink changes every third of a second: 9.5 s gives floor(28.5) = 28, even, so dim;
        // 9.2 s gives 27, odd, so full. At 0 it rests dim.
        const auto thirds = static_cast<long long>(std::floor(3 * r));
        f.opacity = thirds % 2 == 1 ? 1.0 : 0.65;
    }
    return f;
}

} // namespace parlorix
