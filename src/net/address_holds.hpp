#pragma once

#include "core/scheduler.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// One held seat per address. A table holds the seat of a person who left it for his return;
// one computer on the network that sits down under ever new names and vanishes would
// otherwise hold every free seat against newcomers. A household comes back to one seat, so the
// seat an address left last is the one held for it and the one it held before is given up.
// The address is what the link itself sees (a network address, an account the server
// checked), never a name the peer says; where the link cannot tell (no address), seats are
// held as before. Main thread only.
class AddressHolds {
public:
    // When the table's hold of a seat began, or nothing when the seat is not held now.
    using HeldSince = std::function<std::optional<TimePoint>(std::int64_t seat)>;

    // The peer, at the table now, comes from this address; noted while its link still knows
    // it, since a link has forgotten a peer by the time it reports it gone.
    void note(const std::string& peer, const std::string& address);
    // The peer left `seat`, which the table now holds for it. Returns the seats held earlier
    // for the same address and still held by that same hold, for the caller to give up.
    std::vector<std::int64_t> held(const std::string& peer, std::int64_t seat, const HeldSince& heldSince);
    // The peer is gone from the link.
    void forget(const std::string& peer);
    std::size_t peerCount() const { return addresses_.size(); }

private:
    struct Hold {
        std::string address;
        TimePoint since{};
    };
    std::map<std::string, std::string> addresses_; // peer → address
    std::map<std::int64_t, Hold> holds_;           // seat → the address it is held for
};

} // namespace parlorix
