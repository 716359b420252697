#pragma once

#include "profile/srgb_color.hpp"

#include <array>
#include <string>
#include <vector>

namespace parlorix {

// An sRGB colour (gamma-encoded, 0 to 1) with an opacity.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // The colour with its opacity multiplied by x.
    constexpr Color at(double x) const { return Color{r, g, b, a * x}; }
    // "#aarrggbb", the form QML colour values take.
    std::string hex() const;

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

// Colours spread evenly from the first stop to the last.
struct Gradient {
    std::vector<Color> stops;
};

// The shared named colours every view takes its fixed colours from. Several entries are equal
// or nearly equal in value and still separate names: each user takes the one meant for it.
namespace Palette {
inline constexpr Color gold{1.00, 0.89, 0.48};
inline constexpr Color coral{0.94, 0.40, 0.36};
inline constexpr Color aqua{0.35, 1.00, 0.78};
inline constexpr Color plum{0.227, 0.129, 0.329};
inline constexpr Color cream{1.00, 0.96, 0.75};
inline constexpr Color pink{1.00, 0.36, 0.54};
inline constexpr Color mint{0.561, 0.89, 0.784};
inline constexpr Color peach{1.0, 0.725, 0.639};
inline constexpr Color violet{0.43, 0.32, 0.78};
inline constexpr Color cardRed{0.80, 0.10, 0.14};
inline constexpr Color apricot{1.00, 0.72, 0.64};
inline constexpr Color suitGreen{0.04, 0.36, 0.19};
inline constexpr Color suitPlum{0.23, 0.13, 0.33};
inline constexpr Color green{0.30, 0.82, 0.52};
inline constexpr Color rose{1.00, 0.36, 0.54};
inline constexpr Color lilac{0.72, 0.65, 0.94};
inline constexpr Color purple{0.45, 0.30, 0.68};
inline constexpr Color jadeDark{0.22, 0.46, 0.50};
inline constexpr Color jadeMid{0.36, 0.70, 0.64};
inline constexpr Color jadeLight{0.56, 0.89, 0.78};
inline constexpr Color lavender{0.725, 0.651, 0.941};
inline constexpr Color plumShade{0.227, 0.129, 0.329, 0.38};
inline constexpr Color indigo{0.36, 0.26, 0.70};

// Built once and shared.
const Gradient& goldGradient();
const Gradient& redGradient();

struct Named {
    const char* name;
    Color color;
};
// Every named colour, in table order (what the QML palette publishes).
const std::array<Named, 23>& all();
} // namespace Palette

// The candy panel's numbers: the corner radius never goes below 18 points, and the border
// fades from white at 0.65 to the tint at 0.55 of its own opacity.
double panelCornerRadius(double requested);
Color panelBorderTop();
Color panelBorderBottom(Color tint);

// The profile's colour values (suits, felts, frames) as the kit's colours.
Color fromSrgb(const SrgbColor& c);

// A colour from hue, saturation and brightness, each 0 to 1 (hue wraps).
Color colorFromHSB(double hue, double saturation, double brightness, double opacity = 1.0);

} // namespace parlorix
