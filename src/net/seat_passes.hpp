#pragma once

#include "net/net_message.hpp"
#include "net/peer_link.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace parlorix {

// The host's side of giving a held seat back to the right person. Every peer that greets the
// table is handed a secret with its answer; when a seated peer goes, its seat is held for the
// device it came from and that secret. A name is no proof: anybody may greet under a dropped
// friend's name, and a device's peer name can be read by every computer on the network, so
// only a greeting from the same device that proves it holds the secret gets the seat back.
// This build's guests prove it by answering the challenge the host poses on their connection
// (seat_proof.hpp), so the secret never travels again; an older guest shows the secret itself,
// which counts only from the address the seat was held for, since such a guest may have shown
// it to whoever answered under the host's name. Main thread only.
class SeatPasses {
public:
    // What the host's link tells of a peer's connection (each part empty when it cannot).
    struct Seen {
        std::string device;  // the peer name the connection introduced itself with
        std::string address; // where it comes from
        std::string hostEnd; // the host's end of it, as the guest reached it
    };
    static Seen seen(const HostLink& link, const std::string& peer);

    // The secret of this peer, made the first time it is asked for.
    const std::string& issue(const std::string& peer, const Seen& seen);
    // The peer left `seat`: the seat is held for its pass. A peer that was never issued one
    // holds nothing.
    void hold(const std::string& peer, std::int64_t seat);
    // The peer is gone; what it held stays held.
    void forget(const std::string& peer);
    // The seat is no longer held (taken back, given up or given to somebody else).
    void release(std::int64_t seat);
    // The host removed the peer: the secret it was handed opens nothing any more.
    void revoke(const std::string& peer);
    // The greeting says it holds a secret of this table and waits for a challenge to answer,
    // while a seat is held with a pass.
    bool wantsChallenge(const NetMessage::Hello& hello) const;
    // The challenge of this peer's connection, made the first time it is asked for.
    const std::string& challengeFor(const std::string& peer);
    // The held seat this greeting proves is its own, from the device that held it.
    std::optional<std::int64_t> heldSeatFor(const std::string& peer, const NetMessage::Hello& hello,
                                            const Seen& seen) const;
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
        std::string address;
        std::string key;
    };
    bool proves(const std::string& peer, const NetMessage::Hello& hello, const Seen& seen, const Pass& pass) const;

    std::map<std::string, Pass> peers_;
    std::map<std::int64_t, Pass> held_;
    std::map<std::string, std::string> challenges_; // by peer: one for each connection
};

} // namespace parlorix
