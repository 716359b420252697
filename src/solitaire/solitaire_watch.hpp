#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"

namespace parlorix {

// The controller of a game the computer plays while the player watches: paused or running, and
// how fast. The session divides its delays by the speed's factor and waits while paused.
class SolitaireWatch final : public PauseSource {
public:
    enum class Speed { normal, fast, turbo };

    bool isPaused() const override { return paused_; }
    void setPaused(bool p)
    {
        paused_ = p;
        changed();
    }
    Speed speed() const { return speed_; }
    void setSpeed(Speed s)
    {
        speed_ = s;
        changed();
    }
    double factor() const { return speed_ == Speed::turbo ? 4 : speed_ == Speed::fast ? 2 : 1; }
    bool clean() const { return clean_; }
    void setClean(bool c)
    {
        clean_ = c;
        changed();
    }

    Signal<> changed;

private:
    bool paused_ = false;
    Speed speed_ = Speed::normal;
    bool clean_ = false;
};

} // namespace parlorix
