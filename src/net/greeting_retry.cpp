/*
 * Repeats a guest's greeting as a chain of one-shot tasks: each step asks the hooks whether to go
 * on, greets, and schedules the next.
 */
#include "net/greeting_retry.hpp"

#include "net/peer_link.hpp"

namespace parlorix {

void GreetingRetry::begin()
{
    if (running_) {
        return;
    }
    running_ = true;
    pass_ = 0;
    undecodableAtStart_ = undecodableMessageCount.load();
    schedule();
}

void GreetingRetry::cancel()
{
    task_.cancel();
    running_ = false;
}

void GreetingRetry::schedule()
{
    // The task is this object's own: destroying the retry (with its lobby) cancels it.
    task_ = scheduler_.schedule(seconds(kSeconds), [this] { step(); });
}

void GreetingRetry::step()
{
    if (!waiting || !waiting()) {
        running_ = false;
        return;
    }
    // Compared with the count taken at begin(), so undecodable messages from before the retries do
    // not end them.
    if (undecodableMessageCount.load() > undecodableAtStart_) {
        running_ = false;
        if (onMismatch) onMismatch();
        return;
    }
    if (greet) greet();
    // pass_ starts at 0, so the twentieth greeting, at pass_ 19, ends the chain.
    if (pass_ == kTimes - 1) {
        running_ = false;
        return;
    }
    ++pass_;
    schedule();
}

} // namespace parlorix
