/*
 * Rations seat changes and tracks idle times per key in one map. takeSeatChange and noteIdle
 * create or touch entries and then trim the map to its capacity, while idleSince and clearIdle
 * only look entries up. Callers pass in the time, so no clock is read here.
 */
#include "net/peer_ledger.hpp"

#include <algorithm>

namespace parlorix {

PeerLedger::Entry& PeerLedger::entry(const std::string& key, TimePoint now)
{
    Entry& e = entries_[key];
    e.used = now;
    return e;
}

void PeerLedger::trim()
{
    while (entries_.size() > kCapacity) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                             [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        entries_.erase(oldest);
    }
}

bool PeerLedger::takeSeatChange(const std::vector<std::pair<std::string, Budget>>& keys, TimePoint now)
{
    // Pointers into a std::map survive further insertions, so all keys can be checked before one
    // is charged. trim has to wait until the charging is done, since it may erase an entry.
    std::vector<Entry*> charged;
    for (const auto& [key, budget] : keys) {
        Entry& e = entry(key, now);
        // A new entry gets the full burst. With 0.5 tokens left and 2 per second, 0.25 seconds
        // bring it to 1, enough for one change.
        const double refill = e.tokens < 0 ? budget.burst : toSeconds(now - e.tokensAt) * budget.perSecond;
        e.tokens = std::min(budget.burst, std::max(0.0, e.tokens) + refill);
        e.tokensAt = now;
        charged.push_back(&e);
    }
    const bool allowed = std::all_of(charged.begin(), charged.end(), [](const Entry* e) { return e->tokens >= 1; });
    if (allowed) {
        for (Entry* e : charged) {
            e->tokens -= 1;
        }
    }
    trim();
    return allowed;
}

std::optional<TimePoint> PeerLedger::idleSince(const std::vector<std::string>& keys, TimePoint now) const
{
    std::optional<TimePoint> earliest;
    for (const auto& key : keys) {
        const auto it = entries_.find(key);
        // Reading leaves `used` as it was, so asking does not prolong the memory.
        if (it == entries_.end() || !it->second.idleSince || now - it->second.used > kIdleMemory) {
            continue;
        }
        if (!earliest || *it->second.idleSince < *earliest) {
            earliest = it->second.idleSince;
        }
    }
    return earliest;
}

void PeerLedger::noteIdle(const std::vector<std::string>& keys, TimePoint since, TimePoint now)
{
    for (const auto& key : keys) {
        Entry& e = entry(key, now);
        if (!e.idleSince || since < *e.idleSince) {
            e.idleSince = since;
        }
    }
    trim();
}

void PeerLedger::clearIdle(const std::vector<std::string>& keys)
{
    for (const auto& key : keys) {
        if (const auto it = entries_.find(key); it != entries_.end()) {
            it->second.idleSince.reset();
        }
    }
}

} // namespace parlorix
