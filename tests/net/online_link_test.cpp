/*
 * Runs one match of a host and two guests over an in-memory online service and checks what each
 * link reports. Tests send through a link, or put envelopes straight into the fake service to play
 * a misbehaving peer, then let the manual scheduler deliver them. The callbacks of all three links
 * write to one journal, so a test can check the order of events across links as well as their
 * content. Nothing arrives until the scheduler runs, and silence and beats depend on its virtual
 * time. Links name a peer by its bare address, while envelopes go to a full one.
 */
#include "net/online_link.hpp"

#include "core/manual_scheduler.hpp"
#include "fake_online.hpp"
#include "wire_fixtures.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace parlorix;
using namespace parlorix::test;

namespace {

// A host and two guests, friends of the host, each on a link of one match.
class OnlineLinkTest : public ::testing::Test {
protected:
    // The host's link lists both guests, but each guest's link lists just the host, so guests are
    // not peers of each other. Eve signs in yet is neither befriended nor listed, which makes her
    // the stranger of the tests.
    void SetUp() override
    {
        for (auto* c : {&host, &ana, &ben, &eve}) {
            c->signIn();
        }
        FakeOnlineServer::befriend(host, ana);
        FakeOnlineServer::befriend(host, ben);
        hostLink = OnlineLink::create(host, scheduler, "m1", {{ana.bare(), ana.full()}, {ben.bare(), ben.full()}});
        anaLink = OnlineLink::create(ana, scheduler, "m1", {{host.bare(), host.full()}});
        benLink = OnlineLink::create(ben, scheduler, "m1", {{host.bare(), host.full()}});
        watch(*hostLink, "host");
        watch(*anaLink, "ana");
        watch(*benLink, "ben");
    }

    void watch(OnlineLink& link, std::string who)
    {
        // The name is captured by value because the callbacks outlive this call. An arrival reads
        // "host<ana@localhost:hello": receiver, sender, kind. The messages list grows on arrivals
        // alone, so its positions match the journal's only while no loss or problem has been
        // noted.
        link.onMessage = [this, who](const std::string& from, const NetMessage& m) {
            journal.push_back(who + "<" + from + ":" + std::string(keyOf(m.kind())));
            messages.push_back(m);
        };
        link.onPeerDisconnected = [this, who](const std::string& peer) { journal.push_back(who + " lost " + peer); };
        link.onProblem = [this, who](const std::string& text) { journal.push_back(who + " problem " + text); };
    }

    // Declaration order matters: the server needs the scheduler, the clients come from the server,
    // and the links use both. Destruction runs in reverse, so the links go before what they refer
    // to.
    ManualScheduler scheduler;
    FakeOnlineServer server{scheduler};
    FakeOnlineClient& host = server.add("host@localhost");
    FakeOnlineClient& ana = server.add("ana@localhost");
    FakeOnlineClient& ben = server.add("ben@localhost");
    FakeOnlineClient& eve = server.add("eve@localhost");
    std::shared_ptr<OnlineLink> hostLink, anaLink, benLink;
    std::vector<std::string> journal;
    std::vector<NetMessage> messages;
};

NetMessage hello(std::string name)
{
    return NetMessage{NetMessage::Hello{std::move(name)}};
}

} // namespace

TEST_F(OnlineLinkTest, MessagesArriveInOrderAsTheSameWireMessage)
{
    const NetMessage state{NetMessage::State{parlorix::testing::fullTableState()}};
    anaLink->send(hello("Ana"), host.bare());
    anaLink->send(NetMessage{NetMessage::Leave{}}, host.bare());
    hostLink->send(state, ana.bare());
    hostLink->send(hello("nobody"), "stranger@localhost"); // unknown peer: dropped
    EXPECT_TRUE(journal.empty()) << "nothing is called inside send";
    scheduler.runPosted();
    // The message to the stranger leaves no trace, not even a problem entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"host<ana@localhost:hello", "host<ana@localhost:leave",
                                                 "ana<host@localhost:state"}));
    EXPECT_EQ(messages[2], state);
    EXPECT_EQ(messages[0], hello("Ana"));
}

