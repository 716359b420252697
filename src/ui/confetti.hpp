#pragma once

#include <vector>

namespace parlorix {

// One piece of the backdrop's confetti: a dot (kind 0 or 1), "★" (2), "♥" (3) or "✦" (4).
struct ConfettiPiece {
    double x = 0, y = 0; // centre, canvas points
    int kind = 0;
    int colorIndex = 0; // into confettiColors()
    double size = 0;    // dot diameter; a text piece's font is 2.4 (★, ✦) or 2.2 (♥) times it

    double fontSize() const { return size * (kind == 3 ? 2.2 : 2.4); }
};

// The scatter for a canvas of w × h points: a 64-point grid from (10, 10), each cell jittered
// by its own draws from one generator seeded with 7, cell by cell in row order. The same size
// always gives the same pieces, and a frame never depends on an earlier one.
std::vector<ConfettiPiece> confettiPieces(double w, double h);

} // namespace parlorix
