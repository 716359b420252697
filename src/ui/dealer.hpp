#pragma once

#include "play/dealer_mood.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// The characters who run the tables. Which one shows is the player's choice ("wqb.dealerWho":
// an id, or "today"), by default the dealer of the day, who changes with every day.
struct Dealer {
    std::string id;
    std::string name;

    friend bool operator==(const Dealer&, const Dealer&) = default;

    static const std::vector<Dealer>& builtIn();

    // Tells whether the portrait asset of one face of a dealer exists.
    using AssetCheck = std::function<bool(const std::string& assetName)>;

    // "Dealer_<id>_<face>".
    static std::string portraitName(std::string_view id, std::string_view face);
    // All four faces ("calm", "pleased", "surprised", "blink") present.
    static bool hasPortraits(std::string_view id, const AssetCheck& exists);
    // The built-in dealers with portraits, in built-in order; computed anew at every call.
    static std::vector<Dealer> roster(const AssetCheck& exists);
    // Day n's dealer among the roster (among all built-in dealers when the roster is empty);
    // negative days count back without leaving the list.
    static Dealer ofTheDay(std::int64_t day, const AssetCheck& exists);
    // The dealer with this id in the list in use, else the dealer of the given day.
    static Dealer byID(std::string_view id, std::int64_t today, const AssetCheck& exists);
};

// The face shown at time t (seconds since 2001): a calm dealer blinks for 0.11 s every 4.3 s.
std::string dealerFace(DealerMood mood, double t);
// The portrait's bob at time t, as a fraction of the view's width (down when positive).
double dealerBob(double t);

} // namespace parlorix
