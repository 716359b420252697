/*
 * Holds the viewer's settings for a watched game and turns them into timing. The setters signal
 * willChange and then store, while pacedStep and waitWhilePaused hand the watch to the scheduler's
 * task as its pause source. Speed shortens a step's delay; pausing holds back its action.
 */
#include "play/watch_play.hpp"

namespace parlorix {

namespace {
constexpr double kFactors[3] = {1.0, 2.0, 4.0};
}

double WatchPlay::factor(Speed s)
{
    return kFactors[static_cast<int>(s)];
}

std::string WatchPlay::label(Speed s)
{
    switch (s) {
    case Speed::normal: return "1\u00D7";
    case Speed::fast: return "2\u00D7";
    case Speed::turbo: return "4\u00D7";
    }
    return "1\u00D7";
}

std::optional<WatchPlay::Speed> WatchPlay::speedFromRaw(std::int64_t raw)
{
    // The values double as indexes into kFactors, so nothing outside 0 to 2 may become a Speed.
    if (raw < 0 || raw > 2) return std::nullopt;
    return static_cast<Speed>(raw);
}

WatchPlay::Speed WatchPlay::next(Speed s)
{
    return static_cast<Speed>((static_cast<int>(s) + 1) % 3);
}

void WatchPlay::setPaused(bool v)
{
    // Observers called here still read the old value.
    willChange();
    paused_ = v;
}

void WatchPlay::setSpeed(Speed v)
{
    willChange();
    speed_ = v;
}

void WatchPlay::setShowHands(bool v)
{
    willChange();
    showHands_ = v;
}

void WatchPlay::setClean(bool v)
{
    willChange();
    clean_ = v;
}

double WatchPlay::scaledDelay(double seconds) const
{
    // A 3 s delay takes 1.5 s at fast and 0.75 s at turbo.
    return seconds / factor(speed_);
}

Task pacedStep(Scheduler& scheduler, const WatchPlay* watch, double delaySeconds,
               std::function<void()> act, std::weak_ptr<const void> owner)
{
    // Worked out once, when the step is made, which is why a later speed change leaves this step
    // alone.
    const double delay = watch ? watch->scaledDelay(delaySeconds) : delaySeconds;
    return startTask(scheduler, seconds(delay), std::move(act), watch, std::move(owner),
                     WatchPlay::pollInterval);
}

Task waitWhilePaused(Scheduler& scheduler, const WatchPlay& watch, std::function<void()> then)
{
    if (!watch.paused()) {
        // Runs inside this call, before the caller has the returned task, which is then empty.
        then();
        return Task();
    }
    return startTask(scheduler, WatchPlay::pollInterval, std::move(then), &watch, {},
                     WatchPlay::pollInterval);
}

} // namespace parlorix
