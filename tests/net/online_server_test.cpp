// The online service against a real chat server (Prosody on 127.0.0.1, see prosody_fixture).
// These tests run in real time on the event loop: each wait ends as soon as what it waits for
// has happened, with a time limit that only matters when something is broken.

#include "net/xml_stream_guard.hpp"
#include "platform/xmpp_online_service_tls.hpp"
#include "online_server_fixture.hpp"
#include "own_chat_client.hpp"

#include <QTcpServer>
#include <QTcpSocket>

#include <random>

using namespace parlorix;
using namespace parlorix::test;

namespace {

// A loopback relay in front of the server: frozen, it passes nothing either way, so the
// client behind it looks alive to the server but says nothing (a stalled machine).
class Relay {
public:
    explicit Relay(int target) : target_(target)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (auto* in = server_.nextPendingConnection()) {
                auto* out = new QTcpSocket(in);
                out->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(target_));
                QObject::connect(in, &QTcpSocket::readyRead, [this, in, out] {
                    const auto data = in->readAll();
                    if (!frozen) {
                        out->write(data);
                    }
                });
                QObject::connect(out, &QTcpSocket::readyRead, [this, in, out] {
                    const auto data = out->readAll();
                    if (!frozen) {
                        in->write(data);
                    }
                });
                QObject::connect(in, &QTcpSocket::disconnected, out, &QTcpSocket::disconnectFromHost);
                QObject::connect(out, &QTcpSocket::disconnected, in, &QTcpSocket::disconnectFromHost);
            }
        });
    }
    int port() const { return server_.serverPort(); }
    bool frozen = false;

private:
    QTcpServer server_;
    int target_;
};

} // namespace

