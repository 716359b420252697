#pragma once

// A Hold'em table host and its guests over the real nearby links on 127.0.0.1, shared by the
// nearby play tests: the game's clock is virtual and the sockets run on the Qt event loop
// between its steps; every guest acts passively as soon as it is its turn.
#include "core/manual_scheduler.hpp"
#include "net/hostile_peers.hpp"
#include "net/nearby_qt_support.hpp"
#include "net/nearby_tcp_steps.hpp"
#include "platform/nearby_tcp_links.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/stats_store.hpp"
#include "table/hosting/guest_lobby.hpp"
#include "table/hosting/remote_table.hpp"
#include "table/hosting/table_host.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace parlorix::testing {

struct Device {
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    StatsStore stats{defaults};
    ProgressStore progress{defaults, [] { return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000)); }};
    TableSession::Services services() { return {&settings, &stats, &progress}; }
    RemoteTable::Stores stores() { return {&stats, &progress}; }
};

// The seat a person who is connected plays under that name, or -1.
inline std::int64_t remoteSeatNamed(const TableSession& s, const std::string& name)
{
    for (std::size_t i = 0; i < s.players.size(); ++i) {
        if (s.players[i].name == name && s.players[i].kind.isRemote()) {
            return static_cast<std::int64_t>(i);
        }
    }
    return -1;
}

inline PokerAction passive(const OptionsInfo& o)
{
    return o.canCheck ? PokerAction::check() : PokerAction::call();
}

struct TcpTable {
    ManualScheduler clock;
    Device hostDevice;
    std::shared_ptr<NearbyHostLink> hostLink;
    std::shared_ptr<TableHost> host;
    struct Guest {
        std::unique_ptr<Device> device = std::make_unique<Device>();
        std::shared_ptr<GuestLobby> lobby;
    };
    std::vector<Guest> guests;
    // Peers of the test's own making, pumped (with a heartbeat) at every step.
    std::vector<parlorix::testing::RawGuest*> raws;
    std::int64_t steps = 0;

    TcpTable()
    {
        parlorix::testing::nearbyApp();
        hostLink = std::make_shared<NearbyHostLink>(clock, "Hana ~a1b2", nullptr, QHostAddress::LocalHost);
        TableHost::Options options;
        options.services = hostDevice.services();
        options.seed = 11;
        host = TableHost::create(clock, hostLink, "Hana", std::nullopt, options);
        host->advertise();
        host->startTicker();
        host->broadcastLobby();
    }
    ~TcpTable()
    {
        guests.clear();
        host.reset();
    }

    // A guest on a device of its own, named after the guest unless `device` says otherwise.
    GuestLobby& join(const std::string& name, bool spectate = false, const std::string& device = {})
    {
        Guest g;
        auto link = std::make_shared<NearbyGuestLink>(clock, device.empty() ? name + " ~0c0c" : device, "Hana ~a1b2",
                                                      NearbyEndpoint{{QHostAddress(QHostAddress::LocalHost)}, hostLink->port()});
        g.lobby = GuestLobby::create(clock, link, "Hana ~a1b2", name, spectate, g.device->stores());
        guests.push_back(std::move(g));
        GuestLobby& lobby = *guests.back().lobby;
        run(1.5);
        return lobby;
    }

    // Virtual time in small steps, the sockets carrying what each step wrote.
    void run(double seconds)
    {
        runNearbySteps(clock, steps, raws, seconds, [this] { play(); });
    }

    void play()
    {
        if (!host || !host->session() || host->closed()) {
            return;
        }
        auto& s = *host->session();
        if (s.state().options) {
            s.act(passive(*s.state().options));
        }
        for (auto& g : guests) {
            if (!g.lobby->table() || g.lobby->table()->endedReason()) {
                continue;
            }
            RemoteTable& table = *g.lobby->table();
            if (table.state().options) {
                table.act(passive(*table.state().options));
            }
            if (const auto me = table.state().mySeat; me && table.state().seats.at(*me).stack == 0) {
                table.rebuy();
            }
        }
    }

    void runHands(std::int64_t hands)
    {
        const std::int64_t target = host->session()->handNumber + hands;
        for (int guard = 0; guard < 4000 && host->session()->handNumber < target; ++guard) {
            run(0.25);
        }
    }

    std::int64_t seatOf(const std::string& name) const
    {
        const auto& players = host->session()->players;
        const auto it = std::find_if(players.begin(), players.end(), [&](const TablePlayer& p) { return p.name == name; });
        return it == players.end() ? -1 : it - players.begin();
    }
};

} // namespace parlorix::testing
