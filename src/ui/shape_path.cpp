#include "ui/shape_path.hpp"

#include <algorithm>
#include <cstdio>

namespace parlorix {

std::vector<PathStep> continuousRect(double x, double y, double w, double h, double radius)
{
    using K = PathStep::Kind;
    std::vector<PathStep> p;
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
    p.push_back({K::move, {L + a, T}});
    p.push_back({K::line, {R - a, T}});
    p.push_back({K::cubic, {R - e, T, R, T + e, R, T + a}});
    p.push_back({K::line, {R, B - a}});
    p.push_back({K::cubic, {R, B - e, R - e, B, R - a, B}});
    p.push_back({K::line, {L + a, B}});
    p.push_back({K::cubic, {L + e, B, L, B - e, L, B - a}});
    p.push_back({K::line, {L, T + a}});
    p.push_back({K::cubic, {L, T + e, L + e, T, L + a, T}});
    p.push_back({K::close, {}});
    return p;
}

std::string continuousRectPath(double x, double y, double w, double h, double radius)
{
    std::string out;
    char buf[32];
    for (const PathStep& s : continuousRect(x, y, w, h, radius)) {
        int n = 0;
        switch (s.kind) {
        case PathStep::Kind::move: out += "M"; n = 2; break;
        case PathStep::Kind::line: out += " L"; n = 2; break;
        case PathStep::Kind::cubic: out += " C"; n = 6; break;
        case PathStep::Kind::close: out += " Z"; break;
        }
        for (int i = 0; i < n; ++i) {
            std::snprintf(buf, sizeof buf, i == 0 ? "%.3f" : " %.3f", s.v[static_cast<std::size_t>(i)]);
            out += buf;
        }
    }
    return out;
}

} // namespace parlorix
