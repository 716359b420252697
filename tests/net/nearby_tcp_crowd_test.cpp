// Peers that crowd a running Hold'em table over the real nearby links on 127.0.0.1, opening
// connection after connection: watch-askers holding the places, and a peer changing seats on
// ever new connections. Honest newcomers, a returning friend and an honest watcher must not
// pay for them. The game's clock is virtual; each test stops by itself.
#include "net/seat_attackers.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::Crowd;
using parlorix::testing::RawGuest;
using parlorix::testing::remoteSeatNamed;
using parlorix::testing::TcpTable;

namespace {

// Six watch-askers reconnecting faster than the grace every connection gets, and a peer that
// reconnects and never asks, hold every place. Honest newcomers who want to play still get in,
// one after another; so does a friend coming back to his held seat, and a newcomer who only
// wants to watch once the host has room for a watcher.
TEST(NearbyTcpCrowd, watchAskersAndReconnectersLockNoNewcomerOrReturningFriendOut)
{
    TcpTable t;
    t.join("Ann");
    GuestLobby& bob = t.join("Bob");
    t.host->setSeatCount(9);
    t.host->start(true);
    t.run(1);
    TableSession& s = *t.host->session();
    const std::int64_t bobSeat = remoteSeatNamed(s, "Bob");
    ASSERT_GE(bobSeat, 0);
    bob.link().close();
    t.run(1);
    ASSERT_TRUE(s.players[static_cast<std::size_t>(bobSeat)].kind.isBot());

    Crowd watchers{t, 6, 1.2, [] { return std::vector<NetMessage>{NetMessage{NetMessage::Spectate{"Eve"}}}; }};
    Crowd idle{t, 1, 1.5, [] { return std::vector<NetMessage>{}; }};
    for (double at = 0; at < 6; at += 0.05) {
        watchers.step(0.05);
        idle.step(0.05);
        t.run(0.05);
    }
    EXPECT_GE(t.hostLink->connectedPeers().size(), NearbyHostLink::kMaxGuests) << "the crowd holds every place";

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

    // The crowd asks to watch but the table seats six people and lets one or two watch, so
    // most of its asking is refused and holds nothing: one more who only wants to watch gets
    // the place of a refused one as soon as the host has room for a watcher.
    GuestLobby& late = t.join("Lee", true);
    for (double at = 0; at < 3 && !late.table(); at += 0.05) {
        watchers.step(0.05);
        t.run(0.05);
    }
    EXPECT_FALSE(late.closedReason()) << *late.closedReason();
    EXPECT_TRUE(late.table());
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
    parlorix::testing::startQuickTable(t);
    const auto honest = parlorix::testing::honestWatcher(t);
    RawGuest& watcher = *honest;
    RawGuest slow(t.hostLink->port(), "Sam ~0f0f");
    slow.send(NetMessage{NetMessage::Spectate{"Sam"}});
    t.run(1);
    TableSession& s = *t.host->session();
    Crowd changer = parlorix::testing::seatChanger(t);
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
