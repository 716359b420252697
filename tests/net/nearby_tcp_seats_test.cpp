// Taking, leaving and getting back seats at a running Hold'em table over the real nearby links on
// 127.0.0.1: a peer hopping into the seats about to act, a watcher refused a seat, a guest who
// joined in the lobby coming back. The game's clock is virtual; each test stops by itself.
#include "core/name_form.hpp"
#include "net/seat_attackers.hpp"
#include "net/seat_keys.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::RawGuest;
using parlorix::testing::remoteSeatNamed;
using parlorix::testing::TcpTable;

namespace {

// Hands a table of the host and two quick guests deals in `seconds` with a third person who
// either sits once and spends his whole clock and every time bank on each turn, or hops: he
// watches, asks for the computer seat about to act, spends the time banks he finds there and
// leaves just before his clock runs out, again and again.
std::int64_t handsWithSlowPerson(bool hopper, double seconds)
{
    TcpTable t;
    parlorix::testing::SlowPerson person{t, hopper};
    parlorix::testing::startQuickTable(t, &person);
    TableSession& s = *t.host->session();
    const std::int64_t first = s.handNumber;
    for (double at = 0; at < seconds; at += 0.05) {
        person.step();
        t.run(0.05);
    }
    EXPECT_TRUE(person.person.connected());
    if (hopper) {
        EXPECT_GT(person.hops, 3) << "the hopper got seats";
    }
    return s.handNumber - first;
}

TEST(NearbyTcpSeats, aSeatHopperHoldsTheTableUpNoMoreThanAnHonestSlowPlayer)
{
    constexpr double kSeconds = 600;
    const std::int64_t slow = handsWithSlowPerson(false, kSeconds);
    const std::int64_t hopping = handsWithSlowPerson(true, kSeconds);
    std::printf("hands in %.0f s: with a slow player %lld, with a seat hopper %lld\n", kSeconds,
                static_cast<long long>(slow), static_cast<long long>(hopping));
    EXPECT_GE(slow, 3);
    EXPECT_GE(hopping, slow);
}

// A watcher who asks to play while the only computer seat is held for a friend who dropped is
// told why and goes on watching, however long; when its link ends later, its window says the
// connection was lost.
TEST(NearbyTcpSeats, aWatcherRefusedASeatKeepsWatchingAndHearsWhenTheLinkEnds)
{
    TcpTable t;
    GuestLobby& ann = t.join("Ann");
    t.join("Ben");
    t.host->setSeatCount(3);
    t.host->start(false);
    t.run(1);
    ASSERT_TRUE(ann.table());
    ann.link().close();
    t.run(1);
    ASSERT_EQ(t.host->lastInfo().at("vacant"), "1");

    GuestLobby& wes = t.join("Wes", true);
    t.run(1);
    ASSERT_TRUE(wes.table());
    ASSERT_TRUE(wes.table()->canTakeSeat());
    wes.table()->takeSeat();
    t.run(1);
    ASSERT_TRUE(wes.table()->seatNotice());
    EXPECT_EQ(*wes.table()->seatNotice(), TableHost::noEmptySeatReason("Wes"));
    EXPECT_FALSE(wes.closedReason());
    t.run(2 * toSeconds(NearbyHostLink::kAskWithin));
    EXPECT_FALSE(wes.lostConnection()) << "the watcher was let go";
    EXPECT_FALSE(wes.table()->endedReason());
    EXPECT_NE(std::find(t.host->session()->spectators.begin(), t.host->session()->spectators.end(),
                        t.hostLink->connectedPeers().back()),
              t.host->session()->spectators.end());
    const std::int64_t hand = wes.table()->state().handNumber;
    t.runHands(1);
    EXPECT_GT(wes.table()->state().handNumber, hand) << "the watcher still sees the game";

    // The host vanishes without a word.
    t.host.reset();
    t.hostLink.reset();
    t.run(1);
    ASSERT_TRUE(wes.table()->endedReason());
    EXPECT_EQ(*wes.table()->endedReason(), GuestConnection::kLost);
    EXPECT_TRUE(wes.table()->connectionLost());
}

// Two friends called Ann join in the lobby; the second sits as "Ann 2" and learns it with the
// first picture of the game. Her connection drops; she comes back under the name she was told
// and gets her own seat, not a third one as "Ann 3".
TEST(NearbyTcpSeats, aLobbyJoinerComesBackUnderHerNumberedName)
{
    TcpTable t;
    t.join("Ann");
    GuestLobby& second = t.join("Ann", false, "Other Ann ~0d0d");
    std::vector<std::string> told;
    auto kept = second.changed.connect([&] { told.push_back(second.seatName()); });
    t.host->start(true);
    t.run(2);
    ASSERT_TRUE(second.table());
    const std::int64_t seat = remoteSeatNamed(*t.host->session(), "Ann 2");
    ASSERT_GE(seat, 0);
    EXPECT_EQ(second.table()->state().mySeat, seat);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "Ann 2") << "the seat name is published when it becomes known";

