#pragma once

#include <cstdint>
#include <limits>

namespace parlorix {

// Counters and balances only move by play and never come near the ends of their range, but a
// value written by hand into the stored data might: adding to it must stay defined.
inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return out;
}

} // namespace parlorix
