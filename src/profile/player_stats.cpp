/*
 * Converts PlayerStats to and from its JSON object. The member names are the storage format and
 * must match in both functions: a name changed on one side would read back as the default without
 * any error.
 */
#include "profile/player_stats.hpp"

#include "profile/lenient_json.hpp"

namespace parlorix {

Json toJson(const PlayerStats& s)
{
    return Json{{"handsPlayed", s.handsPlayed},
                {"handsWon", s.handsWon},
                {"chipsWonTotal", s.chipsWonTotal},
                {"biggestPot", s.biggestPot},
                {"bestHandScore", s.bestHandScore},
                {"bestHandName", s.bestHandName},
                {"tournamentsPlayed", s.tournamentsPlayed},
                {"tournamentsWon", s.tournamentsWon},
                {"bestPlace", s.bestPlace},
                {"bestPlacePlayers", s.bestPlacePlayers}};
}

PlayerStats playerStatsFromJson(const Json& j)
{
    // Missing members pass silently below, so the type of the whole value is checked first.
    json::requireObject(j);
    // The defaults of this fresh value are the fallback for absent or null members:
    // {"handsPlayed": 12} gives 12 hands, zeros elsewhere and an empty hand name. A newly added
    // field therefore still loads from older stored values.
    PlayerStats s;
    readIfPresent(j, "handsPlayed", s.handsPlayed);
    readIfPresent(j, "handsWon", s.handsWon);
    readIfPresent(j, "chipsWonTotal", s.chipsWonTotal);
    readIfPresent(j, "biggestPot", s.biggestPot);
    readIfPresent(j, "bestHandScore", s.bestHandScore);
    readIfPresent(j, "bestHandName", s.bestHandName);
    readIfPresent(j, "tournamentsPlayed", s.tournamentsPlayed);
    readIfPresent(j, "tournamentsWon", s.tournamentsWon);
    readIfPresent(j, "bestPlace", s.bestPlace);
    readIfPresent(j, "bestPlacePlayers", s.bestPlacePlayers);
    return s;
}

} // namespace parlorix
