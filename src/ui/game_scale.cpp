#include "ui/game_scale.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

double gameScale(double width, double height)
{
    // Not-a-number sizes are no sizes: they fail the comparison and give 1 too.
    if (!(width > 0) || !(height > 0)) return 1;
    const double s = std::min(width / kGameCanvasWidth, height / kGameCanvasHeight);
    if (s > 2.4) return 2.4;
    return std::max(s, 1.0);
}

double gameContentWidth(double canvasWidth, double maxWidth)
{
    return std::min(maxWidth, canvasWidth);
}

} // namespace parlorix