    second.link().close();
    t.run(1);
    ASSERT_TRUE(t.host->session()->players[static_cast<std::size_t>(seat)].kind.isBot());
    GuestLobby& back = t.join(told.back(), false, "Other Ann ~0d0d");
    t.run(1);
    ASSERT_TRUE(back.table());
    EXPECT_EQ(back.table()->state().mySeat, seat);
    EXPECT_EQ(t.host->session()->players[static_cast<std::size_t>(seat)].name, "Ann 2");
    EXPECT_EQ(remoteSeatNamed(*t.host->session(), "Ann 3"), -1);
}

} // namespace

namespace {

// Friends whose names differ only in letter case (among them letters a capital "I" turns into
// "l" for the look-alike table) sit under numbered names, in the lobby and once the game runs.
TEST(NearbyTcpSeats, NamesThatDifferOnlyInCaseAreNumbered)
{
    TcpTable t;
    std::vector<GuestLobby*> lobbies;
    for (const char* name : {"Bill", "BILL", "Lisa", "LISA", "Mia"}) {
        lobbies.push_back(&t.join(name));
    }
    const std::vector<std::string> told{"Bill", "BILL 2", "Lisa", "LISA 2", "Mia"};
    t.host->setSeatCount(9);
    t.host->start(true);
    t.run(2);
    for (std::size_t i = 0; i < lobbies.size(); ++i) {
        ASSERT_TRUE(lobbies[i]->table());
        EXPECT_EQ(lobbies[i]->seatName(), told[i]);
        EXPECT_GE(remoteSeatNamed(*t.host->session(), told[i]), 0) << told[i];
    }
    // A newcomer at the running table.
    GuestLobby& mia = t.join("MIA");
    t.run(1);
    ASSERT_TRUE(mia.table()) << mia.closedReason().value_or("-");
    EXPECT_GE(remoteSeatNamed(*t.host->session(), "MIA 2"), 0);
}

} // namespace