TEST_F(OnlineServerTest, ThreeFriendsMeetAtATableAndLoseTheirGuests)
{
    // Ana creates her account in the app; Ben and Cid were made by the server's administrator.
    auto ana = client();
    auto ben = client();
    auto cid = client();
    bool created = false;
    std::optional<std::string> createProblem;
    ana->createAccount(account("ana"), "ana-secret", server(), [&](std::optional<std::string> p) {
        createProblem = p;
        created = true;
    });
    ASSERT_TRUE(waitFor([&] { return created; }));
    ASSERT_FALSE(createProblem) << *createProblem;
    EXPECT_TRUE(ana->signedIn());
    ASSERT_TRUE(prosody_->registerUser("ben", "ben-secret"));
    ASSERT_TRUE(prosody_->registerUser("cid", "cid-secret"));
    // Ben goes through a relay that can freeze.
    Relay relay(prosody_->port());
    ASSERT_FALSE(signIn(*ben, account("ben"), "ben-secret", relay.port()));
    ASSERT_FALSE(signIn(*cid, account("cid"), "cid-secret"));

    befriend(*ana, *ben);
    befriend(*ana, *cid);
    EXPECT_EQ(ana->friends().size(), 2u);

    // Ana's photo comes to Ben from her card.
    const Bytes photo{0x89, 'P', 'N', 'G', 1, 2, 3};
    std::optional<bool> stored;
    ana->publishPhoto(photo, "image/png", [&](bool ok) { stored = ok; });
    ASSERT_TRUE(waitFor([&] { return stored.has_value(); }));
    EXPECT_TRUE(*stored);
    EXPECT_EQ(ana->photo(), photo);
    std::optional<Bytes> seen;
    bool answered = false;
    ben->loadPhoto(ana->account(), [&](std::optional<Bytes> p) {
        seen = p;
        answered = true;
    });
    ASSERT_TRUE(waitFor([&] { return answered; }));
    EXPECT_EQ(seen, photo);

    // Ana invites both; both accept; she starts.
    const OnlineLink::Timing quick{std::chrono::milliseconds(300), std::chrono::milliseconds(1500)};
    auto host = OnlineModel::create(*ana, scheduler, OnlineModel::Role::host, std::nullopt,
                                    ana->friends(), "Ana");
    host->setLinkTiming(quick);
    ASSERT_TRUE(waitFor([&] { return ben->invites().size() == 1 && cid->invites().size() == 1; }));
    EXPECT_EQ(ben->invites()[0].fromName, "ana") << "as Ben's contact list names her";
    std::vector<std::shared_ptr<OnlineModel>> guests;
    for (auto* g : {ben.get(), cid.get()}) {
        const auto invite = g->invites()[0];
        g->acceptInvite(invite);
        guests.push_back(OnlineModel::create(*g, scheduler, OnlineModel::Role::guest, invite, {}, "guest"));
        guests.back()->setLinkTiming(quick);
    }
    ASSERT_TRUE(waitFor([&] { return host->invitees().size() == 2 && host->canPlay()
                                     && host->invitees()[0].answer == OnlineModel::Invitee::Answer::accepted
                                     && host->invitees()[1].answer == OnlineModel::Invitee::Answer::accepted; }));
    host->play();
    ASSERT_TRUE(waitFor([&] { return guests[0]->link() && guests[1]->link(); }));

    // Messages both ways, one of them in several stanzas.
    std::vector<std::pair<std::string, NetMessage>> atHost, atBen, atCid;
    std::vector<std::string> lost;
    host->link()->onMessage = [&](const std::string& from, const NetMessage& m) { atHost.emplace_back(from, m); };
    host->link()->onPeerDisconnected = [&](const std::string& peer) { lost.push_back("host lost " + peer); };
    guests[0]->link()->onMessage = [&](const std::string& from, const NetMessage& m) { atBen.emplace_back(from, m); };
    guests[0]->link()->onPeerDisconnected = [&](const std::string& peer) { lost.push_back("ben lost " + peer); };
    guests[1]->link()->onMessage = [&](const std::string& from, const NetMessage& m) { atCid.emplace_back(from, m); };
    std::string longName;
    std::mt19937 gen(1);
    for (int i = 0; i < 12'000; ++i) {
        longName.push_back(static_cast<char>('a' + gen() % 26));
    }
    for (auto& g : guests) {
        g->link()->send(NetMessage{NetMessage::Version{protocolVersion}}, g->hostId());
        g->link()->send(NetMessage{NetMessage::Hello{"guest"}}, g->hostId());
    }
    host->link()->send(NetMessage{NetMessage::Rejected{longName}}, account("ben"));
    host->link()->send(NetMessage{NetMessage::Started{}}, account("ben"));
    host->link()->send(NetMessage{NetMessage::Started{}}, account("cid"));
    ASSERT_TRUE(waitFor([&] { return atHost.size() == 4 && atBen.size() == 2 && atCid.size() == 1; }));
    EXPECT_EQ(atBen[0].second, (NetMessage{NetMessage::Rejected{longName}}));
    EXPECT_EQ(atBen[1].second.kind(), NetMessage::Kind::started);
    EXPECT_EQ(atHost[0].second.kind(), NetMessage::Kind::version);

    // A corrupt part from a match player is counted and dropped.
    const auto before = undecodableMessageCount.load();
    OnlineEnvelope corrupt;
    corrupt.kind = OnlineEnvelope::Kind::data;
    corrupt.match = host->match();
    corrupt.part = OnlinePart{100, 0, 1, "%%%%"};
    cid->sendEnvelope(ana->fullAddress(), corrupt);
    ASSERT_TRUE(waitFor([&] { return undecodableMessageCount.load() == before + 1; }));

    // Cid's program dies: the server tells Ana.
    cid->abortConnection();
    ASSERT_TRUE(waitFor([&] { return !lost.empty(); }));
    EXPECT_EQ(lost, std::vector<std::string>{"host lost cid@localhost"});
    lost.clear();

    // Ben stalls behind the relay: the beats stop and both sides give up on each other.
    relay.frozen = true;
    ASSERT_TRUE(waitFor([&] { return lost.size() == 2; }, 6000));
    EXPECT_EQ(std::count(lost.begin(), lost.end(), "host lost ben@localhost"), 1);
    EXPECT_EQ(std::count(lost.begin(), lost.end(), "ben lost ana@localhost"), 1);
    relay.frozen = false;
}

