// A guest the host removed from an online table, through a real chat server (Prosody on
// 127.0.0.1, see prosody_fixture): however his program greets the table again, from the
// address he played from or from another computer of his account, he stays out of that table;
// the other guest plays on, and the host's next table takes him.

#include "net/table_reasons.hpp"
#include "online_server_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace parlorix;
using namespace parlorix::test;

namespace {

// A program of the removed guest's account that keeps talking to the host's table as if
// nothing had happened: it packs each message itself, numbered past anything sent before, so
// that only the host's side decides what is heard.
class Insister {
public:
    Insister(XmppOnlineService& from, std::string hostAddress, std::string match)
        : from_(from), host_(std::move(hostAddress)), match_(std::move(match))
    {
    }
    // The protocol version, then the wish to play or to watch.
    void greet(bool spectate)
    {
        send(NetMessage{NetMessage::Version{protocolVersion}});
        send(spectate ? NetMessage{NetMessage::Spectate{"Sue"}} : NetMessage{NetMessage::Hello{"Sue"}});
    }
    static constexpr int kStanzasPerGreeting = 2;

private:
    void send(const NetMessage& message)
    {
        OnlineEnvelope envelope;
        envelope.kind = OnlineEnvelope::Kind::data;
        envelope.match = match_;
        envelope.part = packOnlineMessage(*encodeSentMessage(message), ++seq_).value().at(0);
        from_.sendEnvelope(host_, envelope);
    }

    XmppOnlineService& from_;
    std::string host_;
    std::string match_;
    std::uint64_t seq_ = 1'000'000;
};

bool hasPeer(const std::vector<std::string>& peers, const std::string& who)
{
    return std::find(peers.begin(), peers.end(), who) != peers.end();
}

std::vector<std::string> guestIds(const TableHost& host)
{
    std::vector<std::string> ids;
    for (const auto& g : host.guests()) {
        ids.push_back(g.id);
    }
    return ids;
}

std::vector<std::string> seatedPeers(const TableSession& session)
{
    std::vector<std::string> peers;
    for (const auto& p : session.players) {
        if (p.kind.isRemote()) {
            peers.push_back(p.kind.peer);
        }
    }
    return peers;
}

} // namespace

TEST_F(OnlineServerTest, AGuestTheHostRemovedStaysOutOfThatTableFromEveryAddressOfHisAccount)
{
    for (const char* node : {"ray", "sue", "tom"}) {
        ASSERT_TRUE(prosody_->registerUser(node, node));
    }
    auto ray = client();
    auto sue = client();
    auto tom = client();
    auto suesLaptop = client({}, "laptop");
    ASSERT_FALSE(signIn(*ray, account("ray"), "ray"));
    ASSERT_FALSE(signIn(*sue, account("sue"), "sue"));
    ASSERT_FALSE(signIn(*tom, account("tom"), "tom"));
    ASSERT_FALSE(signIn(*suesLaptop, account("sue"), "sue"));
    ASSERT_TRUE(sue->signedIn()) << "a second resource of the account signs nobody out";
    befriend(*ray, *sue);
    befriend(*ray, *tom);

    // Ray invites Sue and Tom; both accept and wait in his lobby.
    OnlineTables tables;
    PacedClock& paced = tables.paced;
    auto rayTable = tables.host(*ray, "Ray");
    auto sueTable = tables.accept(*sue, "Sue");
    auto tomTable = tables.accept(*tom, "Tom");
    ASSERT_TRUE(sueTable && tomTable && tables.play(*rayTable, {sueTable, tomTable}));
    TableHost& host = *rayTable->host();
    GuestLobby& sueLobby = *sueTable->lobby();
    GuestLobby& tomLobby = *tomTable->lobby();
    ASSERT_TRUE(paced.waitFor([&] { return host.guests().size() == 2 && tomLobby.lobby(); }));
    const std::string match = rayTable->model().match();

    // What of the match reaches Ray's program from Sue's account, and Sue's from Ray's.
    int fromSue = 0;
    ScopedConnection atRay = ray->envelopeReceived.connect([&](const std::string& from, const OnlineEnvelope& e) {
        if (bareAddress(from) == sue->account() && e.match == match && e.kind == OnlineEnvelope::Kind::data) {
            ++fromSue;
        }
    });
    bool byeToSue = false;
    ScopedConnection atSue = sue->envelopeReceived.connect([&](const std::string& from, const OnlineEnvelope& e) {
        byeToSue = byeToSue || (from == ray->fullAddress() && e.match == match && e.kind == OnlineEnvelope::Kind::bye);
    });

    host.removeGuest(sue->account());
    ASSERT_TRUE(paced.waitFor([&] { return sueLobby.closedReason().has_value(); }));
    EXPECT_EQ(sueLobby.closedReason(), TableReasons::removed);
    EXPECT_TRUE(paced.waitFor([&] { return byeToSue; })) << "the host's link to her stays open";

    // Her program greets again where she played from, and her laptop joins in on the same
    // match; each greeting has reached Ray's program before anything is looked at.
    std::vector<Insister> sues;
    sues.emplace_back(*sue, ray->fullAddress(), match);
    sues.emplace_back(*suesLaptop, ray->fullAddress(), match);
    const auto greetAgain = [&](bool spectate) {
        fromSue = 0;
        for (auto& one : sues) {
            one.greet(spectate);
        }
        const bool arrived = paced.waitFor([&] { return fromSue == int(sues.size()) * Insister::kStanzasPerGreeting; });
        paced.pump();
        return arrived;
    };
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(greetAgain(false));
        EXPECT_FALSE(hasPeer(guestIds(host), sue->account())) << "back in the lobby after " << round + 1 << " greetings";
    }
    EXPECT_EQ(guestIds(host), std::vector<std::string>{tom->account()});
    EXPECT_FALSE(tomLobby.closedReason());

    // Nor once the game runs, as a player or as a watcher; Tom plays.
    host.start(true);
    auto session = host.session();
    ASSERT_TRUE(session);
    ASSERT_TRUE(paced.waitFor([&] { return tomLobby.table() != nullptr; }));
    ASSERT_FALSE(session->openSeats().empty()) << "a newcomer would find a seat";
    ASSERT_TRUE(greetAgain(false));
    ASSERT_TRUE(greetAgain(true));
    EXPECT_EQ(seatedPeers(*session), std::vector<std::string>{tom->account()});
    EXPECT_FALSE(hasPeer(session->spectators, sue->account()));
    EXPECT_FALSE(tomLobby.table()->endedReason());

    // Ray's next table is a new one: Sue is welcome there.
    rayTable->leave();
    ASSERT_TRUE(paced.waitFor([&] { return tomLobby.closedReason().has_value(); }));
    auto rayAgain = tables.host(*ray, "Ray");
    auto sueAgain = tables.accept(*sue, "Sue");
    ASSERT_TRUE(sueAgain && tables.play(*rayAgain, {sueAgain}));
    ASSERT_TRUE(paced.waitFor([&] { return rayAgain->host()->guests().size() == 1; }));
    EXPECT_EQ(rayAgain->host()->guests()[0].id, sue->account());
    EXPECT_FALSE(sueAgain->lobby()->closedReason());
}
