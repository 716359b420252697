// Peers that crowd a running Hold'em table over the real nearby links on 127.0.0.1, opening
// connection after connection: watch-askers holding the places, and a peer changing seats on
// ever new connections. Honest newcomers, a returning friend and an honest watcher must not
// pay for them. The game's clock is virtual; each test stops by itself.
#include "net/nearby_tcp_table.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::RawGuest;
using parlorix::testing::TcpTable;

namespace {

// Peers of one attacker, each on a connection of its own under a device name of its own,
// opened anew every `lifetime` seconds (a new name each time) and sending `greeting` at once.
struct Crowd {
    TcpTable& table;
    std::size_t size;
    double lifetime;
    std::function<std::vector<NetMessage>(int)> greeting;
    std::vector<std::unique_ptr<RawGuest>> peers;
    std::vector<double> age;
    int opened = 0;

    void step(double dt)
    {
        for (std::size_t i = 0; i < size; ++i) {
            if (i >= peers.size()) {
                peers.emplace_back();
                age.push_back(lifetime);
            }
            age[i] += dt;
            if (age[i] < lifetime && peers[i] && peers[i]->connected()) {
                continue;
            }
            std::erase(table.raws, peers[i].get());
            peers[i] = std::make_unique<RawGuest>(table.hostLink->port(), "Crowd ~" + std::to_string(1000 + opened),
                                                  true, "127.0.0.2");
            for (const auto& m : greeting(opened)) {
                peers[i]->send(m);
            }
            ++opened;
            age[i] = 0;
            table.raws.push_back(peers[i].get());
        }
    }
    void run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.05) {
            step(0.05);
            table.run(0.05);
        }
    }
    ~Crowd()
    {
        for (auto& p : peers) {
            std::erase(table.raws, p.get());
        }
    }
};

std::int64_t seatOfName(const TableSession& s, const std::string& name)
{
    for (std::size_t i = 0; i < s.players.size(); ++i) {
        if (s.players[i].name == name && s.players[i].kind.isRemote()) {
            return static_cast<std::int64_t>(i);
        }
    }
    return -1;
}

// Six watch-askers reconnecting faster than the grace every connection gets, and a peer that
// reconnects and never asks, hold every place. Honest newcomers who want to play still get in,
// one after another; so does a friend coming back to his held seat; a newcomer who only wants
// to watch while the places are full is told the table is full.
TEST(NearbyTcpCrowd, watchAskersAndReconnectersLockNoNewcomerOrReturningFriendOut)
{
    TcpTable t;
    t.join("Ann");
    GuestLobby& bob = t.join("Bob");
    t.host->setSeatCount(9);
    t.host->start(true);
    t.run(1);
    TableSession& s = *t.host->session();
    const std::int64_t bobSeat = seatOfName(s, "Bob");
    ASSERT_GE(bobSeat, 0);
    bob.link().close();
    t.run(1);
    ASSERT_TRUE(s.players[static_cast<std::size_t>(bobSeat)].kind.isBot());

    Crowd watchers{t, 6, 1.2, [](int) {
                       return std::vector<NetMessage>{NetMessage{NetMessage::Spectate{"Eve"}}};
                   }};
    Crowd idle{t, 1, 1.5, [](int) { return std::vector<NetMessage>{}; }};
    for (double at = 0; at < 6; at += 0.05) {
        watchers.step(0.05);
        idle.step(0.05);
        t.run(0.05);
    }
    EXPECT_EQ(t.hostLink->connectedPeers().size(), NearbyHostLink::kMaxGuests) << "the crowd holds every place";

    for (const std::string name : {"Newt", "Nia", "Noor"}) {
        SCOPED_TRACE(name);
        GuestLobby& newcomer = t.join(name);
        for (double at = 0; at < 2; at += 0.05) {
            watchers.step(0.05);
            idle.step(0.05);
            t.run(0.05);
        }
        EXPECT_FALSE(newcomer.closedReason()) << *newcomer.closedReason();
        ASSERT_TRUE(newcomer.table());
        EXPECT_TRUE(newcomer.table()->state().mySeat);
    }
    GuestLobby& back = t.join("Bob");
    for (double at = 0; at < 2; at += 0.05) {
        watchers.step(0.05);
        idle.step(0.05);
        t.run(0.05);
    }
    EXPECT_FALSE(back.closedReason());
    ASSERT_TRUE(back.table());
    EXPECT_EQ(back.table()->state().mySeat, bobSeat);

    // Every place is a player's or a watcher's now; one more who only wants to watch is told
    // why it cannot, not that a service is missing.
    GuestLobby& late = t.join("Lee", true);
    for (double at = 0; at < 3 && !late.closedReason(); at += 0.05) {
        watchers.step(0.05);
        t.run(0.05);
    }
    ASSERT_TRUE(late.closedReason());
    EXPECT_EQ(*late.closedReason(), TableReasons::full);
}

