#include "profile/day_number.hpp"

#include "core/json_support.hpp"

#include <cmath>
#include <ctime>

namespace parlorix {

std::int64_t localDayNumber(std::chrono::system_clock::time_point moment)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    if (!::localtime_r(&t, &local)) {
        return 0;
    }
    // The start of the local day; mktime moves a midnight that a clock change skips to the
    // first moment that exists.
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    const std::time_t start = std::mktime(&local);
    std::tm atStart{};
    ::localtime_r(&start, &atStart);
    const double days =
        (static_cast<double>(start - json::kReferenceDateUnix) + static_cast<double>(atStart.tm_gmtoff)) /
        86400.0;
    return static_cast<std::int64_t>(std::llround(days));
}

} // namespace parlorix
