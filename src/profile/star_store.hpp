#pragma once

#include "core/defaults.hpp"
#include "core/signal.hpp"
#include "profile/replaced_values.hpp"

#include <cstdint>

namespace parlorix {

// The star wallet of the 21 table: the balance and three records around it, kept as integers
// under "prx.stars." keys. Every change writes all four values before it returns. A wallet may
// be built over any domain: watched games use a separate, emptied one so they never touch the
// player's stars. Main thread only.
class StarStore {
public:
    explicit StarStore(Defaults& defaults);
    StarStore(const StarStore&) = delete;
    StarStore& operator=(const StarStore&) = delete;

    // The player's wallet over the standard domain, built on first use.
    static StarStore& shared();

    std::int64_t stars() const { return stars_; }
    std::int64_t refills() const { return refills_; }
    std::int64_t biggestWin() const { return biggestWin_; }
    std::int64_t peakStars() const { return peakStars_; }

    // Assigning from outside (a screen binding) sets the value, publishes, then saves.
    void setStars(std::int64_t v);
    void setRefills(std::int64_t v);
    void setBiggestWin(std::int64_t v);
    void setPeakStars(std::int64_t v);

    void save();
    // An empty wallet (0 or below) gets 5 stars and counts one refill.
    void refill();
    // Takes count stars when there are enough; a negative count takes nothing.
    bool spend(std::int64_t count);
    // Adds amount to the balance; win may raise the biggest win, the balance the peak.
    void add(std::int64_t amount, std::int64_t win);
    // 10 stars, no refills, no biggest win, peak 10.
    void reset();

    Signal<> changed;

private:
    void set(std::int64_t& field, std::int64_t value);

    std::int64_t stars_ = 10;
    std::int64_t refills_ = 0;
    std::int64_t biggestWin_ = 0;
    std::int64_t peakStars_ = 0;
    Defaults& d_;
    ReplacedValues replaced_;
};

} // namespace parlorix
