/*
 * Keeps the lifetime statistics in memory and turns each finished hand or tournament into an
 * updated copy of them. The copy replaces the current value in one step, so changed is published
 * once per event, and the JSON save follows.
 */
#include "profile/stats_store.hpp"

#include "poker/hand_value.hpp"
#include "profile/saturating.hpp"

#include <algorithm>

namespace parlorix {

namespace {

// A finish relative to its field: 0 for first, 1 for last; a field of one counts as last.
double relativeRank(std::int64_t place, std::int64_t players)
{
    // Also keeps the division below from dividing by zero.
    if (players < 2) {
        return 1.0;
    }
    // Second of five gives 1 / 4 = 0.25.
    return static_cast<double>(place - 1) / static_cast<double>(players - 1);
}

} // namespace

StatsStore::StatsStore(Defaults& defaults) : stored_(defaults, "wqb.stats.v1")
{
    stats_ = stored_.load(&playerStatsFromJson).value_or(PlayerStats{});
}

StatsStore& StatsStore::shared()
{
    static StatsStore instance(standardDefaults());
    return instance;
}

void StatsStore::setStats(PlayerStats stats)
{
    stats_ = std::move(stats);
    changed.emit();
}

void StatsStore::recordHand(bool won, std::int64_t net, std::int64_t pot,
                            std::optional<std::uint32_t> handScore)
{
    PlayerStats s = stats_;
    s.handsPlayed = saturatingAdd(s.handsPlayed, 1);
    if (won) {
        s.handsWon = saturatingAdd(s.handsWon, 1);
        s.chipsWonTotal = saturatingAdd(s.chipsWonTotal, std::max<std::int64_t>(net, 0));
    }
    // A lost hand offers 0 here, so only pots the player won can raise the record.
    s.biggestPot = std::max(s.biggestPot, won ? pot : 0);
    if (won && handScore) {
        // Scores are compared in their standardScore form, while the name is taken from the score
        // as passed in.
        const std::uint32_t score = HandValue::standardScore(*handScore);
        if (score > s.bestHandScore) {
            s.bestHandScore = score;
            s.bestHandName = HandValue::englishName(*handScore);
        }
    }
    setStats(std::move(s));
    save();
}

void StatsStore::recordTournament(std::int64_t place, std::int64_t players)
{
    PlayerStats s = stats_;
    s.tournamentsPlayed = saturatingAdd(s.tournamentsPlayed, 1);
    if (place == 1) {
        s.tournamentsWon = saturatingAdd(s.tournamentsWon, 1);
    }
    const double now = relativeRank(place, players);
    const double best = relativeRank(s.bestPlace, s.bestPlacePlayers);
    // A bestPlace of 0 means no finish is recorded yet. Equal ranks go to the larger field: third
    // of five (0.5) replaces second of three (0.5).
    if (s.bestPlace == 0 || now < best || (now == best && players > s.bestPlacePlayers)) {
        s.bestPlace = place;
        s.bestPlacePlayers = players;
    }
    setStats(std::move(s));
    save();
}

void StatsStore::reset()
{
    setStats(PlayerStats{});
    save();
}

void StatsStore::save()
{
    stored_.save(toJson(stats_));
}

} // namespace parlorix
