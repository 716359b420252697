#pragma once

#include <chrono>
#include <cstdint>

namespace parlorix {

// The local day number of a moment: days since 2001-01-01 in the process's time zone (TZ, as
// tzset reads it). Consecutive local days give consecutive numbers, and the number changes at
// local midnight, also on days a daylight-saving change makes 23 or 25 hours long.
std::int64_t localDayNumber(std::chrono::system_clock::time_point moment);

} // namespace parlorix
