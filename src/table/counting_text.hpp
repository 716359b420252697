#pragma once

#include "core/scheduler.hpp"

#include <cstdint>
#include <optional>

namespace parlorix {

// A number that counts up from its previous amount when it rises (after a pause, with a cubic
// ease-out) instead of jumping; every fall, and every rise while counting is off, shows at once.
// The seat view counts a winner's stack with it.
class CountingValue {
public:
    CountingValue(std::int64_t value = 0, double delay = 0.55, double duration = 0.9)
        : value_(value), delay_(delay), duration_(duration)
    {
    }

    // The value changes at time now; a rise with animate on starts a count from the old value.
    void set(std::int64_t value, bool animate, TimePoint now);
    std::int64_t value() const { return value_; }
    // The number shown at time t.
    std::int64_t valueAt(TimePoint t) const;
    // A count is running (the view redraws every frame only then).
    bool counting(TimePoint t) const;
    // When the running count ends: delay + duration + 0.1 s after it began; none when idle.
    std::optional<TimePoint> endsAt() const;
    void setAnimate(bool animate) { animate_ = animate; }

private:
    std::int64_t value_ = 0;
    std::int64_t from_ = 0;
    std::optional<TimePoint> started_;
    bool animate_ = false;
    double delay_ = 0.55;
    double duration_ = 0.9;
};

} // namespace parlorix
