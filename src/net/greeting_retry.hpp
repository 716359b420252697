#pragma once

#include "core/scheduler.hpp"

#include <cstdint>
#include <functional>

namespace parlorix {

// A guest's greeting again and again until its host answers. A host may miss the first
// greeting (its lobby was not listening yet), so after greeting a guest says it again every
// 1.5 s, at most 20 more times. It stops as soon as the guest no longer waits (the lobby came,
// the game started, the table was closed or the link went), and stops with `onMismatch` when
// a message that could not be decoded arrived after the first greeting: the host then speaks
// another version of the protocol. Main thread only; owned by its guest lobby, whose hooks it
// calls only while it lives.
class GreetingRetry {
public:
    static constexpr double kSeconds = 1.5;
    static constexpr int kTimes = 20;

    explicit GreetingRetry(Scheduler& scheduler) : scheduler_(scheduler) {}
    GreetingRetry(const GreetingRetry&) = delete;
    GreetingRetry& operator=(const GreetingRetry&) = delete;

    // True while the guest still waits for its host's answer.
    std::function<bool()> waiting;
    // Sends the greeting once more.
    std::function<void()> greet;
    // The host did not understand (or was not understood): the retries have ended.
    std::function<void()> onMismatch;

    // The guest has just greeted: the retries begin, unless they already run.
    void begin();
    // Stops without another greeting.
    void cancel();
    bool running() const { return running_; }

private:
    void schedule();
    void step();

    Scheduler& scheduler_;
    bool running_ = false;
    int pass_ = 0;
    std::int64_t undecodableAtStart_ = 0;
    Task task_;
};

} // namespace parlorix
