#pragma once

#include <cstdint>
#include <string_view>

namespace parlorix {

// How a 2048 tile is drawn as a small playing card: its suit by value, its size within the
// cell, its accent colour, and the size of its number.
struct TileFace {
    struct Colour {
        double r = 0, g = 0, b = 0;
        friend bool operator==(const Colour&, const Colour&) = default;
    };

    int suit = 0;              // 0 clubs, 1 diamonds, 2 hearts, 3 spades
    std::string_view glyph;    // "♣", "♦", "♥", "♠"
    double sizeFactor = 0.82;  // of the cell
    Colour accent;
    double numberFactor = 0.56; // of the card's width
    bool tinted = false;        // the accent over the face, from 16 on
    bool glows = false;         // from 256 on
    bool crowned = false;       // from 2048 on

    static TileFace of(std::int64_t value);
    // The accent by value range, shared with the screen's value ladder.
    static Colour accentOf(std::int64_t value);
    // The card's number size for a cell width: w × size factor × number factor.
    double numberSize(double cellWidth) const { return cellWidth * sizeFactor * numberFactor; }
};

} // namespace parlorix
