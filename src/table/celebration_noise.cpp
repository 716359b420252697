/*
 * Computes celebration rays, sparks and confetti as pure functions of time and index. Nothing is
 * stored between frames: each piece draws its traits from a hash of its index, so the same index
 * gives the same path at every t. Pieces not yet started or already finished come back as nullopt.
 */
#include "table/celebration_noise.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace parlorix {

double celebrationNoise(std::uint64_t x)
{
    std::uint64_t z = (x ^ (x >> 29)) * 0xbf58476d1ce4e5b9ULL;
    z ^= z >> 32;
    // Yields 0 to 0.9999 in steps of 0.0001, so 1 is never reached.
    return static_cast<double>(z % 10000) / 10000.0;
}

namespace {

double r(std::uint64_t seedMultiple, std::uint64_t index)
{
    return celebrationNoise(seedMultiple * kCelebrationB + index * kCelebrationS);
}


} // namespace

CelebrationRays celebrationRays(CelebrationKind kind, double t, double unit)
{
    CelebrationRays rays;
    if (t < 0) return rays;
    const double e = kind.stay();
    // The fade reaches zero at 70 percent of the stay for an own win, otherwise at 1.68.
    const double fade = kind.meWon ? 1 - t / (0.7 * e) : 1 - t / 1.68;
    rays.alpha = (kind.meWon ? 0.55 : 0.35) * fade;
    rays.visible = fade >= 0 && rays.alpha > 0;
    rays.reach = std::min(2 * t + 0.25, 1.0) * (kind.meWon ? 3.4 : 2.4) * unit;
    rays.turn = 0.45 * t;
    return rays;
}

std::optional<CelebrationSpark> celebrationSpark(double t, double unit, int i, int j, double px, double py)
{
    if (t < 0 || t >= 1.5) return std::nullopt;
    const double k = 1 - t / 1.5;
    const double progress = 1 - std::pow(k, 2.2);
    const double drop = 0.25 * unit * t * t;
    const double base = 0.07 * unit * k;
    const auto J = static_cast<std::uint64_t>(j);
    const double rho = (0.9 + 1.1 * r(2, J)) * unit;
    const double phi = 2 * std::numbers::pi * r(static_cast<std::uint64_t>(i) + 1, J);
    CelebrationSpark s;
    s.size = (0.6 + 0.8 * r(3, J)) * base * 1.8;
    s.x = px + rho * progress * std::cos(phi);
    s.y = py + rho * progress * std::sin(phi) + drop;
    s.opacity = k;
    s.white = j % 3 == 0;
    return s;
}

std::optional<CelebrationConfetti> celebrationConfetti(CelebrationKind kind, double t, double unit, double W,
                                                       double H, int n)
{
    if (t < 0 || n < 0 || n >= kind.confettiCount()) return std::nullopt;
    const double E = 0.35 * kind.stay();
    const auto N = static_cast<std::uint64_t>(n);
    // Each piece starts at its own moment within the first 35 percent of the stay; v is its age
    // since then.
    const double v = t - E * r(4, N);
    if (v <= 0) return std::nullopt;
    CelebrationConfetti c;
    c.y = (2.2 + 2.2 * r(5, N)) * unit * v - 0.3 * unit;
    if (c.y >= H + 20) return std::nullopt;
    c.x = W * r(6, N) + 0.2 * unit * std::sin(6 * r(7, N) + 3 * v);
    c.width = (0.1 + 0.07 * r(8, N)) * unit;
    // The height swings between zero and the width, which looks like a tumbling piece.
    c.height = std::abs(std::cos((3 + 4 * r(9, N)) * v)) * c.width;
    c.angle = (1 + 3 * r(10, N)) * v;
    c.opacity = std::clamp((H - c.y) / (0.8 * unit), 0.0, 1.0);
    // For n = 0, 1, 2, 3 the shapes are 0, 1, 0, 3.
    c.shape = n % 2 == 0 ? 0 : (n % 4 == 1 ? 1 : 3);
    return c;
}

} // namespace parlorix
