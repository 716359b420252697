#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace parlorix {

// What a person who watches computer players can change while watching: pause, speed, whether
// the computers' hidden cards are shown, and recording mode (every control hidden). One per
// watched game, made with the defaults; nothing of it is saved. Main thread only.
class WatchPlay : public PauseSource {
public:
    enum class Speed { normal = 0, fast = 1, turbo = 2 };

    static double factor(Speed s);
    // "1×", "2×", "4×": plain text, never translated.
    static std::string label(Speed s);
    static std::optional<Speed> speedFromRaw(std::int64_t raw);
    // normal → fast → turbo → normal.
    static Speed next(Speed s);

    // How often a paused wait looks again.
    static constexpr Duration pollInterval = std::chrono::milliseconds(150);

    bool paused() const { return paused_; }
    Speed speed() const { return speed_; }
    bool showHands() const { return showHands_; }
    bool clean() const { return clean_; }

    // Every assignment notifies observers just before the value changes, even when it is the
    // same value.
    void setPaused(bool v);
    void setSpeed(Speed v);
    void setShowHands(bool v);
    void setClean(bool v);

    // A delay in seconds divided by the current speed's factor.
    double scaledDelay(double seconds) const;

    bool isPaused() const override { return paused_; }

    Signal<> willChange;

private:
    bool paused_ = false;
    Speed speed_ = Speed::normal;
    bool showHands_ = true;
    bool clean_ = false;
};

// One timed step of computer play: sleep the delay (scaled by the watch speed when watched),
// wait while the watch is paused, stop if cancelled or the owner is gone, then act. A speed
// change counts from the next step; after a resume the waiting step acts at once. Unwatched
// games (watch null) use the delay unchanged and never wait.
Task pacedStep(Scheduler& scheduler, const WatchPlay* watch, double delaySeconds,
               std::function<void()> act, std::weak_ptr<const void> owner = {});

// Calls then as soon as the watch is not paused: at once when it is not, otherwise at the next
// look (every 150 ms). Cancelling the returned task ends the wait without calling then.
Task waitWhilePaused(Scheduler& scheduler, const WatchPlay& watch, std::function<void()> then);

} // namespace parlorix
