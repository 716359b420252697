#include "table/counting_text.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

void CountingValue::set(std::int64_t value, bool animate, TimePoint now)
{
    animate_ = animate;
    if (value == value_) return;
    // A second rise restarts from the previous target, not from the number on screen.
    from_ = value_;
    if (value_ < value && animate) {
        started_ = now;
    } else {
        started_.reset();
    }
    value_ = value;
}

std::int64_t CountingValue::valueAt(TimePoint t) const
{
    if (!animate_ || !started_) return value_;
    const double p = (toSeconds(t - *started_) - delay_) / duration_;
    const double q = std::clamp(p, 0.0, 1.0);
    const double eased = 1 - std::pow(1 - q, 3);
    // In doubles, and kept between the two ends: a host's stacks may lie a whole 64-bit range
    // apart.
    const double x = static_cast<double>(from_) + (static_cast<double>(value_) - static_cast<double>(from_)) * eased;
    if (x >= static_cast<double>(value_)) return value_;
    if (x <= static_cast<double>(from_)) return from_;
    return std::llround(x);
}

std::optional<TimePoint> CountingValue::endsAt() const
{
    if (!started_) return std::nullopt;
    return *started_ + seconds(delay_ + duration_ + 0.1);
}

bool CountingValue::counting(TimePoint t) const
{
    const auto end = endsAt();
    return animate_ && end && t < *end;
}

} // namespace parlorix
