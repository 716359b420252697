#pragma once

#include <optional>
#include <string_view>

namespace parlorix {

// Symbol images by name ("gift.fill", "eye.fill", the avatar animals …). Each name maps to a
// glyph of the bundled icon font or to a vector path of our own (24 × 24 box, even-odd fill).
// Names are only looked up in this table, never turned into file names.
struct SymbolGlyph {
    char32_t codepoint = 0;     // in the icon font, when non-zero
    const char* path = nullptr; // SVG path data otherwise
};

std::optional<SymbolGlyph> symbolGlyph(std::string_view name);

// What an unknown name draws: a neutral dotted ring.
const char* placeholderSymbolPath();

} // namespace parlorix
