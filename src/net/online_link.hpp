#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "net/online_service.hpp"
#include "net/peer_link.hpp"

#include <map>
#include <memory>
#include <string>

namespace parlorix {

// The table link between the players of one online match, over the online service's chat
// stanzas. Peers are named by their bare chat address; each is reached at the full address
// the match found them at. Every message is the same wire JSON as on every other link, packed
// into parts (online_wire.hpp) and rebuilt in order on the other side.
//
// A peer is reported gone when the server says its address went offline, when it says bye,
// when the host sent it its goodbye (it then hears bye from us), or when nothing came from it
// for kSilentAfter (a frozen or cut-off peer the server still thinks is there): every peer is
// sent a beat every kBeatEvery. Losing our own connection reports the problem first, then
// every peer gone. A gone peer stays gone for the life of the link.
//
// Callbacks run as steps posted to the main thread in arrival order, never inside the
// service's own call.
class OnlineLink final : public HostLink, public std::enable_shared_from_this<OnlineLink> {
public:
    static constexpr Duration kBeatEvery = std::chrono::seconds(4);
    static constexpr Duration kSilentAfter = std::chrono::seconds(15);
    struct Timing {
        Duration beatEvery;
        Duration silentAfter;
    };

    // players: bare address → full address.
    static std::shared_ptr<OnlineLink> create(OnlineService& service, Scheduler& scheduler, std::string match,
                                              std::map<std::string, std::string> players,
                                              Timing timing = Timing{kBeatEvery, kSilentAfter});
    ~OnlineLink() override;

    // The host link's problem callback: why our own connection to the service was lost, as the
    // service says it ("The online service connection failed." when it says nothing).
    std::function<void(const std::string&)> onProblem;

    void send(const NetMessage& message, const std::string& to) override;
    // Says bye to every peer and stops. What was sent before goes out first.
    void close() override;
    // An online match has no discovery information.
    void setOpen(bool, const DiscoveryInfo&) override {}
    void refresh() override {}
    // A peer is its account, which the server checked.
    std::string addressOf(const std::string& peer) const override
    {
        return peers_.contains(peer) ? peer : std::string();
    }

    const std::string& match() const { return match_; }
    bool closed() const { return closed_; }
    // Bytes of message text handed to the service so far (part texts), for the benchmarks.
    std::uint64_t sentChars() const { return sentChars_; }

private:
    struct Peer {
        std::string address;
        std::uint64_t nextSeq = 1;
        OnlineReassembler incoming;
        TimePoint lastHeard{};
        bool gone = false;
    };

    OnlineLink(OnlineService& service, Scheduler& scheduler, std::string match, Timing timing);
    void start(std::map<std::string, std::string> players);
    void received(const std::string& from, const OnlineEnvelope& envelope);
    void unavailable(const std::string& from);
    void lostConnection();
    void sendData(Peer& peer, const NetMessage& message);
    void sayBye(const Peer& peer);
    void markGone(const std::string& id);
    void beat();
    // Runs fn on the main thread after the current call, if this link still exists.
    void later(std::function<void(OnlineLink&)> fn);

    OnlineService& service_;
    Scheduler& scheduler_;
    std::string match_;
    Timing timing_;
    std::map<std::string, Peer> peers_;
    bool closed_ = false;
    std::uint64_t sentChars_ = 0;
    ScopedConnection envelopeConnection_;
    ScopedConnection unavailableConnection_;
    ScopedConnection lostConnection_;
    Task beatTask_;
};

} // namespace parlorix
