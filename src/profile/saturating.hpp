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

// Products of a count from play with a value a peer sent (a big blind, say) must not wrap either:
// a wrapped threshold would turn a small pot into a "big" one.
inline std::int64_t saturatingMul(std::int64_t a, std::int64_t b)
{
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    }
    return out;
}

} // namespace parlorix
