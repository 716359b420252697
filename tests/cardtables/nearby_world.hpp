#pragma once

// Nearby play inside one process: a host and its guests on the loopback hub, a directory that
// stands for the network's discovery service, and browsers that search it.

#include "cardtables/join_model.hpp"
#include "core/app_lifecycle.hpp"
#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "net/loopback_hub.hpp"
#include "net/nearby_browser.hpp"
#include "profile/progress_store.hpp"
#include "profile/seat_names.hpp"
#include "profile/settings_store.hpp"
#include "profile/stats_store.hpp"
#include "table/hosting/table_host.hpp"

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace parlorix::testing {

class LoopbackBrowser;

// What hosts advertise, as every browser on the "network" sees it.
struct Directory {
    std::map<std::string, HostLink::DiscoveryInfo> adverts;
    std::set<LoopbackBrowser*> browsers;
    void publish(const std::string& peer, const HostLink::DiscoveryInfo* info);
};

// A host link of the hub whose table is advertised in the directory.
class AdvertisedHostLink final : public HostLink {
public:
    AdvertisedHostLink(std::shared_ptr<LoopbackHub::Link> inner, Directory& directory)
        : inner_(std::move(inner)), directory_(directory)
    {
        inner_->onMessage = [this](const std::string& from, const NetMessage& m) {
            if (onMessage) onMessage(from, m);
        };
        inner_->onPeerConnected = [this](const std::string& p) {
            if (onPeerConnected) onPeerConnected(p);
        };
        inner_->onPeerDisconnected = [this](const std::string& p) {
            if (onPeerDisconnected) onPeerDisconnected(p);
        };
    }
    ~AdvertisedHostLink() override
    {
        inner_->onMessage = nullptr;
        inner_->onPeerConnected = nullptr;
        inner_->onPeerDisconnected = nullptr;
    }
    void send(const NetMessage& message, const std::string& to) override { inner_->send(message, to); }
    void close() override
    {
        directory_.publish(inner_->id(), nullptr);
        inner_->close();
    }
    void setOpen(bool open, const DiscoveryInfo& info) override
    {
        if (!open) {
            directory_.publish(inner_->id(), nullptr);
            return;
        }
        auto withVersion = info;
        withVersion.insert_or_assign("ver", "3");
        directory_.publish(inner_->id(), &withVersion);
    }
    void refresh() override {}
    const std::string& id() const { return inner_->id(); }

private:
    std::shared_ptr<LoopbackHub::Link> inner_;
    Directory& directory_;
};

class LoopbackBrowser final : public NearbyBrowser {
public:
    LoopbackBrowser(std::shared_ptr<LoopbackHub> hub, Directory& directory, Scheduler& scheduler, std::string me)
        : hub_(std::move(hub)), directory_(directory), scheduler_(scheduler), me_(std::move(me))
    {
    }
    ~LoopbackBrowser() override { directory_.browsers.erase(this); }

    void event(const std::string& peer, const HostLink::DiscoveryInfo* info)
    {
        // Discovery reports arrive later, on the main thread.
        std::optional<HostLink::DiscoveryInfo> copy;
        if (info) copy = *info;
        scheduler_.post([this, peer, copy, alive = std::weak_ptr<int>(alive_)] {
            if (alive.expired() || !searching()) return;
            if (copy) {
                peerFound(peer, *copy);
            } else {
                peerLost(peer);
            }
        });
    }
    int joins = 0;

protected:
    bool beginSearch() override
    {
        directory_.browsers.insert(this);
        for (const auto& [peer, info] : directory_.adverts) {
            event(peer, &info);
        }
        return true;
    }
    void endSearch() override { directory_.browsers.erase(this); }
    std::shared_ptr<PeerLink> connect(const std::string&) override
    {
        // Peer ids are unique per connection, whatever the person's name.
        static int connections = 0;
        ++joins;
        return hub_->makeLink(me_ + "#" + std::to_string(++connections));
    }

private:
    std::shared_ptr<LoopbackHub> hub_;
    Directory& directory_;
    Scheduler& scheduler_;
    std::string me_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

inline void Directory::publish(const std::string& peer, const HostLink::DiscoveryInfo* info)
{
    if (info) {
        adverts[peer] = *info;
    } else if (adverts.erase(peer) == 0) {
        return;
    }
    for (auto* b : browsers) {
        b->event(peer, info);
    }
}

// One person's device: its own settings and records.
struct Device {
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    StatsStore stats{defaults};
    ProgressStore progress{defaults, [] {
                               return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
                           }};
    TableSeatNames seatNames{defaults};
    TableSession::Services services() { return {&settings, &stats, &progress}; }
    RemoteTable::Stores stores() { return {&stats, &progress}; }
};

// The program's nearby transport without a network: host links whose adverts land in a
// directory tests read, each table on a hub of its own (a hub serves one host), and a browser
// that finds them.
struct HostOnlyTransport final : NearbyTransport {
    std::vector<std::shared_ptr<LoopbackHub>> hubs{LoopbackHub::create(mainScheduler())};
    Directory directory;
    std::shared_ptr<HostLink> makeHostLink() override
    {
        hubs.push_back(LoopbackHub::create(mainScheduler()));
        return std::make_shared<AdvertisedHostLink>(hubs.back()->makeHostLink("Hana ~c4d5"), directory);
    }
    std::unique_ptr<NearbyBrowser> makeBrowser() override
    {
        return std::make_unique<LoopbackBrowser>(hubs.back(), directory, mainScheduler(), "Ann");
    }
};

} // namespace parlorix::testing