namespace {

// Bob drops; greetings under his name, in any spelling (hidden characters, look-alike letters),
// from another device or claiming his device's peer name, with no secret or a wrong one, and his
// secret shown from another device, each get a seat of their own under a numbered name. Bob himself, from his device with the
// secret the host handed him, gets his seat (and with it his chips) back.
TEST(NearbyTcpSeats, aGreetingUnderADroppedFriendsNameDoesNotTakeHisSeat)
{
    TcpTable t;
    GuestLobby& bob = t.join("Bob");
    t.join("Ann");
    t.host->setTournament(false);
    t.host->start(true);
    t.run(1);
    TableSession& s = *t.host->session();
    const std::int64_t seat = remoteSeatNamed(s, "Bob");
    ASSERT_GE(seat, 0);
    bob.link().close();
    t.run(1);
    ASSERT_TRUE(s.players[static_cast<std::size_t>(seat)].kind.isBot());
    const std::string key = SeatKeys::shared().keyFor("Hana ~a1b2", "Bob");
    ASSERT_FALSE(key.empty()) << "the host handed Bob a secret with his seat";

    struct Forgery {
        std::string device;
        std::string name;
        std::string key;
    };
    const std::vector<Forgery> forgeries{
        {"Eve ~6666", "Bob", ""},        {"Eve ~6666", " Bob ", ""}, {"Eve ~6666", "bob", ""},
        {"Bob ~0c0c", "Bob", ""},        {"Bob ~0c0c", "Bob", "0123456789abcdef0123456789abcdef"},
        {"Eve ~6666", "Bob", key},
        {"Eve ~6666", "Bob\u200B", ""}, {"Eve ~6666", "\u2066Bob\u2069", ""}, {"Eve ~6666", "Bob\u00AD", ""},
        {"Eve ~6666", "B\u043Eb", ""},  {"Eve ~6666", "\uFF22ob", ""},
    };
    for (const auto& f : forgeries) {
        SCOPED_TRACE(f.device + " / '" + f.name + "' / " + (f.key.empty() ? "no secret" : f.key));
        // From another computer: one that sits down and leaves again from Bob's own address
        // counts as his household, which the table holds one seat for.
        RawGuest forger(t.hostLink->port(), f.device, true, "127.0.0.6");
        t.raws.push_back(&forger);
        forger.send(NetMessage{NetMessage::Hello{f.name, f.key}});
        t.run(1);
        EXPECT_TRUE(s.players[static_cast<std::size_t>(seat)].kind.isBot()) << "the held seat was taken";
        for (const auto& p : s.players) {
            if (p.kind.isRemote() && p.name != "Ann") {
                EXPECT_FALSE(sameName(p.name, "Bob")) << "a seat of its own is numbered: " << p.name;
            }
        }
        forger.send(NetMessage{NetMessage::Leave{}});
        t.run(0.5);
        t.raws.pop_back();
    }

    GuestLobby& back = t.join("Bob");
    t.run(1);
    ASSERT_TRUE(back.table()) << back.closedReason().value_or("-");
    EXPECT_EQ(back.table()->state().mySeat, seat);
    EXPECT_EQ(s.players[static_cast<std::size_t>(seat)].name, "Bob");
}

} // namespace

namespace {

// A name of a megabyte (one letter and combining marks, then a chain of joined emoji) is cut to
// a name of a few bytes, and every picture of the table still reaches everyone: the honest
// guest's and the long-named newcomer's screens follow the hands.
TEST(NearbyTcpSeats, aMegabyteNameLeavesEveryPictureGoingOut)
{
    TcpTable t;
    GuestLobby& ann = t.join("Ann");
    t.join("Ben");
    t.host->setTournament(false);
    t.host->start(true);
    t.run(1);
    std::string name = "Z";
    for (int i = 0; i < 300'000; ++i) name += "\u0301";
    for (int i = 0; i < 50'000; ++i) name += "\u200D\U0001F468";
    RawGuest zed(t.hostLink->port(), "Zed ~0d0d");
    t.raws.push_back(&zed);
    const auto unsendable = unsendableMessageCount.load();
    zed.send(NetMessage{NetMessage::Hello{name, ""}});
    t.run(1);
    TableSession& s = *t.host->session();
    std::optional<std::int64_t> seat;
    for (const auto& m : zed.received) {
        if (const auto* picture = m.as<NetMessage::State>()) {
            seat = picture->state.mySeat;
        }
    }
    ASSERT_TRUE(seat) << "the long-named newcomer is seated";
    EXPECT_TRUE(s.players[static_cast<std::size_t>(*seat)].kind.isRemote());
    EXPECT_LE(s.players[static_cast<std::size_t>(*seat)].name.size(), 160u);
    const auto pictures = zed.count(NetMessage::Kind::state);
    t.runHands(3);
    ASSERT_TRUE(ann.table());
    EXPECT_EQ(ann.table()->state().handNumber, s.handNumber);
    EXPECT_GT(zed.count(NetMessage::Kind::state), pictures);
    EXPECT_EQ(unsendableMessageCount.load(), unsendable);
    t.raws.clear();
}

} // namespace
