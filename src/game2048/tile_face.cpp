/*
 * Works out a tile's whole look from its number alone: suit, accent colour, scale factors and the
 * tinted, glowing and crowned flags.
 */
#include "game2048/tile_face.hpp"

#include <array>
#include <string>

namespace parlorix {

namespace {

// Halves down to 1, so 2048 gives 11; values of 1 or less give 0.
int log2Of(std::int64_t v)
{
    int e = 0;
    while (v > 1) {
        v >>= 1;
        ++e;
    }
    return e;
}

int digitsOf(std::int64_t v)
{
    return static_cast<int>(std::to_string(v < 0 ? -v : v).size());
}

} // namespace

TileFace::Colour TileFace::accentOf(std::int64_t v)
{
    if (v <= 8) return {0.725, 0.651, 0.941};   // lavender
    if (v <= 128) return {0.561, 0.89, 0.784};  // mint
    if (v <= 1024) return {1, 0.725, 0.639};    // peach
    if (v == 2048) return {1, 0.89, 0.48};      // gold
    return {1, 0.36, 0.54};                     // rose
}

TileFace TileFace::of(std::int64_t v)
{
    static constexpr std::array<std::string_view, 4> glyphs{"\u2663", "\u2666", "\u2665", "\u2660"};
    TileFace f;
    // The floor of 1 keeps the suit index from going negative. Suits repeat after four doublings,
    // so 2 and 32 share one.
    const int e = std::max(1, log2Of(v));
    f.suit = (e - 1) % 4;
    f.glyph = glyphs[static_cast<std::size_t>(f.suit)];
    f.sizeFactor = v <= 8 ? 0.82 : v <= 128 ? 0.91 : 1.0;
    f.accent = accentOf(v);
    const int digits = digitsOf(v);
    f.numberFactor = digits <= 2 ? 0.56 : digits == 3 ? 0.46 : digits == 4 ? 0.37 : 0.3;
    f.tinted = v >= 16;
    f.glows = v >= 256;
    f.crowned = v >= 2048;
    return f;
}

} // namespace parlorix