TEST_F(OnlineServerTest, TheHostLeavingIsHeardAfterItsLastMessage)
{
    ASSERT_TRUE(prosody_->registerUser("dan", "d"));
    ASSERT_TRUE(prosody_->registerUser("eva", "e"));
    auto dan = client();
    auto eva = client();
    ASSERT_FALSE(signIn(*dan, account("dan"), "d"));
    ASSERT_FALSE(signIn(*eva, account("eva"), "e"));
    befriend(*dan, *eva);
    ASSERT_TRUE(waitFor([&] { return eva->isAvailable(dan->fullAddress()); }));
    auto hostLink = OnlineLink::create(*dan, scheduler, "m", {{eva->account(), eva->fullAddress()}});
    auto guestLink = OnlineLink::create(*eva, scheduler, "m", {{dan->account(), dan->fullAddress()}});
    std::vector<std::string> heard;
    guestLink->onMessage = [&](const std::string&, const NetMessage& m) { heard.push_back(std::string(keyOf(m.kind()))); };
    guestLink->onPeerDisconnected = [&](const std::string&) { heard.push_back("gone"); };
    hostLink->send(NetMessage{NetMessage::HostClosed{"The host closed the table."}}, eva->account());
    hostLink->close();
    dan->signOut();
    ASSERT_TRUE(waitFor([&] { return heard.size() >= 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"hostClosed", "gone"}));
}

