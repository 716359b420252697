// Hold'em with friends over the real nearby links: a table host and three guests, each on its
// own TCP connection on 127.0.0.1, play hands; one guest's connection goes and it comes back to
// its seat over a new one; a watcher joins; the host closes and every guest is told. The game's
// clock is virtual; the sockets run on the Qt event loop between its steps.
#include "core/manual_scheduler.hpp"
#include "net/hostile_peers.hpp"
#include "net/nearby_qt_support.hpp"
#include "platform/nearby_tcp_links.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/stats_store.hpp"
#include "table/hosting/guest_lobby.hpp"
#include "table/hosting/remote_table.hpp"
#include "table/hosting/table_host.hpp"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace parlorix;

namespace {

struct Device {
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    StatsStore stats{defaults};
    ProgressStore progress{defaults, [] { return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000)); }};
    TableSession::Services services() { return {&settings, &stats, &progress}; }
    RemoteTable::Stores stores() { return {&stats, &progress}; }
};

PokerAction passive(const OptionsInfo& o)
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

    GuestLobby& join(const std::string& name, bool spectate = false)
    {
        Guest g;
        auto link = std::make_shared<NearbyGuestLink>(clock, name + " ~0c0c", "Hana ~a1b2",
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
        for (double t = 0; t < seconds; t += 0.05) {
            clock.advance(0.05);
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::processEvents();
            }
            play();
        }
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

TEST(NearbyTcpPlay, threeGuestsPlayOneComesBackAWatcherJoinsAndTheHostCloses)
{
    TcpTable t;
    GuestLobby& ann = t.join("Ann");
    GuestLobby& ben = t.join("Ben");
    GuestLobby& cy = t.join("Cy");
    ASSERT_EQ(t.host->guests().size(), 3u);
    for (GuestLobby* g : {&ann, &ben, &cy}) {
        ASSERT_TRUE(g->lobby()) << g->name();
        EXPECT_EQ(g->lobby()->players.size(), 4u) << g->name();
    }
    t.host->addBot();
    t.host->start(false);
    t.run(1);
    for (GuestLobby* g : {&ann, &ben, &cy}) {
        ASSERT_TRUE(g->table()) << g->name();
        EXPECT_TRUE(g->table()->state().mySeat) << g->name();
    }
    t.runHands(4);
    EXPECT_GE(ben.table()->state().handNumber, 4);

    // Ann's connection goes: her seat is held; she comes back on a new connection and a new
    // peer id, and gets her seat back by her name.
    const std::int64_t annSeat = t.seatOf("Ann");
    ASSERT_GE(annSeat, 0);
    ann.link().close();
    t.run(1);
    EXPECT_TRUE(t.host->session()->players[annSeat].kind.isBot());
    EXPECT_EQ(t.host->lastInfo().at("vacant"), "1");
    GuestLobby& annAgain = t.join("Ann");
    t.run(1);
    ASSERT_TRUE(annAgain.table());
    EXPECT_EQ(annAgain.table()->state().mySeat, annSeat);
    EXPECT_TRUE(t.host->session()->players[annSeat].kind.isRemote());
    t.runHands(2);

    // A watcher joins the running table.
    GuestLobby& dee = t.join("Dee", true);
    t.run(1);
    ASSERT_TRUE(dee.table());
    EXPECT_FALSE(dee.table()->state().mySeat);
    EXPECT_EQ(t.host->session()->spectators.size(), 1u);
    t.runHands(1);

    // The host closes and drops its link at once: the goodbye still reaches everyone.
    t.host->close();
    t.run(1);
    t.host.reset();
    t.hostLink.reset();
    t.run(1);
    for (GuestLobby* g : {&annAgain, &ben, &cy, &dee}) {
        EXPECT_EQ(g->closedReason(), "The host closed the table.") << g->name();
        ASSERT_TRUE(g->table());
        EXPECT_EQ(g->table()->endedReason(), "The host closed the table.") << g->name();
    }
}

TEST(NearbyTcpPlay, aFloodingPeerAndAConnectionOpenerCannotBreakTheTable)
{
    TcpTable t;
    GuestLobby& ann = t.join("Ann");
    GuestLobby& ben = t.join("Ben");
    GuestLobby& cy = t.join("Cy");
    t.host->addBot();
    t.host->start(false);
    t.run(1);
    t.runHands(1);
    const std::size_t descriptorsBefore = parlorix::testing::openDescriptors();
    const std::size_t memoryBefore = parlorix::testing::residentBytes();

    // One peer floods refused greetings and never reads; another opens connections and never
    // speaks. The game goes on meanwhile, with its heartbeats on the same event loop.
    parlorix::testing::Flooder flooder(t.hostLink->port());
    parlorix::testing::Opener opener(t.hostLink->port(), 200);
    const std::int64_t handBefore = t.host->session()->handNumber;
    std::size_t mostHostDescriptors = 0;
    for (int step = 0; step < 800; ++step) {
        flooder.pump();
        opener.pump(2);
        t.run(0.05);
        // Descriptors the host holds beyond the opener's own ends of its connections.
        const std::size_t now = parlorix::testing::openDescriptors();
        mostHostDescriptors = std::max(mostHostDescriptors, now > descriptorsBefore + opener.open()
                                                               ? now - descriptorsBefore - opener.open()
                                                               : 0);
    }
    EXPECT_GT(t.host->session()->handNumber, handBefore + 1) << "hands went on";
    EXPECT_GT(flooder.connections(), 1) << "the flooder was let go and came back";
    EXPECT_EQ(opener.open(), 200u);
    // At most the silent connections the host takes, the flooder's, and what closing ones hold.
    EXPECT_LE(mostHostDescriptors, NearbyHostLink::kMaxSilent + 8);
    EXPECT_LE(t.hostLink->connectedPeers().size(), NearbyHostLink::kMaxGuests);
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer holds freed memory in its quarantine, so the resident size says nothing
    // about what the host keeps there.
    EXPECT_LT(parlorix::testing::residentBytes(), memoryBefore + (32u << 20));
#endif
    for (GuestLobby* g : {&ann, &ben, &cy}) {
        EXPECT_FALSE(g->lostConnection()) << g->name();
        EXPECT_FALSE(g->closedReason()) << g->name();
        ASSERT_TRUE(g->table()) << g->name();
        EXPECT_TRUE(g->table()->state().mySeat) << g->name();
        EXPECT_GT(g->table()->state().handNumber, handBefore) << g->name();
        EXPECT_TRUE(t.host->session()->players[static_cast<std::size_t>(t.seatOf(g->name()))].kind.isRemote())
            << g->name();
    }
    // The records of the peers that came and went do not stay behind.
    EXPECT_LE(t.host->peerVersions().versions.size(), 3u);
}

} // namespace
