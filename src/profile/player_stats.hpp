#pragma once

#include "core/json_support.hpp"

#include <cstdint>
#include <string>

namespace parlorix {

// The player's lifetime poker figures on this device. The best hand's name is kept in fixed
// English and translated when shown.
struct PlayerStats {
    std::int64_t handsPlayed = 0;
    std::int64_t handsWon = 0;
    std::int64_t chipsWonTotal = 0; // sum of the positive results of won hands
    std::int64_t biggestPot = 0;    // largest pot of a won hand
    std::uint32_t bestHandScore = 0; // 0 = none yet
    std::string bestHandName;        // empty = none yet
    std::int64_t tournamentsPlayed = 0;
    std::int64_t tournamentsWon = 0;
    std::int64_t bestPlace = 0; // best finish by relative rank; 0 = none yet
    std::int64_t bestPlacePlayers = 0;

    friend bool operator==(const PlayerStats&, const PlayerStats&) = default;
};

// All ten members are always written.
Json toJson(const PlayerStats& s);
// Lenient: a missing member reads as 0 or empty; a member of the wrong type fails.
PlayerStats playerStatsFromJson(const Json& j);

} // namespace parlorix
