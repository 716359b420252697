#pragma once

#include "cards/card.hpp"
#include "core/json_support.hpp"
#include "core/seeded_generator.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// A seat's answer on a street.
enum class SFChoice { stay, fold, bold };
std::string_view rawValue(SFChoice choice);
std::optional<SFChoice> sfChoiceFromRaw(std::string_view raw);

// The stage of a hand, in order; the raw number travels in JSON.
enum class SFStreet { preflop = 0, flop = 1, turn = 2, river = 3, showdown = 4 };
// Board cards while on the street: 0, 3, 4, 5, 5.
std::size_t boardSize(SFStreet street);
std::optional<SFStreet> sfStreetFromRaw(std::int64_t raw);

// One seat in a hand.
struct SFSeat {
    std::string name;
    std::vector<Card> hole;  // empty for a seat that is out
    bool folded = false;     // also true for a seat that is out
    bool out = false;        // had no stars at the deal: no cards, never acts
    std::int64_t budget = 0; // stars at the deal: the most it can pay
    std::int64_t paid = 0;
    std::int64_t streetPaid = 0;
    std::int64_t bolds = 0;
    std::optional<SFStreet> answered;

    std::int64_t left() const { return budget - paid; }

    friend bool operator==(const SFSeat&, const SFSeat&) = default;
};

// A settled hand.
struct SFResult {
    std::vector<std::int64_t> winners; // ascending
    std::vector<std::int64_t> deltas;  // one per seat: won minus paid
    std::map<std::int64_t, std::string> shownNames; // at a showdown: English names of the live hands
    bool walkover = false;
    std::int64_t pot = 0;

    // Re-indexed so that seat `offset` comes first at a table of `count` seats.
    SFResult rotated(std::int64_t offset, std::int64_t count) const;

    friend bool operator==(const SFResult&, const SFResult&) = default;
};

Json toJson(const SFSeat& seat);
SFSeat sfSeatFromJson(const Json& j);
Json toJson(const SFResult& result);
SFResult sfResultFromJson(const Json& j);

// One hand of Stay or Fold: no blinds, no bet sizes. Every seat still in answers Stay (pay up
// to the street's level, 1 star, 2 after a Bold), Fold, or Bold (raise the level to 2; once per
// street in all, twice per hand per seat). Settled into layered pots by amount paid.
struct StayFoldHand {
    std::vector<SFSeat> seats;
    std::vector<Card> board;
    SFStreet street = SFStreet::preflop;
    std::optional<SFResult> result;
    std::int64_t streetLevel = 1;
    std::int64_t button = 0;
    Deck deck;
    std::optional<std::int64_t> turn;

    // A new hand: the deck shuffled with the generator, two cards to every seat with stars, the
    // first turn after the button.
    static StayFoldHand deal(const std::vector<std::string>& names, std::int64_t button,
                             const std::vector<std::int64_t>& stars, SeededGenerator& generator);

    std::vector<std::int64_t> liveSeats() const;
    std::int64_t stayCost(std::int64_t seat) const;
    std::int64_t boldCost(std::int64_t seat) const;
    bool canBold(std::int64_t seat) const;
    bool needsToAct(std::int64_t seat) const;
    std::optional<std::int64_t> nextSeat(std::int64_t after) const;
    void pay(std::int64_t seat, std::int64_t amount);
    // False, changing nothing, when it is not this seat's turn or the hand is over. A Bold that
    // is not allowed is played as Stay.
    bool apply(std::int64_t seat, SFChoice choice);
    // Moves a complete street on, or settles after the river.
    void nextStreet();
    void settle();
    std::int64_t pot() const;

    SFSeat& at(std::int64_t seat) { return seats[static_cast<std::size_t>(seat)]; }
    const SFSeat& at(std::int64_t seat) const { return seats[static_cast<std::size_t>(seat)]; }
};

// A whole game: every list has one entry per seat.
struct StayFoldGame {
    static constexpr std::int64_t kStartStars = 15;
    static constexpr std::int64_t kHands = 6;
    static constexpr std::int64_t kPeeks = 2;

    std::vector<std::string> names;
    std::vector<std::int64_t> stars;
    std::int64_t handNumber = 0;
    std::int64_t button = 0;
    std::int64_t peeksLeft = kPeeks;
    std::vector<std::int64_t> wins;
    std::vector<std::optional<std::int64_t>> outAfter;

    explicit StayFoldGame(std::vector<std::string> names = {});

    void recordHand(const std::vector<std::int64_t>& winners, const std::vector<std::int64_t>& deltas);
    std::int64_t playersWithStars() const;
    std::vector<std::int64_t> leaders() const;
    bool ranksBefore(std::int64_t a, std::int64_t b) const;
};

} // namespace parlorix
