#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace parlorix {

// The draws every seeded deal and simulation is built on. The arithmetic is fixed exactly: a
// seed must repeat the same deals, the same computer-player choices and the same equity
// estimates on every machine. Source is any type with `std::uint64_t next()`.
namespace draws {

// An unbiased integer in [0, n), n >= 1: multiply-high with rejection.
template <typename Source>
std::uint64_t nextBelow(Source& source, std::uint64_t n)
{
    std::uint64_t x = source.next();
    unsigned __int128 m = static_cast<unsigned __int128>(x) * n;
    std::uint64_t low = static_cast<std::uint64_t>(m);
    if (low < n) {
        const std::uint64_t t = (0 - n) % n;
        while (low < t) {
            x = source.next();
            m = static_cast<unsigned __int128>(x) * n;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

// A double in [lo, hi): 53 random bits, then a multiplication and a separate addition.
template <typename Source>
double nextDouble(Source& source, double lo, double hi)
{
    for (;;) {
        const std::uint64_t r = source.next() & ((std::uint64_t{1} << 53) - 1);
        const double u = static_cast<double>(r) * 0x1.0p-53;
        const double scaled = u * (hi - lo);
        const double v = scaled + lo;
        if (v != hi) {
            return v;
        }
    }
}

// A double in [lo, hi].
template <typename Source>
double nextDoubleClosed(Source& source, double lo, double hi)
{
    const std::uint64_t r = nextBelow(source, (std::uint64_t{1} << 53) + 1);
    if (r == (std::uint64_t{1} << 53)) {
        return hi;
    }
    const double scaled = (hi - lo) * (static_cast<double>(r) * 0x1.0p-53);
    return scaled + lo;
}

// Forward Fisher-Yates: exactly c - 1 bounded draws for c >= 2, none otherwise.
template <typename Source, typename T>
void shuffle(Source& source, std::vector<T>& list)
{
    const std::size_t c = list.size();
    if (c < 2) {
        return;
    }
    for (std::size_t i = 0; i + 1 < c; ++i) {
        const std::uint64_t d = nextBelow(source, static_cast<std::uint64_t>(c - i));
        if (d != 0) {
            using std::swap;
            swap(list[i], list[i + static_cast<std::size_t>(d)]);
        }
    }
}

} // namespace draws

// SplitMix64. A plain value: copying it copies the sequence; the seed is the state unchanged.
struct SeededGenerator {
    std::uint64_t state = 0;

    SeededGenerator() = default;
    explicit SeededGenerator(std::uint64_t seed) : state(seed) {}

    std::uint64_t next()
    {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t nextBelow(std::uint64_t n) { return draws::nextBelow(*this, n); }
    double nextDouble(double lo, double hi) { return draws::nextDouble(*this, lo, hi); }
    double nextDoubleClosed(double lo, double hi) { return draws::nextDoubleClosed(*this, lo, hi); }
    template <typename T>
    void shuffle(std::vector<T>& list)
    {
        draws::shuffle(*this, list);
    }

    friend bool operator==(const SeededGenerator&, const SeededGenerator&) = default;
};

// The same draws on the system's random source, where nothing must repeat.
struct SystemGenerator {
    std::uint64_t next();

    std::uint64_t nextBelow(std::uint64_t n) { return draws::nextBelow(*this, n); }
    double nextDouble(double lo, double hi) { return draws::nextDouble(*this, lo, hi); }
    double nextDoubleClosed(double lo, double hi) { return draws::nextDoubleClosed(*this, lo, hi); }
    template <typename T>
    void shuffle(std::vector<T>& list)
    {
        draws::shuffle(*this, list);
    }
};

// A fresh 64-bit seed from the system's random source.
std::uint64_t randomSeed();

} // namespace parlorix
