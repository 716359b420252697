/*
 * Keeps the list of found tables in step with the transport's events. Peers go into a map, and
 * rebuild() makes a fresh list from the whole map before announcing it. Starting clears both;
 * stopping leaves both as they were.
 */
#include "net/nearby_browser.hpp"

#include "core/localizer.hpp"

#include <utility>

namespace parlorix {

void NearbyBrowser::start()
{
    // Ends a running search first, so a restart announces changed twice: once from stop(), once
    // below.
    stop();
    error_.reset();
    found_.clear();
    tables_.clear();
    searching_ = beginSearch();
    if (!searching_) {
        error_ = tr(kCouldNotSearch);
    }
    changed();
}

void NearbyBrowser::stop()
{
    if (searching_) {
        endSearch();
        searching_ = false;
        changed();
    }
}

std::shared_ptr<PeerLink> NearbyBrowser::join(const FoundTable& table)
{
    // The table may come from an older list, so its id is checked against the peers found now.
    if (!searching_ || !found_.contains(table.id)) {
        return nullptr;
    }
    return connect(table.id);
}

void NearbyBrowser::peerFound(const std::string& peer, const HostLink::DiscoveryInfo& info)
{
    found_[peer] = info;
    rebuild();
}

void NearbyBrowser::peerLost(const std::string& peer)
{
    if (found_.erase(peer) > 0) {
        rebuild();
    }
}

void NearbyBrowser::searchFailed(std::string text)
{
    if (searching_) {
        endSearch();
    }
    searching_ = false;
    error_ = std::move(text);
    changed();
}

void NearbyBrowser::rebuild()
{
    // found_ is ordered by peer name, which is the list's order.
    std::vector<FoundTable> tables;
    tables.reserve(found_.size());
    for (const auto& [peer, info] : found_) {
        tables.push_back(foundTableFromInfo(peer, info));
    }
    tables_ = std::move(tables);
    changed();
}

namespace {
NearbyTransport* installedTransport = nullptr;
}

NearbyTransport* nearbyTransport()
{
    return installedTransport;
}

// Only the pointer is kept: the transport must outlive its use here.
void setNearbyTransport(NearbyTransport* transport)
{
    installedTransport = transport;
}

} // namespace parlorix
