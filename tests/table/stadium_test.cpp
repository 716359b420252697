/*
 * Checks the geometry of the table: points along a stadium outline, the scalloped edge, the dots
 * of the felt and two rim colours. A position on the outline is a fraction of its length, starting
 * at the bottom centre and running clockwise on a screen where y grows downward. The functions
 * keep no state, so expected values come from symmetry, from working out the perimeter again, or
 * from repeating a call.
 */
#include "table/stadium.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace parlorix;

namespace {

void expectNear(TablePoint p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

} // namespace

TEST(Stadium, WideTablePoints)
{
    const TablePoint c{0, 0};
    expectNear(stadiumPoint(0, 400, 200, c), 0, 100);
    expectNear(stadiumPoint(0.25, 400, 200, c), -200, 0);
    expectNear(stadiumPoint(0.5, 400, 200, c), 0, -100);
    expectNear(stadiumPoint(0.75, 400, 200, c), 200, 0);
    // The outline is about 1028 long, so an eighth is 128.5: 100 along the straight edge, then
    // 28.5 round an arc of radius 100. That ends near (−128, 96), which the wider tolerance allows
    // for.
    expectNear(stadiumPoint(0.125, 400, 200, c), -128.3, 95.9, 0.5);
}

TEST(Stadium, TallTablePoints)
{
    const TablePoint c{0, 0};
    expectNear(stadiumPoint(0, 200, 400, c), 0, 200);
    expectNear(stadiumPoint(0.25, 200, 400, c), -100, 0);
    expectNear(stadiumPoint(0.5, 200, 400, c), 0, -200);
    expectNear(stadiumPoint(0.75, 200, 400, c), 100, 0);
}

TEST(Stadium, WrapsAndCircles)
{
    const TablePoint c{50, 60};
    // Whole turns in either direction come back to the bottom centre, 100 below the centre at (50,
    // 60).
    for (double t : {1.0, 2.0, -1.0}) expectNear(stadiumPoint(t, 400, 200, c), 50, 160);
    const TablePoint a = stadiumPoint(-0.25, 400, 200, c);
    const TablePoint b = stadiumPoint(0.75, 400, 200, c);
    expectNear(a, b.x, b.y);
    // A square is a circle run at an even speed.
    for (double t = 0; t < 1; t += 0.07) {
        const TablePoint p = stadiumPoint(t, 300, 300, {0, 0});
        EXPECT_NEAR(std::hypot(p.x, p.y), 150, 1e-9);
        const double angle = std::atan2(p.y, p.x); // 0 at bottom centre = π/2 on screen
        const double expected = M_PI / 2 + 2 * M_PI * t;
        // atan2 jumps by a full turn, so the difference is brought back to within half a turn
        // before it is compared.
        EXPECT_NEAR(std::remainder(angle - expected, 2 * M_PI), 0, 1e-9);
    }
    // No jump anywhere on the outline.
    for (const auto& [w, h] : {std::pair{400.0, 200.0}, std::pair{200.0, 400.0}}) {
        TablePoint prev = stadiumPoint(0, w, h, {0, 0});
        for (int i = 1; i <= 1000; ++i) {
            const TablePoint p = stadiumPoint(i / 1000.0, w, h, {0, 0});
            // A thousandth of the outline is about 1.03, so a limit of 2 catches a gap where
            // straight and round parts meet. The last step also checks the closing seam.
            EXPECT_LT(std::hypot(p.x - prev.x, p.y - prev.y), 2.0);
            prev = p;
        }
    }
}

TEST(Stadium, SurfaceMetricsAndScallops)
{
    const auto big = TableSurfaceMetrics::of(1000, 500);
    // The rim is 0.07 of 500 and the scallop 0.05 of it. At 130 these would be 9.1 and 6.5, so the
    // lower limits of 12 and 7 take over.
    EXPECT_DOUBLE_EQ(big.rim, 35);
    EXPECT_DOUBLE_EQ(big.feltWidth, 1000 - 56);
    EXPECT_DOUBLE_EQ(big.scallop, 25);
    const auto small = TableSurfaceMetrics::of(300, 130);
    EXPECT_DOUBLE_EQ(small.rim, 12);
    EXPECT_DOUBLE_EQ(small.scallop, 7);

    // An outline too short for its scallops still gets twelve.
    EXPECT_EQ(scallopedOutline(0, 0, 40, 20, 7).size(), 12u);
    const auto segments = scallopedOutline(0, 0, 1000, 500, 25);
    // P = 2π·R + 2L for the inset stadium; n = ⌊P / 55⌋.
    const double ih = 500 - 2 * 0.35 * 25;
    const double iw = 1000 - 2 * 0.35 * 25;
    const double p = M_PI * ih + 2 * (iw - ih);
    // The inset shape is 982.5 by 482.5 with a perimeter near 2516, and 2516 / 55 is cut to 45
    // segments.
    EXPECT_EQ(segments.size(), static_cast<std::size_t>(p / 55));
    // Starts at the top-left end of the top edge and every bulge points outward.
    expectNear(segments[0].from, 0.35 * 25 + ih / 2, 0.35 * 25);
    for (const auto& s : segments) {
        const double mx = (s.from.x + s.to.x) / 2 - 500;
        const double my = (s.from.y + s.to.y) / 2 - 250;
        const double cx = s.control.x - 500;
        const double cy = s.control.y - 250;
        // A control point farther from the centre than the middle of its chord bends the curve
        // outward.
        EXPECT_GT(std::hypot(cx, cy), std::hypot(mx, my));
    }
    EXPECT_NEAR(segments.back().to.x, segments.front().from.x, 1e-9);

    // A tall table keeps every bulge on its own frame (the round ends at the top and bottom).
    for (const auto& s : scallopedOutline(0, 0, 300, 600, 15)) {
        EXPECT_GE(s.from.x, 0);
        EXPECT_LE(s.from.x, 300);
        EXPECT_GE(s.from.y, 0);
        EXPECT_LE(s.from.y, 600);
    }
}

TEST(Stadium, GrainIsFixed)
{
    const auto a = feltGrain(300, 150);
    // One dot per 90 units of area fits both sizes: 45,000 / 90 is 500, while 9 by 9 is only 81
    // and gives none.
    EXPECT_EQ(a.size(), 500u);
    EXPECT_EQ(a, feltGrain(300, 150));
    for (const auto& d : a) {
        EXPECT_GE(d.x, 0);
        EXPECT_LT(d.x, 300);
        EXPECT_GE(d.y, 0);
        EXPECT_LT(d.y, 150);
    }
    // The first dot from the generator at 42.
    std::uint64_t state = 42;
    // A second copy of the SplitMix64 step, so a change to the generator or its seed shows up here
    // as a moved dot.
    auto next = [&state] {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    // The low 53 bits fit a double exactly, so scaling them gives a value from 0 up to but not
    // including 1. The first number drawn sets x.
    const double u1 = static_cast<double>(next() & ((1ull << 53) - 1)) * 0x1.0p-53;
    EXPECT_DOUBLE_EQ(a[0].x, u1 * 300);
    EXPECT_TRUE(feltGrain(9, 9).empty());
    EXPECT_TRUE(feltGrain(-5, 100).empty());
}

TEST(Stadium, RimColours)
{
    EXPECT_DOUBLE_EQ(rimColors(FeltStyle::ember)[0].r, 0.72);
    EXPECT_DOUBLE_EQ(rimColors(FeltStyle::midnight)[1].g, 0.08);
}
