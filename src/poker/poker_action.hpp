#pragma once

#include "core/json_support.hpp"
#include "poker/hand_value.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace parlorix {

enum class Street : std::uint8_t { preflop = 0, flop = 1, turn = 2, river = 3, showdown = 4 };

constexpr int rawValue(Street s) { return static_cast<int>(s); }
std::optional<Street> streetFromRaw(std::int64_t raw);
// "Preflop", "Flop", "Turn", "River", "Showdown" in the interface language.
std::string title(Street s);

// What a player does when it is their turn. A raise names the total its bet on this street
// becomes, not the increment.
struct PokerAction {
    enum class Kind : std::uint8_t { fold, check, call, raise };

    Kind kind = Kind::fold;
    std::int64_t to = 0; // raise only

    static PokerAction fold() { return {Kind::fold, 0}; }
    static PokerAction check() { return {Kind::check, 0}; }
    static PokerAction call() { return {Kind::call, 0}; }
    static PokerAction raise(std::int64_t to) { return {Kind::raise, to}; }

    friend bool operator==(const PokerAction& a, const PokerAction& b)
    {
        return a.kind == b.kind && (a.kind != Kind::raise || a.to == b.to);
    }
};

// What the seat to act may do.
struct ActionOptions {
    bool canCheck = false;
    std::int64_t callAmount = 0;
    bool canRaise = false;
    std::int64_t minRaiseTo = 0;
    std::int64_t maxRaiseTo = 0;

    friend bool operator==(const ActionOptions&, const ActionOptions&) = default;
};

// Everything that happens in a hand, in order; the table turns these into log lines and effects.
struct HandEvent {
    // The amounts the two blind seats actually posted.
    struct Blinds {
        std::int64_t small = 0;
        std::int64_t big = 0;
        friend bool operator==(const Blinds&, const Blinds&) = default;
    };
    struct Dealt {
        friend bool operator==(const Dealt&, const Dealt&) = default;
    };
    // An action as applied (after any correction); amount is the chips it put in.
    struct Acted {
        std::int64_t seat = 0;
        PokerAction action;
        std::int64_t amount = 0;
        bool allIn = false;
        friend bool operator==(const Acted&, const Acted&) = default;
    };
    // A new street was dealt (also during an all-in run-out).
    struct StreetDealt {
        Street street = Street::preflop;
        friend bool operator==(const StreetDealt&, const StreetDealt&) = default;
    };
    struct Won {
        std::int64_t seat = 0;
        std::int64_t amount = 0;
        friend bool operator==(const Won&, const Won&) = default;
    };

    std::variant<Blinds, Dealt, Acted, StreetDealt, Won> value;

    static HandEvent blinds(std::int64_t small, std::int64_t big) { return {Blinds{small, big}}; }
    static HandEvent dealt() { return {Dealt{}}; }
    static HandEvent acted(std::int64_t seat, PokerAction action, std::int64_t amount, bool allIn)
    {
        return {Acted{seat, action, amount, allIn}};
    }
    static HandEvent street(Street s) { return {StreetDealt{s}}; }
    static HandEvent won(std::int64_t seat, std::int64_t amount) { return {Won{seat, amount}}; }

    friend bool operator==(const HandEvent&, const HandEvent&) = default;
};

struct PotAward {
    std::int64_t amount = 0;
    std::vector<std::int64_t> eligible; // ascending
    std::vector<std::int64_t> winners;  // ascending
    friend bool operator==(const PotAward&, const PotAward&) = default;
};

struct HandResult {
    std::vector<PotAward> awards; // main pot first
    // Chips won minus chips committed, for every dealt-in seat.
    std::map<std::int64_t, std::int64_t> net;
    // The value of every seat still in at a showdown; empty without one.
    std::map<std::int64_t, HandValue> shown;
    bool wentToShowdown = false;
    friend bool operator==(const HandResult&, const HandResult&) = default;
};

Json toJson(Street s);
Street streetFromJson(const Json& j);
// {"fold":{}}, {"check":{}}, {"call":{}}, {"raise":{"to":N}}.
Json toJson(const PokerAction& a);
// Looks only at the keys that name an action; exactly one must be present.
PokerAction pokerActionFromJson(const Json& j);

} // namespace parlorix
