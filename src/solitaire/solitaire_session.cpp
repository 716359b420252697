/*
 * Derives the day number from a single clock reading, so it changes at local midnight.
 */
#include "solitaire/solitaire_session.hpp"

#include <chrono>
#include <cmath>
#include <ctime>

namespace parlorix {

std::int64_t localDayNumber()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::int64_t sinceMidnight = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const std::int64_t midnight = static_cast<std::int64_t>(now) - sinceMidnight - json::kReferenceDateUnix;
    // At UTC+2 local midnight is 22:00 UTC; adding 7200 seconds gives whole days.
    return std::llround(static_cast<double>(midnight + local.tm_gmtoff) / 86400.0);
}

} // namespace parlorix
