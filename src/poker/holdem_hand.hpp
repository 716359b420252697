#pragma once

#include "cards/card.hpp"
#include "poker/game_mode.hpp"
#include "poker/poker_action.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace parlorix {

// One seat of the table as the hand sees it.
struct Seat {
    std::int64_t id = 0; // the seat's index at the table
    std::string name;
    bool isHuman = false;
    std::int64_t stack = 0;
    std::vector<Card> hole;
    std::int64_t bet = 0;       // on the current street
    std::int64_t committed = 0; // during the whole hand
    bool folded = false;
    bool allIn = false;
    bool hasActed = false; // since the betting on this street was last reopened
    bool canRaise = true;
    bool inHand = false; // dealt into this hand

    friend bool operator==(const Seat&, const Seat&) = default;
};

// One hand of no-limit Texas Hold'em as a plain value: blinds, deal, turns, legal actions,
// streets, all-in run-outs, side pots and the showdown. It has no clock, no randomness of its
// own (the deck arrives shuffled) and no output beyond its fields and its event list.
struct HoldemHand {
    std::vector<Seat> seats;
    std::int64_t button = 0;
    std::int64_t smallBlind = 0;
    std::int64_t bigBlind = 0;
    PokerVariant variant = PokerVariant::holdem;
    std::int64_t ante = 0;
    std::vector<Card> board;
    Street street = Street::preflop;
    std::optional<std::int64_t> toAct;
    std::int64_t currentBet = 0;
    std::int64_t minRaise = 0; // size of the last full raise on this street
    Deck deck;                 // undealt cards; dealing takes the last one
    std::vector<HandEvent> events;
    std::optional<HandResult> result;
    std::int64_t smallBlindSeat = 0;
    std::int64_t bigBlindSeat = 0;

    HoldemHand() = default;
    // A new hand: each seat keeps its id, name, stack and isHuman and starts fresh; a seat with
    // chips is dealt in.
    HoldemHand(std::vector<Seat> seats, std::int64_t button, std::int64_t smallBlind,
               std::int64_t bigBlind, Deck deck);

    // Posts the blinds, deals and sets the first seat to act. Needs two seats with chips;
    // with fewer it does nothing.
    void start();
    std::optional<ActionOptions> options() const;
    bool isLegal(const PokerAction& action) const;
    // Applies the action for the seat to act, corrected into a legal one when it is not.
    // Ignored when nobody is to act.
    void act(const PokerAction& action);
    // Everything committed so far this hand.
    std::int64_t pot() const;

    struct Pot {
        std::int64_t amount = 0;
        std::vector<std::int64_t> eligible;
        friend bool operator==(const Pot&, const Pot&) = default;
    };
    // The main pot and the side pots in rising order of commitment. `out` marks seats that
    // were not dealt in or folded: they pay into pots but cannot win them.
    static std::vector<Pot> buildPots(std::vector<std::int64_t> committed, const std::vector<bool>& out);

    friend bool operator==(const HoldemHand&, const HoldemHand&) = default;

private:
    std::size_t count() const { return seats.size(); }
    std::size_t after(std::int64_t seat, std::size_t steps) const;
    bool active(std::size_t i) const; // in the hand, not folded, not all-in
    std::size_t activeCount() const;
    // The first seat after `from` (each seat tried once, `from` itself last) that passes.
    template <typename Pred>
    std::optional<std::size_t> firstAfter(std::int64_t from, Pred pred) const;
    std::optional<Card> draw();
    void postBlind(std::size_t seat, std::int64_t blind);
    void commit(std::size_t seat, std::int64_t amount);
    PokerAction corrected(const PokerAction& action) const;
    // True when no seat has a decision left on this street: fewer than two seats can still
    // bet, and the one that can (if any) has matched every live opponent.
    bool nothingToDecide() const;
    // Whether some seat other than `seat` could still call a raise (in, not folded, not all-in).
    bool opponentCanCall(std::size_t seat) const;
    void checkRunout();
    void afterAction(std::size_t seat);
    bool roundComplete() const;
    void nextStreet();
    void finish(bool showdown);
};

} // namespace parlorix
