#pragma once

namespace parlorix {

// A colour as the drawing code takes it: sRGB components between 0 and 1.
struct SrgbColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;

    static constexpr SrgbColor grey(double white) { return {white, white, white, 1}; }

    friend constexpr bool operator==(const SrgbColor&, const SrgbColor&) = default;
};

} // namespace parlorix
