/*
 * Converts colours into the forms the views need and holds the shared gradients, the table of
 * named colours and the candy panel's border rules. Gradients and table are built on first use and
 * handed out by reference.
 */
#include "ui/palette.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace parlorix {

std::string Color::hex() const
{
    // Clamping comes first, so each channel fits two hex digits and the text fills buf exactly:
    // "#", eight digits and the terminator. 0.5 gives 127.5, rounded to 128, or "80".
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(a), byte(r), byte(g), byte(b));
    return buf;
}

namespace Palette {

const Gradient& goldGradient()
{
    static const Gradient g{{cream, gold, apricot}};
    return g;
}

const Gradient& redGradient()
{
    static const Gradient g{{Color{0.98, 0.50, 0.44}, Color{0.68, 0.14, 0.16}}};
    return g;
}

const std::array<Named, 23>& all()
{
    // The count is fixed by the type: an extra entry fails to compile, a missing one leaves a null
    // name at the end.
    static const std::array<Named, 23> table{{
        {"gold", gold},           {"coral", coral},         {"aqua", aqua},
        {"plum", plum},           {"cream", cream},         {"pink", pink},
        {"mint", mint},           {"peach", peach},         {"violet", violet},
        {"cardRed", cardRed},     {"apricot", apricot},     {"suitGreen", suitGreen},
        {"suitPlum", suitPlum},   {"green", green},         {"rose", rose},
        {"lilac", lilac},         {"purple", purple},       {"jadeDark", jadeDark},
        {"jadeMid", jadeMid},     {"jadeLight", jadeLight}, {"lavender", lavender},
        {"plumShade", plumShade}, {"indigo", indigo},
    }};
    return table;
}

} // namespace Palette

double panelCornerRadius(double requested)
{
    return std::max(18.0, requested);
}

Color panelBorderTop()
{
    return kWhite.at(0.65);
}

Color panelBorderBottom(Color tint)
{
    return tint.at(0.55);
}

Color fromSrgb(const SrgbColor& c)
{
    return Color{c.red, c.green, c.blue, c.opacity};
}

Color colorFromHSB(double hue, double saturation, double brightness, double opacity)
{
    // Keeps the fractional part: -0.25 becomes 0.75.
    double h = hue - std::floor(hue);
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double v = std::clamp(brightness, 0.0, 1.0);
    const double c = v * s;
    const double hp = h * 6.0;
    const double x = c * (1.0 - std::fabs(std::fmod(hp, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    // A tiny negative hue can round h up to 1 and hp to 6; the remainder brings it back to sector
    // 0.
    switch (static_cast<int>(hp) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    // Lifts all channels equally, so the largest equals v.
    const double m = v - c;
    return Color{r + m, g + m, b + m, opacity};
}

} // namespace parlorix
