#pragma once

#include "core/scheduler.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// What a host remembers of the peers that reach it by what it can tell apart over connections
// (the address they come from; never a name a peer says, which anybody may say) rather than by
// connection: a peer may close a connection and open another as often as it likes, and each
// new one starts where the last left off. It keeps each peer's budget of seat changes and the
// time its place fell idle. Bounded: the entries least recently used go first. Main thread
// only.
class PeerLedger {
public:
    struct Budget {
        double burst = 4;     // seat changes at once
        double perSecond = 2; // refill
    };

    static constexpr std::size_t kCapacity = 256;
    // How long a peer's idleness is remembered after its last connection ended.
    static constexpr auto kIdleMemory = std::chrono::seconds(60);

    // Takes one seat change from the budget of every key (each with its own limits); nothing
    // is taken and false comes back when one of them has none left.
    bool takeSeatChange(const std::vector<std::pair<std::string, Budget>>& keys, TimePoint now);
    // The earliest time any of the keys' places fell idle, when remembered and recent.
    std::optional<TimePoint> idleSince(const std::vector<std::string>& keys, TimePoint now) const;
    // The peer's place fell idle at `since` (it holds a place without asking for a seat);
    // an earlier time already noted stays.
    void noteIdle(const std::vector<std::string>& keys, TimePoint since, TimePoint now);
    // The peer asked for a seat or to watch: it is idle no more.
    void clearIdle(const std::vector<std::string>& keys);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        double tokens = -1; // below 0: no budget kept yet
        TimePoint tokensAt{};
        std::optional<TimePoint> idleSince;
        TimePoint used{};
    };
    Entry& entry(const std::string& key, TimePoint now);
    void trim();

    std::map<std::string, Entry> entries_;
};

} // namespace parlorix
