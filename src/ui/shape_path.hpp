#pragma once

#include <string>

namespace parlorix {

// SVG path data of a rounded rectangle with continuous corners: each corner curve starts
// further along the edge than a circular arc and blends into the straight sides, the look of
// every panel, card and capsule. Corners that do not fit become round (a capsule when the
// radius reaches half the shorter side).
std::string continuousRectPath(double x, double y, double w, double h, double radius);

} // namespace parlorix
