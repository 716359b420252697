/*
 * Counts down one turn on a scheduler task: start sets the deadline and callback, extend lengthens
 * both deadline and total, and expiry clears the deadline, announces that and then calls back,
 * raising a streak that stop can reset.
 */
#include "blackjack/blackjack_services.hpp"

namespace parlorix {

void BlackjackTurnClock::start(double seconds, std::function<void()> onExpire)
{
    task_.cancel();
    if (seconds > 0) {
        total_ = seconds;
        deadline_ = scheduler_.now() + parlorix::seconds(seconds);
        onExpire_ = std::move(onExpire);
        arm();
    } else {
        deadline_.reset();
        total_ = 0;
    }
    changed();
}

void BlackjackTurnClock::stop(bool resetStreak)
{
    task_.cancel();
    deadline_.reset();
    if (resetStreak) expiredInARow_ = 0;
    changed();
}

void BlackjackTurnClock::extend(double seconds)
{
    if (!deadline_) return;
    *deadline_ += parlorix::seconds(seconds);
    total_ += seconds;
    arm();
    changed();
}

void BlackjackTurnClock::arm()
{
    const Duration left = *deadline_ - scheduler_.now();
    task_ = startTask(scheduler_, left, [this] {
        ++expiredInARow_;
        deadline_.reset();
        changed();
        // The copy keeps the callable alive if it calls start, which replaces onExpire_.
        if (auto fn = onExpire_) fn();
    });
}

} // namespace parlorix
