#pragma once

#include "core/signal.hpp"
#include "core/tr_noop.hpp"
#include "net/found_table.hpp"
#include "net/peer_link.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// Looks for tables advertised nearby and joins one. This base keeps what the screens show,
// the list of found tables, whether a search runs and why it could not start, and turns the
// transport's found, updated and lost peers into that list; a transport (DNS-SD on the
// platform, an in-process fake in tests) does the searching and makes the links.
// Main thread only: a transport posts its events to the main thread before calling in here.
class NearbyBrowser {
public:
    static constexpr const char* kCouldNotSearch =
        trNoop("Could not search for tables. Check that the system's discovery service (avahi-daemon) "
        "is running.");

    virtual ~NearbyBrowser() = default;

    // Tables ordered by peer name; one assignment per found or lost event.
    const std::vector<FoundTable>& tables() const { return tables_; }
    bool searching() const { return searching_; }
    const std::optional<std::string>& error() const { return error_; }

    // Restarts the search with an empty list (clears the error).
    void start();
    // Stops searching; the last list stays.
    void stop();
    // A link to the table's host, or nothing when the host is no longer found or no search
    // runs. The caller sets the link's callbacks at once.
    std::shared_ptr<PeerLink> join(const FoundTable& table);

    // Announced after every change of tables, searching or error.
    Signal<> changed;

protected:
    // The transport's side. beginSearch reports false when the search could not start.
    virtual bool beginSearch() = 0;
    virtual void endSearch() = 0;
    virtual std::shared_ptr<PeerLink> connect(const std::string& peer) = 0;

    // Events of the running search: a peer advertising (again, maybe with new information),
    // a peer gone, and a search that failed later with a user-facing text.
    void peerFound(const std::string& peer, const HostLink::DiscoveryInfo& info);
    void peerLost(const std::string& peer);
    void searchFailed(std::string text);

private:
    void rebuild();

    std::vector<FoundTable> tables_;
    bool searching_ = false;
    std::optional<std::string> error_;
    std::map<std::string, HostLink::DiscoveryInfo> found_;
};

// What the program makes nearby tables with: a host link that advertises, and browsers. The
// platform installs one at start; without it (no network support built, tests that do not set
// one) nearbyTransport() gives null and the screens offer no nearby play.
class NearbyTransport {
public:
    virtual ~NearbyTransport() = default;
    virtual std::shared_ptr<HostLink> makeHostLink() = 0;
    virtual std::unique_ptr<NearbyBrowser> makeBrowser() = 0;
};

NearbyTransport* nearbyTransport();
void setNearbyTransport(NearbyTransport* transport);

} // namespace parlorix
