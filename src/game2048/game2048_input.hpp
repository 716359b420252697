#pragma once

#include "game2048/game2048.hpp"

#include <cstdint>
#include <optional>

namespace parlorix {

// The 2048 screen's input rules, free of any toolkit: keys by their physical position, two-finger
// swipes on a touchpad, and drags on the board, each turned into at most one direction.

// A key press as the window system reports it. scanCode is the XKB key code (evdev code + 8,
// the same under X11 and Wayland) and names the key's place on the keyboard, whatever the
// layout; 0 when the system gives none (synthesized events), and then the logical key decides.
struct KeyPress {
    enum class Logical : std::uint8_t { other, up, down, left, right, w, a, s, d };
    std::uint32_t scanCode = 0;
    Logical logical = Logical::other;
    bool command = false; // the Super / Meta key
    bool option = false;  // Alt
    bool control = false;
};

// The arrows and W A S D by position; a press with Super, Alt or Control held is not a move
// (Shift and Caps Lock do not block). None: the key is not the game's and goes on.
std::optional<Game2048::Direction> directionForKey(const KeyPress& key);

// One scroll event of a pointing device. Deltas are in points, positive when the content
// moves right / down (the window system's convention for a wheel turned towards the content's
// start). precise: the device scrolls by points (a touchpad), not by wheel notches.
struct ScrollInput {
    enum class Phase : std::uint8_t { none, mayBegin, began, changed, ended, cancelled };
    double dx = 0;
    double dy = 0;
    bool precise = true;
    bool momentum = false;
    Phase phase = Phase::none;
    // The system reports its deltas as inverted from the fingers (natural scrolling).
    bool inverted = false;
    // Seconds on any steady clock.
    double time = 0;
};

// Turns touchpad swipes into moves: one swipe gives at most one move, two moves are at least
// 0.28 s apart, and the direction follows the fingers on either scrolling setting. Devices
// that send no phases get one from the clock: a pause of more than 0.2 s starts a new swipe.
class SwipeInput {
public:
    static constexpr double kThreshold = 38;
    static constexpr double kMinInterval = 0.28;
    static constexpr double kPhaselessGap = 0.2;

    struct Result {
        // Taken by the game (a mouse wheel is not, and scrolls on).
        bool consumed = false;
        std::optional<Game2048::Direction> direction;
    };

    Result feed(const ScrollInput& e);

    double accX() const { return accX_; }
    double accY() const { return accY_; }
    bool fired() const { return fired_; }

private:
    void reset();

    double accX_ = 0;
    double accY_ = 0;
    bool fired_ = false;
    std::optional<double> lastFire_;
    std::optional<double> lastPhaseless_;
};

// A drag on the board: none below 18 points; otherwise along its longer axis (a tie is
// vertical), towards where it went.
inline constexpr double kBoardDragMinimum = 18;
std::optional<Game2048::Direction> directionForDrag(double dx, double dy);

} // namespace parlorix
