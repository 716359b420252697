#pragma once

#include <array>
#include <string>
#include <vector>

namespace parlorix {

// One step of an outline: move to, line to, cubic Bézier to (two control points, then the end
// point) or close.
struct PathStep {
    enum class Kind { move, line, cubic, close };
    Kind kind;
    std::array<double, 6> v{};
};

// A rounded rectangle with continuous corners: each corner curve starts further along the
// edge than a circular arc and blends into the straight sides, the look of every panel, card
// and capsule. Corners that do not fit become round (a capsule when the radius reaches half
// the shorter side). Empty when the rectangle is.
std::vector<PathStep> continuousRect(double x, double y, double w, double h, double radius);

// The same outline as SVG path data.
std::string continuousRectPath(double x, double y, double w, double h, double radius);

} // namespace parlorix
