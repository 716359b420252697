#pragma once

#include "core/defaults.hpp"
#include "core/signal.hpp"
#include "profile/player_stats.hpp"
#include "profile/stored_json.hpp"

#include <cstdint>
#include <optional>

namespace parlorix {

// The lifetime poker statistics, kept as one JSON value under "wqb.stats.v1". The table
// session reports every finished hand and sit-and-go of the local player. Main thread only.
class StatsStore {
public:
    explicit StatsStore(Defaults& defaults);
    StatsStore(const StatsStore&) = delete;
    StatsStore& operator=(const StatsStore&) = delete;

    static StatsStore& shared();

    const PlayerStats& stats() const { return stats_; }
    // Publishes the new value; does not save.
    void setStats(PlayerStats stats);

    // One finished hand: net is the player's chip result, pot the whole pot, handScore the
    // score of the player's hand when the result carries one. Saves.
    void recordHand(bool won, std::int64_t net, std::int64_t pot, std::optional<std::uint32_t> handScore);
    // One finished sit-and-go (place 1 won it). Saves.
    void recordTournament(std::int64_t place, std::int64_t players);
    // Back to zero, and saves.
    void reset();
    void save();

    const std::string& key() const { return stored_.key(); }

    Signal<> changed;

private:
    StoredJson stored_;
    PlayerStats stats_;
};

} // namespace parlorix
