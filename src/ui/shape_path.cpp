#include "ui/shape_path.hpp"

#include <algorithm>
#include <cstdio>

namespace parlorix {

namespace {

void add(std::string& out, const char* cmd, std::initializer_list<double> values)
{
    out += cmd;
    char buf[32];
    bool first = true;
    for (double v : values) {
        std::snprintf(buf, sizeof buf, first ? "%.3f" : " %.3f", v);
        out += buf;
        first = false;
    }
}

} // namespace

std::string continuousRectPath(double x, double y, double w, double h, double radius)
{
    std::string p;
    if (!(w > 0) || !(h > 0)) return p;
    const double half = std::min(w, h) / 2;
    const double r = std::clamp(radius, 0.0, half);
    // A continuous corner reaches 1.28 r along each edge; its control points sit 0.293 r from
    // the corner, which keeps the curve's middle close to where a circular arc would be.
    double a = 1.28 * r;
    double e = 0.293 * r;
    if (a > half) {
        // No room to blend: a circular arc (Bézier approximation) of the largest radius that fits.
        a = r;
        e = 0.4477 * r;
    }
    const double L = x, T = y, R = x + w, B = y + h;
    add(p, "M", {L + a, T});
    add(p, " L", {R - a, T});
    add(p, " C", {R - e, T, R, T + e, R, T + a});
    add(p, " L", {R, B - a});
    add(p, " C", {R, B - e, R - e, B, R - a, B});
    add(p, " L", {L + a, B});
    add(p, " C", {L + e, B, L, B - e, L, B - a});
    add(p, " L", {L, T + a});
    add(p, " C", {L, T + e, L + e, T, L + a, T});
    p += " Z";
    return p;
}

} // namespace parlorix
