#pragma once

#include "cards/card.hpp"
#include "poker/table_state.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace parlorix {

struct StagePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const StagePoint&, const StagePoint&) = default;
};

// The point a fraction t of the way round a stadium of width × height centred on centre: 0 is
// the bottom centre, growing clockwise on screen (0.25 leftmost, 0.5 top centre, 0.75 rightmost).
// Any t wraps into [0, 1).
StagePoint stadiumPoint(double t, double width, double height, StagePoint centre);

// The position of seat i of n along the rim, as a fraction of its length, with a gap g kept
// free at the top for the dealer.
double seatRimFraction(std::int64_t i, std::int64_t n, double g);

// The table stage's layout for a stage of W × H points and n seats. Every length is a multiple
// of the card unit c.
struct StageMetrics {
    double width = 0, height = 0;
    double c = 48;          // card unit
    bool portrait = false;  // H > W
    double cx = 0, cy = 0;  // centre
    double tw = 120, th = 120;
    double tableTop = 0;
    double deckX = 0, deckY = 0;
    double columnY = 0;
    double dealerWidth = 0;
    std::int64_t seats = 1; // at least 1
    double boardWidth = 0;  // one board card's width
    bool tall = false;      // room for the dealer's hands and the deck pile
    double rimGap = 0.12;

    // viewerScale: the viewer's seat drawn larger (the larger-cards setting), which a short
    // stage makes room for.
    static StageMetrics of(double width, double height, std::int64_t seatCount, double viewerScale = 1.0);

    // The centre of the seat at display index d (0 is the local player, lifted off the bottom).
    StagePoint seatPoint(std::int64_t d) const;
    // Bets, winnings and the all-in stamp: between the seat and the table centre.
    StagePoint towardCentre(std::int64_t d) const;
    // What the viewer's seat shows above its avatar, and the pile of chips to place clear of
    // it: the fanned cards (width 0 when none show) with the hand name over them.
    struct ViewerBlock {
        double width = 0;      // the wider of the card row and the hand name
        double top = 0;        // the top of the hand name (or of the row without one)
        double rowCentre = 0;  // the vertical centre of the card row
        double bottom = 0;     // the bottom of the card row
        double pileWidth = 0;  // the chips with their amount
        double pileHeight = 0;
    };
    // The viewer's bet and winnings, clear of the block: above it, toward the centre, when
    // the board and the pot leave room there; else beside the card row. Without cards, where
    // every seat's are.
    StagePoint viewerChips(const ViewerBlock& block) const;
    // Another seat's bet or winnings: towardCentre, or further toward the centre when a pile
    // there would lie on the viewer's block (a crowded table puts the neighbours' bets next
    // to the viewer's cards).
    StagePoint chipsClearOf(std::int64_t d, const ViewerBlock& block) const;
    // Where tipped chips fly: just inside the rim below the dealer.
    StagePoint tipTarget() const { return {cx, tableTop + 0.1 * c}; }
    // The dealer portrait's centre, and the centre of a speech bubble of k characters.
    StagePoint dealerPoint() const { return {cx, tableTop - 0.625 * c}; }
    StagePoint speechPoint(std::size_t characters) const;
    // The offset a board card in slot i flies in from (the deck, or one unit above the column).
    StagePoint boardDealOffset(std::int64_t slot) const;
    // The unit vector from the deck toward seat display index d (the dealer's hand kick).
    StagePoint kickToward(std::optional<std::int64_t> d) const;
};

// The display index of a seat number read from a picture or an effect: the local player sits at
// 0 and the rest follow round the table; a watcher sees seat numbers as they are. A number
// outside the table places nothing.
std::optional<std::int64_t> displayIndex(const TableState& state, std::int64_t seat);

// A face-down card of the deal in flight toward its seat.
struct FlightPlacement {
    double width = 0;
    StagePoint origin, target;
    double angle = 0; // degrees
};
FlightPlacement dealFlightPlacement(const StageMetrics& m, const TableState& state, std::int64_t seat,
                                    std::int64_t round);

// An emote bubble beside its seat: its centre, and whether the seat is on its left.
struct BubblePlacement {
    StagePoint centre;
    bool seatOnLeft = true;
};
BubblePlacement bubblePlacement(const StageMetrics& m, std::int64_t displayIndex, bool phrase);

// The board cards that make the winners' best hands at the end of a hand, for highlighting.
std::vector<Card> highlightedCards(const TableState& state);

} // namespace parlorix
