#include "ui/notice_place.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

namespace {

NoticeRect grownBy(const NoticeRect& r, double gap)
{
    return {r.x - gap, r.y - gap, r.w + 2 * gap, r.h + 2 * gap};
}

} // namespace

NoticeRect noticePlace(double w, double h, const NoticeRect& area, const std::vector<NoticeRect>& keepClear,
                       double gap)
{
    const double middle = area.x + area.w / 2;
    const double minX = area.x, maxX = area.right() - w;
    const double minY = area.y, maxY = area.bottom() - h;
    const NoticeRect fallback{std::max(minX, middle - w / 2), minY, w, h};
    if (maxX < minX || maxY < minY) return fallback;

    std::vector<NoticeRect> grown;
    grown.reserve(keepClear.size());
    for (const NoticeRect& r : keepClear) grown.push_back(grownBy(r, gap));
    const auto clear = [&](const NoticeRect& r) {
        return std::none_of(grown.begin(), grown.end(), [&](const NoticeRect& g) { return g.overlaps(r); });
    };

    // The lines a notice can rest on: the area's top, and just below each thing to keep clear
    // of; along a line, the middle, the area's ends and just beside each thing.
    std::vector<double> ys{minY};
    std::vector<double> xs{middle - w / 2, minX, maxX};
    for (const NoticeRect& g : grown) {
        ys.push_back(g.bottom());
        xs.push_back(g.right());
        xs.push_back(g.x - w);
    }
    std::sort(ys.begin(), ys.end());
    std::sort(xs.begin(), xs.end(), [&](double a, double b) {
        return std::abs(a + w / 2 - middle) < std::abs(b + w / 2 - middle);
    });
    for (double y : ys) {
        if (y < minY || y > maxY) continue;
        for (double x : xs) {
            if (x < minX || x > maxX) continue;
            const NoticeRect r{x, y, w, h};
            if (clear(r)) return r;
        }
    }
    return fallback;
}

bool noticeFits(const NoticeRect& at, const NoticeRect& area, const std::vector<NoticeRect>& keepClear, double gap)
{
    // Half a point of slack: a place found here comes back through the screen's coordinates.
    constexpr double slack = 0.5;
    const bool inside = at.x >= area.x - slack && at.y >= area.y - slack && at.right() <= area.right() + slack &&
                        at.bottom() <= area.bottom() + slack;
    return inside && std::none_of(keepClear.begin(), keepClear.end(),
                                  [&](const NoticeRect& r) { return grownBy(r, gap).overlaps(at); });
}

} // namespace parlorix
