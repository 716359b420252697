// Peers that would crash a host, hold its places or come back after the host removed them,
// against the Hold'em, 21 and Stay or Fold hosts over the real nearby links on 127.0.0.x. The
// game's clock is virtual; each test stops by itself.
#include "net/nearby_tcp_arenas.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace parlorix;
using namespace parlorix::testing;
using K = NetMessage::Kind;

namespace {

// A newcomer asks to play at a table whose every place is taken, just as the newest watcher's
// network goes: the host's word to that watcher (making room for the newcomer) is written to
// a socket that has died, which the socket reports from inside the write. The host goes on,
// the newcomer sits down and the other watchers keep watching.
TEST(NearbyTcpHostile, aWatcherHangingUpAsANewcomerTakesHisPlaceLeavesTheHostStanding)
{
    PokerArena arena;
    TcpTable& t = arena.t;
    t.join("Ann");
    t.join("Ben");
    arena.start();
    for (int round = 0; round < 3; ++round) {
        // The newcomer's connection is older than the watchers', so the host reads it first
        // when both have something to say.
        const std::string at = "127.0.0." + std::to_string(3 + round);
        RawGuest newcomer(arena.port(), "Nina" + std::to_string(round) + " ~9a9a", true, at.c_str());
        QCoreApplication::processEvents();
        std::vector<std::unique_ptr<RawGuest>> watchers;
        while (t.hostLink->connectedPeers().size() < NearbyHostLink::kMaxGuests) {
            const auto n = std::to_string(watchers.size());
            watchers.push_back(rawPeer(arena, "Wes" + n + " ~0e0e", "127.0.0." + std::to_string(20 + watchers.size())));
            watchers.back()->send(NetMessage{NetMessage::Spectate{"Wes" + n}});
            arena.run(0.3);
        }
        arena.run(0.5);
        for (const auto& w : watchers) {
            ASSERT_TRUE(w->got(K::started));
        }
        watchers.back()->hangUp();
        std::erase(t.raws, watchers.back().get());
        newcomer.send(NetMessage{NetMessage::Hello{"Nina" + std::to_string(round)}});
        newcomer.pump();
        t.raws.push_back(&newcomer);
        arena.run(1.5);
        EXPECT_TRUE(newcomer.got(K::started)) << "round " << round;
        EXPECT_FALSE(newcomer.got(K::rejected)) << "round " << round;
        EXPECT_TRUE(arena.seated("Nina" + std::to_string(round)));
        for (std::size_t i = 0; i + 1 < watchers.size(); ++i) {
            EXPECT_TRUE(watchers[i]->connected()) << "round " << round << " watcher " << i;
        }
        // The next round starts with room again.
        for (auto& w : watchers) {
            std::erase(t.raws, w.get());
        }
        std::erase(t.raws, &newcomer);
        watchers.clear();
        newcomer.disconnect();
        arena.run(1);
    }
}

// Connections that only ask for a seat, never granted since they neither sit nor watch, kept
// warm by heartbeats and opened again when let go: they hold nothing, so a newcomer, a
// watcher and a friend coming back to the seat held for him are each let in.
class AskingOnly : public ::testing::TestWithParam<std::string> {};

TEST_P(AskingOnly, connectionsHoldNoPlaceFromANewcomerAWatcherOrAReturningFriend)
{
    auto arena = makeArena(GetParam());
    auto fred = greetedPeer(*arena, "Fred", "Fred ~f00d", "127.0.0.1");
    ASSERT_TRUE(arena->inLobby("Fred"));
    arena->start();
    ASSERT_TRUE(fred->got(K::started));
    const std::string key = fred->seatKey();
    ASSERT_FALSE(key.empty());
    std::erase(arena->raws(), fred.get());
    fred->disconnect();
    arena->run(1);
    ASSERT_FALSE(arena->seated("Fred"));

    std::vector<std::unique_ptr<RawGuest>> squatters(NearbyHostLink::kMaxGuests);
    int opened = 0;
    const auto keepAsking = [&] {
        for (auto& s : squatters) {
            if (!s || !s->connected()) {
                if (s) {
                    std::erase(arena->raws(), s.get());
                }
                s = rawPeer(*arena, "Sq" + std::to_string(opened) + " ~5a5a", "127.0.1." + std::to_string(1 + opened % 200));
                ++opened;
            }
            s->send(NetMessage{NetMessage::AskSeat{1, "Sq"}});
        }
    };
    keepAsking();
    arena->run(3);

    auto nina = rawPeer(*arena, "Nina ~9a9a", "127.0.0.3");
    nina->send(NetMessage{NetMessage::Hello{"Nina"}});
    EXPECT_GE(secondsUntil(*arena, [&] { return nina->got(K::started); }, 10, keepAsking), 0) << arena->name();
    EXPECT_TRUE(arena->seated("Nina") || GetParam() == "blackjack") << "21 seats a newcomer at the next round";

    auto wes = rawPeer(*arena, "Wes ~0e0e", "127.0.0.4");
    wes->send(NetMessage{NetMessage::Spectate{"Wes"}});
    EXPECT_GE(secondsUntil(*arena, [&] { return wes->got(K::started); }, 10, keepAsking), 0) << arena->name();

    auto back = rawPeer(*arena, "Fred ~f00d", "127.0.0.1");
    back->send(NetMessage{NetMessage::Hello{"Fred", key}});
    EXPECT_GE(secondsUntil(*arena, [&] { return arena->seated("Fred"); }, 10, keepAsking), 0) << arena->name();
    EXPECT_FALSE(back->got(K::rejected));
    EXPECT_FALSE(nina->got(K::rejected));
    EXPECT_FALSE(wes->got(K::rejected));
    for (auto& s : squatters) {
        std::erase(arena->raws(), s.get());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHost, AskingOnly, ::testing::Values("holdem", "blackjack", "stayfold"));

// The same before the start: the lobby takes a newcomer past connections that only ask.
TEST(NearbyTcpHostile, askingOnlyConnectionsHoldNoPlaceInTheLobby)
{
    PokerArena arena;
    std::vector<std::unique_ptr<RawGuest>> squatters;
    for (std::size_t i = 0; i < NearbyHostLink::kMaxGuests; ++i) {
        squatters.push_back(rawPeer(arena, "Sq" + std::to_string(i) + " ~5a5a", "127.0.1." + std::to_string(1 + i)));
    }
    const auto keepAsking = [&] {
        for (auto& s : squatters) {
            s->send(NetMessage{NetMessage::AskSeat{1, "Sq"}});
        }
    };
    keepAsking();
    arena.run(3);
    auto nina = rawPeer(arena, "Nina ~9a9a", "127.0.0.3");
    nina->send(NetMessage{NetMessage::Hello{"Nina"}});
    EXPECT_GE(secondsUntil(arena, [&] { return arena.inLobby("Nina"); }, 10, keepAsking), 0);
    EXPECT_TRUE(nina->got(K::lobby));
    for (auto& s : squatters) {
        std::erase(arena.raws(), s.get());
    }
}

// The host removes a stranger who greeted from his own address under a friend's device name:
// his connection closes and his address stays out, under any name, for the rest of the table.
// The friend whose device name he gave, from her own address, is let in all the same: the host
// keeps out what it saw, never what a peer said.
class Removed : public ::testing::TestWithParam<std::string> {};

TEST_P(Removed, theStrangerStaysOutByHisAddressAndTheFriendHeNamedGetsIn)
{
    auto arena = makeArena(GetParam());
    auto sam = greetedPeer(*arena, "Sam", "Ana ~0c0c", "127.0.0.5");
    ASSERT_TRUE(arena->inLobby("Sam"));
    arena->removeFromLobby("Sam");
    arena->run(1);
    ASSERT_FALSE(arena->inLobby("Sam"));
    const NetMessage removed{NetMessage::HostClosed{TableReasons::removed}};
    EXPECT_NE(std::find(sam->received.begin(), sam->received.end(), removed), sam->received.end());
    EXPECT_FALSE(sam->connected()) << "the host closed the connection";

    auto renamed = rawPeer(*arena, "Rosa ~5252", "127.0.0.5");
    renamed->send(NetMessage{NetMessage::Hello{"Rosa"}});
    auto ana = arena->honestGuest("Ana", false);
    EXPECT_GE(secondsUntil(*arena, [&] { return arena->inLobby("Ana"); }), 0) << arena->name() << ": " << ana.reason();
    EXPECT_FALSE(arena->inLobby("Rosa"));
    EXPECT_FALSE(renamed->connected());

    // Not after the start either; Ana plays.
    arena->start();
    auto later = rawPeer(*arena, "Ana ~0c0c", "127.0.0.5");
    later->send(NetMessage{NetMessage::Hello{"Sam"}});
    arena->run(2);
    EXPECT_FALSE(arena->seated("Sam"));
    EXPECT_FALSE(later->got(K::started));
    EXPECT_TRUE(ana.atTable()) << arena->name() << ": " << ana.reason();
}

INSTANTIATE_TEST_SUITE_P(EveryHost, Removed, ::testing::Values("holdem", "blackjack", "stayfold"));

} // namespace