TEST_F(OnlineServerTest, WrongPasswordUntrustedServerAndStrangers)
{
    ASSERT_TRUE(prosody_->registerUser("fay", "right"));
    ASSERT_TRUE(prosody_->registerUser("gus", "g"));
    ASSERT_TRUE(prosody_->registerUser("hal", "h"));
    auto fay = client();
    EXPECT_EQ(signIn(*fay, account("fay"), "wrong"), "The online service did not accept that account and password.");
    EXPECT_FALSE(fay->signedIn());
    EXPECT_EQ(fay->problem(), "The online service did not accept that account and password.");

    auto wary = client(prosody_->otherCaFile());
    EXPECT_EQ(signIn(*wary, account("fay"), "right"),
              "The online service could not prove who it is, so Parlorix did not sign in.");
    EXPECT_FALSE(wary->signedIn());

    // Registering a name that exists.
    bool done = false;
    std::optional<std::string> problem;
    wary = client();
    wary->createAccount(account("fay"), "x", server(), [&](std::optional<std::string> p) {
        problem = p;
        done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(problem, "That account name is taken on this server.");

    // A stranger's invitation is dropped unread; a friend's comes through after it.
    ASSERT_FALSE(signIn(*fay, account("fay"), "right"));
    auto gus = client();
    auto hal = client();
    ASSERT_FALSE(signIn(*gus, account("gus"), "g"));
    ASSERT_FALSE(signIn(*hal, account("hal"), "h"));
    befriend(*fay, *gus);
    OnlineEnvelope invite;
    invite.kind = OnlineEnvelope::Kind::invite;
    invite.match = "abc";
    invite.body = "Join my Parlorix poker table!";
    hal->sendEnvelope(fay->account(), invite);
    invite.match = "def";
    invite.name = "Gus\nthe great";
    gus->sendEnvelope(fay->account(), invite);
    ASSERT_TRUE(waitFor([&] { return !fay->invites().empty(); }));
    ASSERT_EQ(fay->invites().size(), 1u);
    EXPECT_EQ(fay->invites()[0].match, "def");
    EXPECT_EQ(fay->invites()[0].fromName, "gus") << "as Fay's contact list names him, not as he wrote";
}

namespace {

PokerAction passive(const OptionsInfo& o)
{
    return o.canCheck ? PokerAction::check() : PokerAction::call();
}

// Two friends meet at an online table through the server.
struct TwoAtATable : OnlineTables {
    std::shared_ptr<OnlineTable> hostTable;
    std::shared_ptr<OnlineTable> guestTable;

    // The host invites the guest, who accepts; the host presses Play. False when they did not
    // meet.
    bool meet(XmppOnlineService& host, XmppOnlineService& guest, const std::string& hostName,
              const std::string& guestName)
    {
        hostTable = this->host(host, hostName);
        guestTable = accept(guest, guestName);
        return guestTable && play(*hostTable, {guestTable});
    }
};

} // namespace

TEST_F(OnlineServerTest, TwoFriendsPlayHoldemAtTheInvitersTable)
{
    ASSERT_TRUE(prosody_->registerUser("ida", "i"));
    ASSERT_TRUE(prosody_->registerUser("jon", "j"));
    auto ida = client();
    auto jon = client();
    ASSERT_FALSE(signIn(*ida, account("ida"), "i"));
    ASSERT_FALSE(signIn(*jon, account("jon"), "j"));
    befriend(*ida, *jon);

    // Ida invites Jon; he accepts; she presses Play.
    TwoAtATable two;
    ASSERT_TRUE(two.meet(*ida, *jon, "Ida", "Jon"));
    PacedClock& paced = two.paced;
    auto& idaTable = two.hostTable;
    auto& jonTable = two.guestTable;

    // Both reach the table: the host's lobby seats Jon, his lobby shows Ida's.
    TableHost& host = *idaTable->host();
    GuestLobby& lobby = *jonTable->lobby();
    EXPECT_TRUE(host.isOnline());
    EXPECT_EQ(host.waitMinutes(), 0);
    ASSERT_TRUE(paced.waitFor([&] { return host.guests().size() == 1 && lobby.lobby().has_value(); }));
    EXPECT_EQ(host.guests()[0].id, jon->account());
    EXPECT_EQ(lobby.lobby()->hostName, "Ida");

    host.start(false);
    auto session = host.session();
    ASSERT_TRUE(session);
    ASSERT_TRUE(paced.waitFor([&] { return lobby.table() != nullptr; }));
    RemoteTable& remote = *lobby.table();
    const auto jonSeat = [&]() -> std::int64_t {
        for (std::size_t i = 0; i < session->players.size(); ++i) {
            if (session->players[i].kind.isRemote()) return static_cast<std::int64_t>(i);
        }
        return -1;
    }();
    ASSERT_GE(jonSeat, 0);

    // They play until Jon has acted and two hands are over.
    int jonActions = 0;
    std::optional<TableState> answered; // the picture Jon last answered
    QElapsedTimer real;
    real.start();
    while ((session->handNumber < 3 || jonActions == 0) && real.elapsed() < 60'000) {
        if (remote.state().options && answered != remote.state()) {
            remote.act(passive(*remote.state().options));
            answered = remote.state();
            ++jonActions;
            paced.pump();
            continue;
        }
        const PhaseInfo phase = session->state().phase;
        if (phase.kind == PhaseInfo::Case::waiting && phase.seat == jonSeat) {
            paced.pump(); // his turn, or his answer, is on its way
            continue;
        }
        paced.clock.advance(0.05);
        paced.pump(1);
        if (session->state().options) {
            session->act(passive(*session->state().options));
        }
    }
    EXPECT_GE(session->handNumber, 3);
    EXPECT_GT(jonActions, 0);
    ASSERT_TRUE(remote.state().mySeat);
    EXPECT_EQ(*remote.state().mySeat, jonSeat);
    EXPECT_EQ(remote.state().seats.at(static_cast<std::size_t>(jonSeat)).name, "Jon");
    const std::string ranOut = "Jon ran out of time";
    for (const auto& line : session->state().log) {
        EXPECT_NE(line, ranOut);
    }

    // Ida leaves: Jon hears that the table closed.
    idaTable->leave();
    ASSERT_TRUE(paced.waitFor([&] { return lobby.closedReason().has_value(); }));
    EXPECT_EQ(lobby.closedReason(), "The host closed the table.");
    EXPECT_EQ(remote.endedReason(), "The host closed the table.");
}

// Every connection lets go of its TLS step once it is over, whether it ended by signing out,
// a refused password or a certificate nobody trusts; the trust store is read once per service.
TEST_F(OnlineServerTest, EveryConnectionReleasesItsTls)
{
    ASSERT_TRUE(prosody_->registerUser("ida", "i"));
    auto ida = client();
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(signIn(*ida, account("ida"), "i"));
        EXPECT_EQ(XmppTls::liveCount(), 1);
        ida->signOut();
        EXPECT_TRUE(waitFor([] { return XmppTls::liveCount() == 0; })) << XmppTls::liveCount() << " still alive";
    }
    EXPECT_TRUE(signIn(*ida, account("ida"), "wrong"));
    EXPECT_TRUE(waitFor([] { return XmppTls::liveCount() == 0; }));
    auto wary = client(prosody_->otherCaFile());
    EXPECT_TRUE(signIn(*wary, account("ida"), "i"));
    EXPECT_TRUE(waitFor([] { return XmppTls::liveCount() == 0; }));
    // A service going away with its connection up takes the connection's TLS with it.
    ASSERT_FALSE(signIn(*ida, account("ida"), "i"));
    ida.reset();
    EXPECT_EQ(XmppTls::liveCount(), 0);
}

// The same account signed in on a second computer: the server hands the session to the newer
// one; the first is told why and stays signed out, so the two do not take turns.
TEST_F(OnlineServerTest, SigningInOnASecondComputerSignsTheFirstOutForGood)
{
    ASSERT_TRUE(prosody_->registerUser("kim", "k"));
    auto first = client();
    auto second = client();
    ASSERT_FALSE(signIn(*first, account("kim"), "k"));
    int lost = 0;
    ScopedConnection watch = first->connectionLost.connect([&] { ++lost; });
    ASSERT_FALSE(signIn(*second, account("kim"), "k"));
    ASSERT_TRUE(waitFor([&] { return !first->signedIn(); }));
    EXPECT_EQ(first->problem(), "This account was signed in on another computer, so Parlorix signed out here.");
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(first->mightSignIn());
    waitFor([] { return false; }, 500);
    EXPECT_TRUE(second->signedIn());
    EXPECT_FALSE(first->signedIn());
}

// The host's own link goes silent at the running table (its network freezes): its keepalive
// notices within the (shortened) deadline and the host's Settings and table say the connection
// failed; the server then reports the host gone, and the guest's table says the host was lost
// while the guest stays signed in.
TEST_F(OnlineServerTest, TheHostsSilentLinkIsNoticedAndEachSideSaysWhatHappened)
{
    ASSERT_TRUE(prosody_->registerUser("lea", "l"));
    ASSERT_TRUE(prosody_->registerUser("max", "m"));
    XmppOnlineService::Options quick;
    quick.caFiles = {prosody_->caFile()};
    quick.pingAfter = std::chrono::milliseconds(300);
    quick.replyWithin = std::chrono::milliseconds(500);
    auto lea = std::make_unique<XmppOnlineService>(quick);
    auto max = client();
    Relay relay(prosody_->port());
    ASSERT_FALSE(signIn(*lea, account("lea"), "l", relay.port()));
    ASSERT_FALSE(signIn(*max, account("max"), "m"));
    befriend(*lea, *max);

    TwoAtATable two;
    ASSERT_TRUE(two.meet(*lea, *max, "Lea", "Max"));
    PacedClock& paced = two.paced;
    auto& leaTable = two.hostTable;
    auto& maxTable = two.guestTable;
    ASSERT_TRUE(paced.waitFor([&] { return leaTable->host()->guests().size() == 1; }));
    leaTable->host()->start(false);
    ASSERT_TRUE(paced.waitFor([&] { return maxTable->lobby()->table() != nullptr; }));

    relay.frozen = true;
    QElapsedTimer real;
    real.start();
    ASSERT_TRUE(paced.waitFor([&] { return !lea->signedIn(); }, 3000)) << "the host's silent link was not noticed";
    EXPECT_LT(real.elapsed(), 2000);
    const std::string failed = "The online service connection failed.";
    EXPECT_EQ(lea->problem(), failed);
    ASSERT_TRUE(paced.waitFor([&] { return leaTable->host()->warning().has_value(); }));
    EXPECT_EQ(leaTable->host()->warning(), failed);

    ASSERT_TRUE(paced.waitFor([&] { return maxTable->lobby()->table()->endedReason().has_value(); }, 5000));
    EXPECT_EQ(maxTable->lobby()->table()->endedReason(), "The connection to the host was lost.");
    EXPECT_TRUE(maxTable->lobby()->table()->connectionLost());
    EXPECT_TRUE(max->signedIn());
    EXPECT_EQ(max->problem(), std::nullopt);
}

namespace {

// A stranger's own chat client that sends whatever XML it likes once signed in: what a hostile
// account can make the server deliver. gloox's blocking socket, polled by the test.
class RawClient final : public OwnChatClient {
public:
    RawClient(const std::string& account, const std::string& password, int port, const std::string& caFile)
        : OwnChatClient(account + "/raw", password, port, caFile)
    {
    }
    void sendRaw(const std::string& xml) { send(xml); }
};

} // namespace

namespace {

std::string nestedIn(const std::string& open, const std::string& close, int levels)
{
    std::string out = open;
    for (int i = 0; i < levels; ++i) {
        out += "<a>";
    }
    for (int i = 0; i < levels; ++i) {
        out += "</a>";
    }
    return out + close;
}

} // namespace

// A stranger sends the player stanzas past the guard's limits (a chat message, a headline, a
// directed presence and an iq nested too deep), and a message of 8,200 empty elements; the
// server delivers them as they are. They are dropped, the player stays signed in and a
// friend's invitation still comes through. One sent while the player is away is stored by the
// server and delivered at the next sign-in: dropped too, the sign-in holds.
TEST_F(OnlineServerTest, AStrangersHostileStanzasAreDroppedAndThePlayerStaysSignedIn)
{
    ASSERT_TRUE(prosody_->registerUser("nia", "n"));
    ASSERT_TRUE(prosody_->registerUser("eve", "e"));
    ASSERT_TRUE(prosody_->registerUser("oto", "o"));
    auto nia = client();
    auto oto = client();
    ASSERT_FALSE(signIn(*nia, account("nia"), "n"));
    ASSERT_FALSE(signIn(*oto, account("oto"), "o"));
    befriend(*nia, *oto);
    RawClient eve(account("eve"), "e", prosody_->port(), prosody_->caFile());
    ASSERT_TRUE(eve.connect(false));
    ASSERT_TRUE(waitFor([&] {
        eve.recv(0);
        return eve.up;
    })) << "the stranger could not sign in";
    int lost = 0;
    ScopedConnection watch = nia->connectionLost.connect([&] { ++lost; });
    OnlineEnvelope invite;
    invite.kind = OnlineEnvelope::Kind::invite;
    invite.body = "Join my Parlorix poker table!";
    // A friend's invitation, and whether it came.
    const auto invited = [&](const std::string& match) {
        invite.match = match;
        oto->sendEnvelope(nia->account(), invite);
        return waitFor([&] {
            eve.recv(0);
            const auto& got = nia->invites();
            return std::any_of(got.begin(), got.end(), [&](const auto& i) { return i.match == match; });
        });
    };

    const std::string to = nia->fullAddress();
    const auto before = droppedStanzaCount.load();
    eve.sendRaw(nestedIn("<message to='" + to + "' type='chat'><body>hi</body>", "</message>", 31));
    eve.sendRaw(nestedIn("<message to='" + to + "' type='headline'>", "</message>", 31));
    eve.sendRaw(nestedIn("<presence to='" + to + "'>", "</presence>", 31));
    eve.sendRaw(nestedIn("<iq to='" + to + "' type='get' id='deep'>", "</iq>", 32));
    std::string wide = "<message to='" + to + "'>";
    for (int i = 0; i < 8200; ++i) {
        wide += "<a/>";
    }
    eve.sendRaw(wide + "</message>");
    ASSERT_TRUE(waitFor([&] {
        eve.recv(0);
        return droppedStanzaCount.load() - before >= 4;
    })) << "the stranger's stanzas did not arrive";
    ASSERT_TRUE(invited("after-the-stranger"));
    EXPECT_TRUE(nia->signedIn());
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(nia->problem(), std::nullopt);

    // Away, a deep chat message is stored for the player; it comes with the next sign-in.
    nia->signOut();
    ASSERT_TRUE(waitFor([&] {
        eve.recv(0);
        return !nia->signedIn();
    }));
    const auto stored = droppedStanzaCount.load();
    eve.sendRaw(nestedIn("<message to='" + account("nia") + "' type='chat'><body>hi</body>", "</message>", 31));
    waitFor([&] {
        eve.recv(0);
        return false;
    }, 300);
    ASSERT_FALSE(signIn(*nia, account("nia"), "n"));
    ASSERT_TRUE(waitFor([&] {
        eve.recv(0);
        return droppedStanzaCount.load() > stored;
    })) << "the stored message never came";
    ASSERT_TRUE(invited("after-the-stored-message"));
    EXPECT_TRUE(nia->signedIn());
    eve.disconnect();
}
