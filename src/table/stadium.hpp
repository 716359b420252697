#pragma once

#include "profile/cosmetics.hpp"
#include "table/stage_geometry.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace parlorix {

// Points of the drawn table; stadiumPoint (stage_geometry.hpp) places things on its rim.
using TablePoint = StagePoint;

// The lengths of the drawn table for its full size.
struct TableSurfaceMetrics {
    double rim = 0;     // max(0.07 m, 12), m the shorter side
    double feltWidth = 0;
    double feltHeight = 0;
    double scallop = 0; // max(0.05 m, 7)

    static TableSurfaceMetrics of(double width, double height);
};

// One bulge of the rim's scalloped edge: a quadratic curve from `from` to `to` through the
// control point.
struct ScallopSegment {
    TablePoint from;
    TablePoint control;
    TablePoint to;
};
// The closed scalloped outline for a rectangle (x, y, width, height): at least 12 equal
// outward bulges around the stadium inside it (its round ends on the shorter sides).
std::vector<ScallopSegment> scallopedOutline(double x, double y, double width, double height, double scallop);

// The felt's fixed grain: about one dot per 90 square points, the same pattern on every
// redraw (seeded generator at 42). Dots are 1.2-point ellipses at (x, y), light or dark.
struct GrainDot {
    double x = 0;
    double y = 0;
    bool light = false; // white at 0.035, else black at 0.06
    friend bool operator==(const GrainDot&, const GrainDot&) = default;
};
std::vector<GrainDot> feltGrain(double width, double height);

// The rim's three gradient stops for a felt (the third drawn at 0.75 opacity), as sRGB.
struct RimColor {
    double r = 0, g = 0, b = 0;
};
std::array<RimColor, 3> rimColors(FeltStyle style);

} // namespace parlorix
