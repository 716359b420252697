#pragma once

#include "core/scheduler.hpp"
#include "net/peer_link.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace parlorix {

// A host and its guests inside one process: every message still goes through the wire
// encoding and decoding, and arrives on the main thread after the sending call has returned.
// Main thread only.
class LoopbackHub : public std::enable_shared_from_this<LoopbackHub> {
public:
    class Link final : public HostLink {
    public:
        Link(std::string id, std::weak_ptr<LoopbackHub> hub, Scheduler& scheduler);

        const std::string& id() const { return id_; }
        bool alive() const { return alive_; }

        void send(const NetMessage& message, const std::string& to) override;
        void close() override;
        // A loopback table is never advertised.
        void setOpen(bool, const DiscoveryInfo&) override {}
        void refresh() override {}

    private:
        std::string id_;
        std::weak_ptr<LoopbackHub> hub_;
        Scheduler& scheduler_;
        bool alive_ = true;
    };

    static std::shared_ptr<LoopbackHub> create(Scheduler& scheduler);

    // The host's link, and guest links. Each id names one open link; asking for an id that
    // is already open gives nothing, and so does a second host. Host and guest each hear of
    // the other through onPeerConnected, in a main-thread task after this call, so the owner
    // can set its callbacks first.
    std::shared_ptr<Link> makeHostLink(const std::string& id);
    std::shared_ptr<Link> makeLink(const std::string& id);

    // Every open link, the host's included.
    const std::map<std::string, std::shared_ptr<Link>>& links() const { return links_; }
    std::shared_ptr<Link> hostLink() const { return hostLink_; }

private:
    explicit LoopbackHub(Scheduler& scheduler) : scheduler_(scheduler) {}
    std::shared_ptr<Link> add(const std::string& id);
    void announce(const std::string& hostId, const std::string& guestId);
    void deliver(const std::string& to, const std::string& from, const NetMessage& message);
    void closed(const std::string& id);

    Scheduler& scheduler_;
    std::map<std::string, std::shared_ptr<Link>> links_;
    std::shared_ptr<Link> hostLink_;
};

} // namespace parlorix
