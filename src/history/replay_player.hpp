#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "history/hand_history_store.hpp"

#include <cstdint>
#include <string>

namespace parlorix {

// Steps through one kept hand: first, previous, play or pause, next, last and a scrubber, and
// plays by itself at one step every 1.3 s. It reads the hand from the store each time, so a
// hand the store drops reads as gone. Main thread only.
class ReplayPlayer {
public:
    static constexpr double kStepSeconds = 1.3;

    ReplayPlayer(Scheduler& scheduler, HandHistoryStore& store, std::string recordId);

    const HandRecord* record() const { return store_.record(id_); }
    // Frames of the hand; 0 when it is gone or has none.
    std::int64_t frameCount() const;
    // The step shown: the wanted one, but never past the last frame.
    std::int64_t step() const;
    const ReplayFrame* frame() const;
    bool playing() const { return playing_; }
    bool canGoBack() const { return step() >= 1; }
    bool canGoForward() const { return step() < frameCount() - 1; }

    void first();
    void previous();
    void next();
    void last();
    void togglePlay();
    // The scrubber's value, rounded to the nearest step (halves away from zero).
    void scrub(double value);
    // Stops autoplay (the view goes away).
    void stop();

    Signal<> changed;

private:
    void moveTo(std::int64_t step);
    void setPlaying(bool playing);
    void autoplayStep();

    Scheduler& scheduler_;
    HandHistoryStore& store_;
    std::string id_;
    std::int64_t index_ = 0;
    bool playing_ = false;
    std::int64_t runFrames_ = 0; // frames of the hand when the running autoplay started
    Task autoplay_;
};

} // namespace parlorix
