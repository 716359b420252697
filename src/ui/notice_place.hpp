#pragma once

#include <vector>

namespace parlorix {

struct NoticeRect {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    // Overlap of positive area (rectangles that only touch do not overlap).
    bool overlaps(const NoticeRect& o) const
    {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    friend bool operator==(const NoticeRect&, const NoticeRect&) = default;
};

// Where a notice of w × h rests inside `area` without lying on any of `keepClear` (seats, the
// dealer, another notice), at least `gap` from each: as high as it can, and on that line as
// near the area's middle as it can. A notice with no such place anywhere keeps the top middle,
// where it has always stood.
NoticeRect noticePlace(double w, double h, const NoticeRect& area, const std::vector<NoticeRect>& keepClear,
                       double gap = 8);

// Whether a notice at `at` lies inside `area` and at least `gap` from each of `keepClear`. A notice
// that is showing stays where it rests while this holds, rather than sliding across the screen to
// a place nearer the middle that opens up when a speech bubble goes.
bool noticeFits(const NoticeRect& at, const NoticeRect& area, const std::vector<NoticeRect>& keepClear,
                double gap = 8);

} // namespace parlorix
