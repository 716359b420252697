#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Decodes arbitrary bytes: a decoder may refuse them but never crash, and whatever it accepts
// must encode and decode back to an equal value. Returns the decoded value, if any, for
// further checks; a broken rule aborts, which the fuzzer reports with the input.
template <typename Decode, typename Encode>
auto roundTrip(const std::uint8_t* data, std::size_t size, Decode decode, Encode encode)
{
    const auto value = decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (value) {
        const auto bytes = encode(*value);
        if (!bytes) {
            std::abort();
        }
        const auto again = decode(*bytes);
        if (!again || !(*again == *value)) {
            std::abort();
        }
    }
    return value;
}

inline void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}