// Bytes an honest watcher receives per second of play, the hands the table deals, and how far
// behind a slow reader is, while `attack` runs.
struct Watched {
    double watcherBytesPerSecond = 0;
    std::int64_t hands = 0;
    std::int64_t slowBehind = 0;
};

Watched watchFor(double seconds, bool attack)
{
    TcpTable t;
    t.join("Ann");
    t.join("Ben");
    t.host->start(true);
    t.run(1);
    RawGuest watcher(t.hostLink->port(), "Wes ~0e0e");
    watcher.send(NetMessage{NetMessage::Spectate{"Wes"}});
    RawGuest slow(t.hostLink->port(), "Sam ~0f0f");
    slow.send(NetMessage{NetMessage::Spectate{"Sam"}});
    t.raws.push_back(&watcher);
    t.run(1);
    TableSession& s = *t.host->session();
    // Opens connection after connection, each asking for a computer seat, taking it, and
    // leaving at once.
    Crowd changer{t, 4, 0.1, [&s](int) {
                      const auto open = s.openSeats();
                      const std::int64_t seat = open.empty() ? 0 : open.front();
                      return std::vector<NetMessage>{NetMessage{NetMessage::Spectate{"Cy"}},
                                                     NetMessage{NetMessage::AskSeat{seat, "Cy"}},
                                                     NetMessage{NetMessage::Leave{}},
                                                     NetMessage{NetMessage::Hello{"Cy"}},
                                                     NetMessage{NetMessage::Leave{}}};
                  }};
    const std::uint64_t bytesBefore = watcher.bytesReceived;
    const std::int64_t first = s.handNumber;
    for (double at = 0; at < seconds; at += 0.05) {
        if (attack) {
            changer.step(0.05);
        }
        if (static_cast<int>(at * 20) % 20 == 0) {
            slow.heartbeat();
        }
        slow.pump(1500); // 30 KB a second
        t.run(0.05);
        watcher.received.clear();
    }
    Watched w;
    w.watcherBytesPerSecond = static_cast<double>(watcher.bytesReceived - bytesBefore) / seconds;
    w.hands = s.handNumber - first;
    std::int64_t shown = 0;
    for (const auto& m : slow.received) {
        if (const auto* state = m.as<NetMessage::State>()) {
            shown = state->state.handNumber;
        }
    }
    w.slowBehind = s.handNumber - shown;
    std::printf("%s: watcher %.0f bytes/s, %lld hands, slow reader %lld hands behind, %d connections\n",
                attack ? "seat-changer" : "quiet", w.watcherBytesPerSecond, static_cast<long long>(w.hands),
                static_cast<long long>(w.slowBehind), changer.opened);
    return w;
}

TEST(NearbyTcpCrowd, aSeatChangerOnEverNewConnectionsNeitherFloodsTheWatchersNorSlowsTheTable)
{
    constexpr double kSeconds = 60;
    const Watched quiet = watchFor(kSeconds, false);
    const Watched attacked = watchFor(kSeconds, true);
    EXPECT_LE(attacked.watcherBytesPerSecond, 4 * quiet.watcherBytesPerSecond + 4096);
    EXPECT_GE(attacked.hands, quiet.hands * 3 / 4);
    EXPECT_LE(attacked.slowBehind, 1) << "a slow reader sees the current hand";
}

} // namespace
