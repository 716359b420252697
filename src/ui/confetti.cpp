/*
 * Scatters the confetti by walking a grid and drawing each piece's offset, look and size from one
 * seeded generator.
 */
#include "ui/confetti.hpp"

#include "core/seeded_generator.hpp"

namespace parlorix {

std::vector<ConfettiPiece> confettiPieces(double w, double h)
{
    std::vector<ConfettiPiece> pieces;
    // The generator belongs to this picture alone: sharing it would change the scatter.
    SeededGenerator gen(7);
    // Runs past the edge so jitter leaves no bare border: a height of 100 gives rows at 10, 74 and
    // 138.
    for (double y = 10; y < h + 64; y += 64) {
        for (double x = 10; x < w + 64; x += 64) {
            // The order of these five draws is part of the pattern; swapping two changes every
            // piece.
            const double dx = gen.nextDoubleClosed(-18, 18);
            const double dy = gen.nextDoubleClosed(-18, 18);
            const int kind = static_cast<int>(gen.nextBelow(5));
            const int color = static_cast<int>(gen.nextBelow(6));
            const double s = gen.nextDoubleClosed(4, 8);
            pieces.push_back(ConfettiPiece{x + dx, y + dy, kind, color, s});
        }
    }
    return pieces;
}

} // namespace parlorix
