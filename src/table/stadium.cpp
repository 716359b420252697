/*
 * Computes the lengths, scalloped edge, felt grain and rim colours of the table. The functions
 * share no state and depend on their arguments alone, so equal input gives an equal picture on
 * every redraw. The outline is found in two passes: points spaced evenly along a stadium, then one
 * outward curve between each pair of neighbours.
 */
#include "table/stadium.hpp"

#include "core/seeded_generator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace parlorix {

namespace {

constexpr double kPi = std::numbers::pi;

} // namespace

TableSurfaceMetrics TableSurfaceMetrics::of(double width, double height)
{
    // For 600 × 400, m is 400: rim 28, felt 555.2 × 355.2, scallop 20. For 100 × 100 the minimums
    // 12 and 7 apply.
    const double m = std::min(width, height);
    TableSurfaceMetrics out;
    out.rim = std::max(0.07 * m, 12.0);
    out.feltWidth = width - 1.6 * out.rim;
    out.feltHeight = height - 1.6 * out.rim;
    out.scallop = std::max(0.05 * m, 7.0);
    return out;
}

std::vector<ScallopSegment> scallopedOutline(double x, double y, double width, double height, double scallop)
{
    // The outline runs round the ends on the shorter sides. On a table taller than wide the
    // same outline is built on the turned rectangle and turned back.
    if (height > width) {
        // The turned rectangle is wider than tall, so this recurses only once. Swapping x and y
        // mirrors the path, so a tall table's outline runs the other way round.
        auto turned = scallopedOutline(y, x, height, width, scallop);
        for (auto& seg : turned) {
            std::swap(seg.from.x, seg.from.y);
            std::swap(seg.control.x, seg.control.y);
            std::swap(seg.to.x, seg.to.y);
        }
        return turned;
    }
    const double inset = 0.35 * scallop;
    const double left = x + inset;
    const double top = y + inset;
    const double iw = std::max(0.0, width - 2 * inset);
    const double ih = std::max(0.0, height - 2 * inset);
    const double right = left + iw;
    const double bottom = top + ih;
    const double midY = top + ih / 2;
    const double R = ih / 2;
    const double L = std::max(0.0, iw - 2 * R);
    // P is the stadium's perimeter: two half circles of radius R and two straights of length L.
    const double P = 2 * kPi * R + 2 * L;
    const double perBulge = 2.2 * scallop;
    // A scallop of 0 or a ratio that is not finite gives 0 here, which the clamp raises to 12. For
    // 600 × 400 with scallop 20, P is about 1612.7 and perBulge 44, so 36 bulges.
    const auto byLength = perBulge > 0 && std::isfinite(P / perBulge) ? static_cast<std::int64_t>(P / perBulge) : 0;
    const std::int64_t n = std::clamp<std::int64_t>(byLength, 12, 100000);

    std::vector<TablePoint> points;
    points.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        const double a = static_cast<double>(i) * P / static_cast<double>(n);
        // The distance a runs along the top to the right, round the right end, back along the
        // bottom and round the left end.
        if (a < L) {
            points.push_back({left + R + a, top});
        } else if (a < L + kPi * R) {
            const double th = (a - L) / R - kPi / 2;
            points.push_back({right - R + R * std::cos(th), midY + R * std::sin(th)});
        } else if (a < 2 * L + kPi * R) {
            points.push_back({right - R - (a - L - kPi * R), bottom});
        } else {
            const double th = (a - 2 * L - kPi * R) / R + kPi / 2;
            points.push_back({left + R + R * std::cos(th), midY + R * std::sin(th)});
        }
    }

    const TablePoint c{x + width / 2, y + height / 2};
    std::vector<ScallopSegment> out;
    out.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TablePoint a = points[i];
        // The modulo joins the last point to the first and closes the outline.
        const TablePoint b = points[(i + 1) % points.size()];
        const TablePoint q{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const double dx = q.x - c.x;
        const double dy = q.y - c.y;
        const double d = std::hypot(dx, dy);
        // Below a distance of 1 the divisor is 1, so a point on the centre does not divide by
        // zero.
        const double div = d < 1 ? 1 : d;
        // A quadratic curve's middle lies halfway to its control point, so a bulge stands out by
        // 0.55 × scallop, 11 for 20.
        out.push_back({a, {q.x + dx / div * 1.1 * scallop, q.y + dy / div * 1.1 * scallop}, b});
    }
    return out;
}

std::vector<GrainDot> feltGrain(double width, double height)
{
    std::vector<GrainDot> dots;
    // Written as negations so that NaN is refused too.
    if (!(width > 0) || !(height > 0)) return dots;
    const double count = std::trunc(width * height / 90.0);
    if (!(count >= 1) || count > 1e7) return dots;
    const auto n = static_cast<std::size_t>(count);
    dots.reserve(n);
    SeededGenerator rng(42);
    const auto unit = [&rng] {
        // The low 53 bits fit a double exactly, so the result is at least 0 and always below 1.
        return static_cast<double>(rng.next() & ((std::uint64_t{1} << 53) - 1)) * 0x1.0p-53;
    };
    for (std::size_t i = 0; i < n; ++i) {
        // Three draws per dot in this order: adding or dropping one shifts every later dot. A
        // larger felt keeps the earlier dots' relative places and appends more.
        const double u1 = unit();
        const double u2 = unit();
        const double u3 = unit();
        dots.push_back({u1 * width, u2 * height, u3 > 0.5});
    }
    return dots;
}

std::array<RimColor, 3> rimColors(FeltStyle style)
{
    switch (style) {
    case FeltStyle::jade:
    case FeltStyle::ember:
        return {{{0.72, 0.65, 0.94}, {0.45, 0.3, 0.68}, {0.45, 0.3, 0.68}}};
    case FeltStyle::midnight:
        return {{{0.3, 0.26, 0.3}, {0.1, 0.08, 0.1}, {0.1, 0.08, 0.1}}};
    case FeltStyle::burgundy:
    case FeltStyle::charcoal:
        return {{{0.3, 0.24, 0.22}, {0.09, 0.07, 0.07}, {0.09, 0.07, 0.07}}};
    case FeltStyle::amethyst:
        return {{{0.34, 0.26, 0.38}, {0.12, 0.08, 0.14}, {0.12, 0.08, 0.14}}};
    }
    // Reached only by a value outside the enumerators; the colours equal those of jade and ember.
    return {{{0.72, 0.65, 0.94}, {0.45, 0.3, 0.68}, {0.45, 0.3, 0.68}}};
}

} // namespace parlorix
