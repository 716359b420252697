#pragma once

#include <cstdint>
#include <optional>

namespace parlorix {

// The won-pot celebration as a pure function of its elapsed time: every ray, spark and confetti
// piece is recomputed each frame from the time and its index through a fixed noise, so nothing
// is stored between frames and the same time always draws the same picture.

// The noise: a number in [0, 0.9999] from an unsigned 64-bit seed.
double celebrationNoise(std::uint64_t x);
inline constexpr std::uint64_t kCelebrationB = 0x14e43f7b6e83ab0dULL;
inline constexpr std::uint64_t kCelebrationS = 0x360e611891144d9bULL;

struct CelebrationKind {
    bool meWon = false;
    bool big = false;
    // How long the celebration stays: 4.2 s for a big win of the viewer, 3.2 s for another win of
    // the viewer, 2.4 s for someone else's.
    double stay() const { return meWon ? (big ? 4.2 : 3.2) : 2.4; }
    int confettiCount() const { return meWon ? (big ? 110 : 60) : 0; }
};

inline constexpr int kCelebrationRays = 14;
inline constexpr int kCelebrationSparks = 18;

// The wheel of rays round each winner: drawn only when visible.
struct CelebrationRays {
    bool visible = false;
    double alpha = 0;    // the cream's opacity at the centre
    double reach = 0;    // ray length
    double turn = 0;     // the wheel's angle, radians
    double halfWidth = 0.055; // half the angle of one ray, radians
};
CelebrationRays celebrationRays(CelebrationKind kind, double t, double unit);

struct CelebrationSpark {
    double x = 0, y = 0; // centre
    double size = 0;     // distance of the star's points from the centre
    double opacity = 0;
    bool white = false;  // white, else cream
};
// Spark j (0 … 17) of the winner at index i, point (px, py); none once the sparks are over.
std::optional<CelebrationSpark> celebrationSpark(double t, double unit, int i, int j, double px, double py);

struct CelebrationConfetti {
    double x = 0, y = 0;  // frame origin
    double angle = 0;     // radians
    double width = 0, height = 0;
    double opacity = 0;
    int shape = 0;        // 0 ellipse (cream to apricot), 1 red rectangle, 3 cream rectangle
};
// Confetti piece n; none while it waits to fall or once it has left the stage.
std::optional<CelebrationConfetti> celebrationConfetti(CelebrationKind kind, double t, double unit, double width,
                                                       double height, int n);

} // namespace parlorix
