#include "game2048/game2048_input.hpp"

#include <cmath>

namespace parlorix {

namespace {

using Direction = Game2048::Direction;

// XKB key codes of the keys at the places of Up, Down, Left, Right, W, A, S and D on a
// standard keyboard (evdev codes 103, 108, 105, 106, 17, 30, 31, 32, plus 8).
constexpr std::uint32_t kUp = 111, kDown = 116, kLeft = 113, kRight = 114;
constexpr std::uint32_t kW = 25, kA = 38, kS = 39, kD = 40;

std::optional<Direction> byScanCode(std::uint32_t code)
{
    switch (code) {
    case kUp: case kW: return Direction::up;
    case kDown: case kS: return Direction::down;
    case kLeft: case kA: return Direction::left;
    case kRight: case kD: return Direction::right;
    default: return std::nullopt;
    }
}

std::optional<Direction> byLogical(KeyPress::Logical key)
{
    switch (key) {
    case KeyPress::Logical::up: case KeyPress::Logical::w: return Direction::up;
    case KeyPress::Logical::down: case KeyPress::Logical::s: return Direction::down;
    case KeyPress::Logical::left: case KeyPress::Logical::a: return Direction::left;
    case KeyPress::Logical::right: case KeyPress::Logical::d: return Direction::right;
    case KeyPress::Logical::other: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<Direction> directionForKey(const KeyPress& key)
{
    if (key.command || key.option || key.control) {
        return std::nullopt;
    }
    if (key.scanCode != 0) {
        // The key's place decides: on a French keyboard the key labelled Z sits where W is.
        if (auto d = byScanCode(key.scanCode)) {
            return d;
        }
        // The arrows are arrows wherever a keyboard puts them.
        switch (key.logical) {
        case KeyPress::Logical::up: case KeyPress::Logical::down:
        case KeyPress::Logical::left: case KeyPress::Logical::right:
            return byLogical(key.logical);
        default:
            return std::nullopt;
        }
    }
    return byLogical(key.logical);
}

void SwipeInput::reset()
{
    accX_ = 0;
    accY_ = 0;
    fired_ = false;
}

SwipeInput::Result SwipeInput::feed(const ScrollInput& e)
{
    if (!e.precise) {
        return {};
    }
    if (e.momentum) {
        // The glide after the fingers lift never moves the board.
        return {true, std::nullopt};
    }
    using Phase = ScrollInput::Phase;
    Phase phase = e.phase;
    if (phase == Phase::none) {
        // No phases from this device: a pause starts a new swipe.
        if (!lastPhaseless_ || e.time - *lastPhaseless_ > kPhaselessGap) {
            phase = Phase::began;
        }
        lastPhaseless_ = e.time;
    }
    Result out{true, std::nullopt};
    bool accumulate = true;
    if (phase == Phase::began || phase == Phase::mayBegin) {
        reset();
    } else if (fired_) {
        accumulate = false;
    }
    if (accumulate && (!lastFire_ || e.time - *lastFire_ > kMinInterval)) {
        const double sign = e.inverted ? 1 : -1;
        accX_ += e.dx * sign;
        accY_ += e.dy * sign;
        if (std::abs(accX_) > kThreshold || std::abs(accY_) > kThreshold) {
            fired_ = true;
            lastFire_ = e.time;
            if (std::abs(accX_) > std::abs(accY_)) {
                out.direction = accX_ < 0 ? Direction::left : Direction::right;
            } else {
                out.direction = accY_ < 0 ? Direction::up : Direction::down;
            }
        }
    }
    if (phase == Phase::ended || phase == Phase::cancelled) {
        reset();
    }
    return out;
}

std::optional<Direction> directionForDrag(double dx, double dy)
{
    if (std::hypot(dx, dy) < kBoardDragMinimum) {
        return std::nullopt;
    }
    if (std::abs(dx) > std::abs(dy)) {
        return dx > 0 ? Direction::right : Direction::left;
    }
    return dy > 0 ? Direction::down : Direction::up;
}

} // namespace parlorix