TEST_F(OnlineLinkTest, LargeMessagesTravelInPartsAndArriveWhole)
{
    // A state with long incompressible names needs several stanzas.
    TableState s = parlorix::testing::fullTableState();
    // A fixed seed keeps the text the same on each run. Sixty lines of 200 random letters add
    // 12,000 characters with no repetition for compression to exploit.
    std::mt19937 gen(4);
    for (int i = 0; i < 60; ++i) {
        std::string line;
        for (int k = 0; k < 200; ++k) {
            line.push_back(static_cast<char>('a' + gen() % 26));
        }
        s.log.push_back(line);
    }
    const NetMessage big{NetMessage::State{s}};
    hostLink->send(big, ben.bare());
    hostLink->send(hello("after"), ben.bare());
    // Counts data envelopes only, so beats or other kinds cannot make up the number. The short
    // hello needs one, which leaves at least two for the picture.
    const auto dataStanzas = std::count_if(host.sent.begin(), host.sent.end(), [](const auto& p) {
        return p.second.kind == OnlineEnvelope::Kind::data;
    });
    EXPECT_GE(dataStanzas, 3);
    scheduler.runPosted();
    // The hello was sent while the picture was still in parts, and must neither overtake it nor be
    // mixed into it.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], big);
    EXPECT_EQ(messages[1], hello("after"));
}

TEST_F(OnlineLinkTest, StrangersOtherMatchesAndOtherAddressesAreNotHeard)
{
    const auto before = undecodableMessageCount.load();
    OnlineEnvelope e;
    e.kind = OnlineEnvelope::Kind::data;
    e.match = "m1";
    // The part is well formed and would be heard from the right sender, so the silence below comes
    // from the address or the match. The unchanged count shows that these envelopes are not taken
    // for corrupt data either.
    e.part = packOnlineMessage("{\"leave\":{}}", 1).value()[0];
    eve.sendEnvelope(host.full(), e);           // not a friend, not a player
    server.add("ana@localhost", "phone").signIn();
    server.find("ana@localhost/phone")->sendEnvelope(host.full(), e); // the player, another address
    e.match = "m2";
    ana.sendEnvelope(host.full(), e);           // another match
    scheduler.runPosted();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(undecodableMessageCount.load(), before);
}

TEST_F(OnlineLinkTest, CorruptDataIsCountedAndTheLinkGoesOn)
{
    const auto before = undecodableMessageCount.load();
    OnlineEnvelope e;
    e.kind = OnlineEnvelope::Kind::data;
    e.match = "m1";
    // Number 1 cannot be unpacked, while number 2 unpacks but holds no known message. Each is
    // counted, and each uses up its number.
    e.part = OnlinePart{1, 0, 1, "%%%%"};
    ana.sendEnvelope(host.full(), e);
    e.part = packOnlineMessage("{\"nonsense\":{}}", 2).value()[0];
    ana.sendEnvelope(host.full(), e);
    scheduler.runPosted();
    EXPECT_EQ(undecodableMessageCount.load(), before + 2);
    // The envelopes above bypassed Ana's link, so its own first message is numbered 1. The host
    // has already seen 2 from her and drops it, whereas number 3 below is new and gets through.
    anaLink->send(hello("Ana"), host.bare()); // its own sequence continues at 1: a replay
    scheduler.runPosted();
    EXPECT_TRUE(journal.empty());
    e.part = packOnlineMessage("{\"leave\":{}}", 3).value()[0];
    ana.sendEnvelope(host.full(), e);
    scheduler.runPosted();
    EXPECT_EQ(journal, std::vector<std::string>{"host<ana@localhost:leave"});
}

TEST_F(OnlineLinkTest, DropsSilenceByeAndOwnConnectionLoss)
{
    // A killed guest: the server reports it through the directed presence.
    server.kill(ana);
    // Without this her link would live on and could add entries of its own to the journal.
    anaLink.reset(); // its process died with it
    scheduler.runPosted();
    EXPECT_EQ(journal, std::vector<std::string>{"host lost ana@localhost"});
    journal.clear();

    // A frozen guest: still online as far as the server knows, but silent.
    ben.frozen = true;
    // One second short of the limit nobody is lost. The next advance brings the clock to the limit
    // plus one beat, which leaves time for the silence to be noticed. Both ends report it, since
    // Ben's frozen client hears nothing either.
    scheduler.advance(OnlineLink::kSilentAfter - std::chrono::seconds(1));
    EXPECT_TRUE(journal.empty());
    scheduler.advance(OnlineLink::kBeatEvery + std::chrono::seconds(1));
    EXPECT_EQ(journal, (std::vector<std::string>{"host lost ben@localhost", "ben lost host@localhost"}));
    journal.clear();

    // Reported once, and nothing more is sent to a lost peer.
    const auto sent = host.sent.size();
    hostLink->send(hello("x"), ben.bare());
    scheduler.advance(60.0);
    // Both guests are lost by now, so an unchanged count over a minute means that beats have
    // stopped as well.
    EXPECT_EQ(host.sent.size(), sent);
    EXPECT_TRUE(journal.empty());
}

