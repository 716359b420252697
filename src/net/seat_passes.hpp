#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace parlorix {

// The host's side of giving a held seat back to the right person. Every peer that greets the
// table is handed a secret with its answer; when a seated peer goes, its seat is held for the
// device it came from and that secret. A name is no proof: anybody may greet under a dropped
// friend's name, and a device's peer name can be read by every computer on the network, so
// only a greeting from the same device that shows the secret gets the seat back. Main thread
// only.
class SeatPasses {
public:
    // The secret of this peer, made the first time it is asked for; `device` is where the
    // peer's link says it comes from (empty when the link cannot tell).
    const std::string& issue(const std::string& peer, const std::string& device);
    // The peer left `seat`: the seat is held for its pass. A peer that was never issued one
    // holds nothing.
    void hold(const std::string& peer, std::int64_t seat);
    // The peer is gone; what it held stays held.
    void forget(const std::string& peer);
    // The seat is no longer held (taken back, given up or given to somebody else).
    void release(std::int64_t seat);
    // The host removed the peer: the secret it was handed opens nothing any more.
    void revoke(const std::string& peer);
    // The held seat whose pass this greeting shows, from the device that held it.
    std::optional<std::int64_t> heldSeatFor(const std::string& key, const std::string& device) const;
    // Seats held with a pass; a seat held without one (a game resumed from a save, whose
    // players were handed none) goes back by name as before.
    bool holdsPass(std::int64_t seat) const { return held_.contains(seat); }
    std::size_t peerCount() const { return peers_.size(); }

    // Secrets of this length are drawn from the system's random source.
    static constexpr std::size_t kKeyHexDigits = 32;
    static std::string makeKey();

private:
    struct Pass {
        std::string device;
        std::string key;
    };
    std::map<std::string, Pass> peers_;
    std::map<std::int64_t, Pass> held_;
};

} // namespace parlorix
