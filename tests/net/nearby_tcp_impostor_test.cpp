// A computer that answers under the host's peer name, against the Hold'em, 21 and Stay or Fold
// hosts over the real nearby links on 127.0.0.x: what a returning guest tells it is worth
// nothing at the real table. The game's clock is virtual; each test stops by itself.
#include "net/nearby_tcp_arenas.hpp"
#include "net/seat_keys.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;
using K = NetMessage::Kind;

namespace {

// The program's seat secrets for one test, kept apart from the other tests'.
struct OwnSeatKeys {
    OwnSeatKeys() { SeatKeys::setShared(&keys); }
    ~OwnSeatKeys() { SeatKeys::setShared(nullptr); }
    SeatKeys keys;
};

// Listens on 127.0.0.3 under the host's own peer name and notes every greeting it gets; a
// greeting that asks for a challenge is posed `challenge` (the one the real host posed to the
// impostor's own connection).
struct RelayingHost {
    explicit RelayingHost(ManualScheduler& clock)
        : link(std::make_shared<NearbyHostLink>(clock, "Hana ~a1b2", nullptr, QHostAddress("127.0.0.3")))
    {
        link->onMessage = [this](const std::string& peer, const NetMessage& m) {
            if (const auto* hello = m.as<NetMessage::Hello>()) {
                hellos.push_back(*hello);
                if (hello->proof && hello->proof->empty() && !challenge.empty()) {
                    link->send(NetMessage{NetMessage::Challenge{challenge}}, peer);
                }
            }
        };
        link->setOpen(true, {{"table", "Hana's table"}});
    }
    NearbyEndpoint endpoint() const { return {{QHostAddress("127.0.0.3")}, link->port()}; }

    std::shared_ptr<NearbyHostLink> link;
    std::vector<NetMessage::Hello> hellos;
    std::string challenge;
};

std::unique_ptr<RawGuest> rawPeer(Arena& arena, const std::string& device, const char* from)
{
    auto peer = std::make_unique<RawGuest>(arena.port(), device, true, from);
    arena.raws().push_back(peer.get());
    return peer;
}

std::string lastChallenge(const RawGuest& peer)
{
    std::string nonce;
    for (const auto& m : peer.received) {
        if (const auto* c = m.as<NetMessage::Challenge>()) {
            nonce = c->nonce;
        }
    }
    return nonce;
}

// Ana sits at the running table and her program dies. Started again, it greets a fake host
// first, which poses it the challenge the real host posed to the impostor's own connection.
// Everything it said there, passed on at once over that connection and replayed over others
// from other computers under her device name, and her secret itself from another computer,
// leave her seat held; Ana herself, back at the real host, sits in it again within 10 s.
class Impostor : public ::testing::TestWithParam<std::string> {};

TEST_P(Impostor, whatAReturningGuestToldAFakeHostDoesNotTakeHerHeldSeat)
{
    OwnSeatKeys own;
    auto arena = makeArena(GetParam());
    auto ana = arena->honestGuest("Ana", false);
    arena->run(1.5);
    ASSERT_TRUE(arena->inLobby("Ana"));
    arena->start();
    ASSERT_TRUE(arena->seated("Ana")) << arena->seats();
    const std::string key = own.keys.keyFor("Hana ~a1b2", "Ana");
    ASSERT_FALSE(key.empty());
    ana.drop();
    arena->run(1);
    ASSERT_FALSE(arena->seated("Ana"));

    // The impostor's own connection to the table, from another computer under Ana's device
    // name, saying it holds a secret of this table.
    auto relay = rawPeer(*arena, "Ana ~0c0c", "127.0.0.2");
    relay->send(NetMessage{NetMessage::Hello{"Ana", "", ""}});
    arena->run(1);
    RelayingHost fake(arena->clock());
    fake.challenge = lastChallenge(*relay);
    ASSERT_FALSE(fake.challenge.empty()) << "the host poses a challenge to a greeting that says it holds a secret";

    auto fooled = arena->honestGuest("Ana", false, fake.endpoint());
    arena->run(2);
    ASSERT_GE(fake.hellos.size(), 2u) << "Ana's program asked for a challenge and answered it";
    for (const auto& hello : fake.hellos) {
        EXPECT_EQ(hello.key, "") << "the secret itself never goes out";
        EXPECT_EQ(hello.proof.value_or("").find(key), std::string::npos);
    }
    fooled.drop();

    for (const auto& hello : fake.hellos) {
        relay->send(NetMessage{hello});
    }
    auto replay = rawPeer(*arena, "Ana ~0c0c", "127.0.0.4");
    replay->send(NetMessage{NetMessage::Hello{"Ana", "", ""}});
    for (const auto& hello : fake.hellos) {
        replay->send(NetMessage{hello});
    }
    auto thief = rawPeer(*arena, "Ana ~0c0c", "127.0.0.5");
    thief->send(NetMessage{NetMessage::Hello{"Ana", key}});
    arena->run(2);
    EXPECT_FALSE(arena->seated("Ana")) << arena->name() << ": " << arena->seats();
    for (auto* peer : {relay.get(), replay.get(), thief.get()}) {
        std::erase(arena->raws(), peer);
        peer->disconnect();
    }

    auto back = arena->honestGuest("Ana", false);
    const TimePoint from = arena->clock().now();
    for (int step = 0; step < 40 && !(arena->seated("Ana") && back.atTable()); ++step) {
        arena->run(0.25);
    }
    EXPECT_TRUE(arena->seated("Ana") && back.atTable()) << arena->name() << ": " << arena->seats();
    EXPECT_LE(toSeconds(arena->clock().now() - from), 10);
}

INSTANTIATE_TEST_SUITE_P(EveryHost, Impostor, ::testing::Values("holdem", "blackjack", "stayfold"));

} // namespace