TEST_F(OnlineLinkTest, BeatsKeepQuietLinksAliveAndCloseSaysByeAfterWhatWasSent)
{
    // The test sends nothing for two minutes, so the links' own beats are what keeps them from
    // being taken for silent.
    scheduler.advance(120.0);
    EXPECT_TRUE(journal.empty());
    hostLink->send(NetMessage{NetMessage::HostClosed{"The host closed the table."}}, ana.bare());
    hostLink->close();
    scheduler.runPosted();
    // Ana gets the message before the goodbye, and Ben just the goodbye. The host reports no loss
    // itself, because its link was closed before any posted callback could run.
    EXPECT_EQ(journal, (std::vector<std::string>{"ana<host@localhost:hostClosed", "ana lost host@localhost",
                                                 "ben lost host@localhost"}));
}

TEST_F(OnlineLinkTest, APeerTheHostSaidGoodbyeToHearsByeAndIsNeverHeardAgain)
{
    // Sending this kind of message makes the host's link give up the peer. Its own report comes
    // first, and Ana then receives the text followed by the goodbye.
    hostLink->send(NetMessage{NetMessage::HostClosed{"The host removed you from the table."}}, ana.bare());
    scheduler.runPosted();
    EXPECT_EQ(journal, (std::vector<std::string>{"host lost ana@localhost", "ana<host@localhost:hostClosed",
                                                 "ana lost host@localhost"}));
    journal.clear();

    // Her program greets again regardless, numbering on from its last message, and so does
    // another computer of her account; Ben is still heard.
    server.add("ana@localhost", "laptop").signIn();
    OnlineEnvelope e;
    e.kind = OnlineEnvelope::Kind::data;
    e.match = "m1";
    // The number 100 lies above anything she has sent, so the envelope cannot be dropped as a
    // replay and its refusal has to come from the goodbye.
    e.part = packOnlineMessage("{\"hello\":{\"name\":\"Ana\"}}", 100).value()[0];
    ana.sendEnvelope(host.full(), e);
    server.find("ana@localhost/laptop")->sendEnvelope(host.full(), e);
    benLink->send(hello("Ben"), host.bare());
    const auto sent = host.sent.size();
    hostLink->send(hello("x"), ana.bare());
    scheduler.advance(60.0);
    EXPECT_EQ(journal, std::vector<std::string>{"host<ben@localhost:hello"});
    // Looks only at what was sent after the mark and only at Ana's address, because beats to Ben
    // go on during that minute.
    const auto toAna = std::count_if(host.sent.begin() + static_cast<std::ptrdiff_t>(sent), host.sent.end(),
                                     [&](const auto& p) { return p.first == ana.full(); });
    EXPECT_EQ(toAna, 0) << "not even beats";
}

TEST_F(OnlineLinkTest, LosingOurOwnConnectionReportsTheProblemThenEveryPeer)
{
    // The problem has to come before the losses, so that the reason is known when the peers
    // disappear.
    host.lose();
    scheduler.runPosted();
    EXPECT_EQ(journal, (std::vector<std::string>{"host problem The online service connection failed.",
                                                 "host lost ana@localhost", "host lost ben@localhost"}));
    // The service's own sentence, when it has one, is the link's: the table says what Settings
    // says.
    journal.clear();
    // Set before the connection drops, so the sentence is there when the link reports. It takes
    // the place of the general text seen above.
    ana.setSignInProblem("This account was signed in on another computer, so Parlorix signed out here.");
    ana.lose();
    scheduler.runPosted();
    EXPECT_EQ(journal.front(), "ana problem This account was signed in on another computer, so Parlorix signed out here.");
}

TEST_F(OnlineLinkTest, SendsDirectedPresenceToEveryPlayer)
{
    // No scheduler run is needed: the presence has already gone out when the links were created.
    // It is addressed to full addresses and follows each link's own peer list, so Ana's does not
    // reach Ben.
    EXPECT_EQ(host.presenceTo(), (std::set<std::string>{ana.full(), ben.full()}));
    EXPECT_EQ(ana.presenceTo(), std::set<std::string>{host.full()});
}
