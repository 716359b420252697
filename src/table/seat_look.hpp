#pragma once

#include "cards/card.hpp"
#include "poker/table_state.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// Everything one seat of the table shows, derived from the viewer's picture, the seat's position
// and the size unit. The seat view draws from these values alone.
struct SeatLook {
    enum class StackLine { count, allIn, out, place };
    enum class Badge { none, winner, fold, allIn, check, other };
    enum class Ring { none, countdown, pulse, winner };

    bool isMe = false;
    bool isActing = false;
    bool showsCards = false;
    bool allInShown = false;
    std::vector<Card> bestFive; // the shown hand's best five at the end of a hand
    double cardWidth = 0;
    double avatarSize = 0;
    double cardOverlap = 0;
    double opacity = 1;

    StackLine stackLine = StackLine::count;
    std::string stackText; // "Out", "ALL IN" or the place ("1st"); empty for the counted stack
    Badge badge = Badge::none;
    std::string badgeText;
    bool dealerButton = false;
    Ring ring = Ring::none;
    double ringTotal = 0; // seconds of the whole turn, for the countdown

    // The viewer's own cards with the hand name above them.
    bool showsHandName = false;
    // Hole cards drawn: the known ones, or n backs (2 when unknown); none for an empty seat.
    int cardCount = 0;

    static SeatLook of(const TableState& state, std::size_t index, double unit, double turnLimit);
    // The countdown's fraction of the circle left, seconds after the picture arrived.
    static double ringFraction(const TableState& state, double total, double secondsSinceReceived);
};

} // namespace parlorix
