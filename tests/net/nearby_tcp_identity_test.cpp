// Strangers who pass for a friend by what they say, hold seats from one computer, or crowd the
// places with greetings they never finish, against the Hold'em, 21 and Stay or Fold hosts over
// the real nearby links on 127.0.0.x: the friend or newcomer beside them is let in within ten
// seconds. The game's clock is virtual; each test stops by itself.
#include "net/nearby_tcp_arenas.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;
using K = NetMessage::Kind;

namespace {

constexpr double kWaitLimit = 10;

// Runs the arena in steps of 0.1 s, calling `eachStep` before each, until `done` holds; the
// seconds it took, or -1 after `kWaitLimit`.
double secondsWhile(Arena& arena, const std::function<bool()>& done, const std::function<void()>& eachStep)
{
    const TimePoint from = arena.clock().now();
    while (toSeconds(arena.clock().now() - from) <= kWaitLimit) {
        if (done()) {
            return toSeconds(arena.clock().now() - from);
        }
        eachStep();
        arena.run(0.1);
    }
    return -1;
}

void unpump(Arena& arena, const std::unique_ptr<RawGuest>& peer)
{
    std::erase(arena.raws(), peer.get());
}

// Ana's device name said from ten other computers, each sending leave as often as its own
// budget lets it (twenty a second in all): the strangers spend their own budgets, never hers.
// Ana greets the lobby, plays, drops and comes back to her held seat.
class DeviceNameBudget : public ::testing::TestWithParam<std::string> {};

TEST_P(DeviceNameBudget, strangersOnAFriendsDeviceNameSpendNothingOfHers)
{
    auto arena = makeArena(GetParam());
    std::vector<std::unique_ptr<RawGuest>> strangers(10);
    int step = 0;
    const auto flood = [&] {
        ++step;
        for (std::size_t i = 0; i < strangers.size(); ++i) {
            auto& stranger = strangers[i];
            if (!stranger || !stranger->connected()) {
                if (stranger) {
                    unpump(*arena, stranger);
                }
                stranger = rawPeer(*arena, "Ana ~0c0c", "127.0.0." + std::to_string(40 + i));
            }
            if ((step + static_cast<int>(i)) % 5 == 0) {
                stranger->send(NetMessage{NetMessage::Leave{}});
            }
        }
    };
    for (int i = 0; i < 20; ++i) {
        flood();
        arena->run(0.1);
    }
    auto ana = arena->honestGuest("Ana", false);
    EXPECT_GE(secondsWhile(*arena, [&] { return arena->inLobby("Ana"); }, flood), 0) << arena->name() << ": " << ana.reason();
    arena->start();
    ASSERT_TRUE(ana.atTable()) << ana.reason();
    ana.drop();
    arena->run(1);
    ASSERT_FALSE(arena->seated("Ana"));
    for (int i = 0; i < 20; ++i) {
        flood();
        arena->run(0.1);
    }
    auto back = arena->honestGuest("Ana", false);
    EXPECT_GE(secondsWhile(*arena, [&] { return arena->seated("Ana"); }, flood), 0)
        << arena->name() << ": " << back.reason() << "; " << arena->seats();
    for (const auto& stranger : strangers) {
        unpump(*arena, stranger);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHost, DeviceNameBudget, ::testing::Values("holdem", "blackjack", "stayfold"));

// One computer sits down under a new device name, vanishes, and does it again, ten times in ten
// seconds: the table holds one seat for it, the last it left, and a newcomer finds a seat.
class OneComputer : public ::testing::TestWithParam<std::string> {};

TEST_P(OneComputer, holdsOneSeatHoweverOftenItSitsAndVanishes)
{
    auto arena = makeArena(GetParam());
    // 21 seats two guests: Ann watches there, so one seat is left for the newcomer beside the
    // one held for the computer.
    const bool watching = GetParam() == "blackjack";
    std::optional<Arena::Honest> playing;
    if (!watching) {
        playing = arena->honestGuest("Ann", false);
        arena->run(1);
    }
    arena->start();
    auto ann = playing ? *playing : arena->honestGuest("Ann", true);
    arena->run(1);
    for (int i = 0; i < 10; ++i) {
        const std::string name = "Th" + std::to_string(i);
        auto thief = rawPeer(*arena, name + " ~" + std::to_string(7000 + i), "127.0.0.9");
        thief->send(NetMessage{NetMessage::Hello{name}});
        arena->run(0.5);
        unpump(*arena, thief);
        thief->hangUp();
        arena->run(0.5);
    }
    auto nina = rawPeer(*arena, "Nina ~9a9a", "127.0.0.3");
    nina->send(NetMessage{NetMessage::Hello{"Nina"}});
    EXPECT_GE(secondsUntil(*arena, [&] { return nina->got(K::started); }), 0) << arena->name() << ": " << arena->seats();
    EXPECT_FALSE(nina->got(K::rejected)) << arena->name() << ": " << arena->seats();
    EXPECT_TRUE(ann.atTable()) << ann.reason();
    unpump(*arena, nina);
}

INSTANTIATE_TEST_SUITE_P(EveryHost, OneComputer, ::testing::Values("holdem", "blackjack", "stayfold"));

// Every place at the link is taken when Ana, who dropped, comes back: at Hold'em by friends
// playing (nine seats, and a newcomer took the free one meanwhile), at Stay or Fold by friends
// and watchers. The seat held for her has a place for her; nobody else loses his.
struct CapCase {
    std::string game;
    std::vector<std::string> friends; // sit down in the lobby with Ana
    int watchers;                     // watch from their own computers before Ana drops
    bool fillerPlays;                 // who takes the place she left: a newcomer playing, or watching
};

class HeldSeatPlace : public ::testing::TestWithParam<CapCase> {};

TEST_P(HeldSeatPlace, theFriendComesBackPastTheCap)
{
    const CapCase& c = GetParam();
    auto arena = makeArena(c.game);
    if (auto* poker = dynamic_cast<PokerArena*>(arena.get())) {
        poker->t.host->setSeatCount(TableHost::kMaxSeats);
    }
    std::vector<Arena::Honest> friends;
    for (const auto& name : c.friends) {
        friends.push_back(arena->honestGuest(name, false));
        arena->run(0.5);
    }
    auto ana = arena->honestGuest("Ana", false);
    arena->run(1);
    arena->start();
    std::vector<std::unique_ptr<RawGuest>> others;
    for (int i = 0; i < c.watchers; ++i) {
        const std::string name = "Wes" + std::to_string(i);
        others.push_back(rawPeer(*arena, name + " ~0e0e", "127.0.0." + std::to_string(20 + i)));
        others.back()->send(NetMessage{NetMessage::Spectate{name}});
        arena->run(0.3);
    }
    arena->run(1);
    ASSERT_EQ(arena->link().connectedPeers().size(), NearbyHostLink::kMaxGuests) << arena->seats();
    ana.drop();
    arena->run(1);
    ASSERT_FALSE(arena->seated("Ana"));
    others.push_back(rawPeer(*arena, "Nina ~9a9a", "127.0.0.3"));
    others.back()->send(c.fillerPlays ? NetMessage{NetMessage::Hello{"Nina"}} : NetMessage{NetMessage::Spectate{"Nina"}});
    arena->run(1);
    ASSERT_TRUE(others.back()->got(K::started)) << arena->seats();
    ASSERT_EQ(arena->link().connectedPeers().size(), NearbyHostLink::kMaxGuests);

    if (c.fillerPlays) {
        // Another computer under Ana's device name says it holds her secret: it is challenged
        // while it waits without a place, and its wrong answer takes none past the cap (every
        // place is a player's, so none is given up for a newcomer either).
        auto impostor = rawPeer(*arena, "Ana ~0c0c", "127.0.0.6");
        impostor->send(NetMessage{NetMessage::Hello{"Ana", "", ""}});
        arena->run(0.5);
        EXPECT_TRUE(impostor->got(K::challenge)) << arena->name();
        impostor->send(NetMessage{NetMessage::Hello{"Ana", "", std::string(64, '0')}});
        // Told the table is full by the link, not let in and then refused a seat by the host
        // (which would leave it a place until it idled out).
        EXPECT_GE(secondsUntil(*arena, [&] { return !impostor->connected(); }), 0) << arena->name();
        for (const auto& m : impostor->received) {
            if (const auto* no = m.as<NetMessage::Rejected>()) {
                EXPECT_EQ(no->reason, NearbyHostLink::kFull);
            }
        }
        EXPECT_FALSE(arena->seated("Ana")) << arena->seats();
        EXPECT_FALSE(impostor->got(K::started)) << arena->name();
        EXPECT_EQ(arena->link().connectedPeers().size(), NearbyHostLink::kMaxGuests) << arena->name();
        unpump(*arena, impostor);
    }

    auto back = arena->honestGuest("Ana", false);
    EXPECT_GE(secondsUntil(*arena, [&] { return arena->seated("Ana"); }), 0)
        << arena->name() << ": " << back.reason() << "; " << arena->seats();
    for (const auto& other : others) {
        EXPECT_TRUE(other->connected()) << arena->name();
        EXPECT_FALSE(other->got(K::rejected)) << arena->name();
    }
    for (const auto& f : friends) {
        EXPECT_TRUE(f.atTable()) << arena->name() << ": " << f.reason();
    }
    for (const auto& other : others) {
        unpump(*arena, other);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryHost, HeldSeatPlace,
    ::testing::Values(CapCase{"holdem", {"Ann", "Ben", "Cy", "Dee", "Eve", "Fay"}, 0, true},
                      CapCase{"stayfold", {"Ann", "Ben"}, 4, false}),
    [](const auto& info) { return info.param.game; });

// With every place taken, four computers each keep one connection that only says who it is,
// opened anew every 0.4 s. Ann, who dropped, comes back to her seat and Nina sits down, each
// within ten seconds: a greeting not yet made never costs anybody his place.
class WaitingGreetings : public ::testing::TestWithParam<std::string> {};

TEST_P(WaitingGreetings, neverCostAReturningFriendOrANewcomerHisPlace)
{
    auto arena = makeArena(GetParam());
    auto ann = arena->honestGuest("Ann", false);
    arena->run(1);
    arena->start();
    std::vector<std::unique_ptr<RawGuest>> watchers;
    while (arena->link().connectedPeers().size() < NearbyHostLink::kMaxGuests) {
        const std::string name = "Wes" + std::to_string(watchers.size());
        watchers.push_back(rawPeer(*arena, name + " ~0e0e", "127.0.0." + std::to_string(20 + watchers.size())));
        watchers.back()->send(NetMessage{NetMessage::Spectate{name}});
        arena->run(0.3);
        ASSERT_TRUE(watchers.back()->got(K::started)) << arena->seats();
    }
    ann.drop();
    arena->run(1);
    ASSERT_FALSE(arena->seated("Ann"));
    watchers.push_back(rawPeer(*arena, "Wes9 ~0e0e", "127.0.0.29"));
    watchers.back()->send(NetMessage{NetMessage::Spectate{"Wes9"}});
    arena->run(0.5);
    ASSERT_EQ(arena->link().connectedPeers().size(), NearbyHostLink::kMaxGuests) << arena->seats();

    std::vector<std::unique_ptr<RawGuest>> squatters(4);
    std::vector<double> age(4, 1);
    int opened = 0;
    const auto squat = [&] {
        for (std::size_t i = 0; i < squatters.size(); ++i) {
            age[i] += 0.1;
            if (age[i] < 0.4 && squatters[i] && squatters[i]->connected()) {
                continue;
            }
            if (squatters[i]) {
                unpump(*arena, squatters[i]);
            }
            squatters[i] = std::make_unique<RawGuest>(arena->port(), "Sq" + std::to_string(opened++) + " ~5a5a", false,
                                                      ("127.0.2." + std::to_string(1 + i)).c_str());
            arena->raws().push_back(squatters[i].get());
            age[i] = 0;
        }
    };
    for (int i = 0; i < 30; ++i) {
        squat();
        arena->run(0.1);
    }
    auto back = arena->honestGuest("Ann", false);
    EXPECT_GE(secondsWhile(*arena, [&] { return arena->seated("Ann"); }, squat), 0)
        << arena->name() << ": " << back.reason() << "; " << arena->seats();
    auto nina = arena->honestGuest("Nina", false);
    EXPECT_GE(secondsWhile(*arena, [&] { return nina.atTable(); }, squat), 0)
        << arena->name() << ": " << nina.reason() << "; " << arena->seats();
    EXPECT_GT(opened, 30);
    for (const auto& s : squatters) {
        unpump(*arena, s);
    }
    for (const auto& w : watchers) {
        unpump(*arena, w);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHost, WaitingGreetings, ::testing::Values("holdem", "blackjack", "stayfold"));

} // namespace
