/*
 * Joins two 32-bit draws from a random device kept per thread into each 64-bit value.
 */
#include "core/seeded_generator.hpp"

#include <random>

namespace parlorix {

std::uint64_t SystemGenerator::next()
{
    thread_local std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
}

std::uint64_t randomSeed()
{
    SystemGenerator g;
    return g.next();
}

} // namespace parlorix
