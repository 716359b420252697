// Nearby links over real TCP sockets, on 127.0.0.1 only: several guests at one host, messages
// both ways, refusals, a guest killed, a hostile peer, and the host's goodbye reaching
// everyone although the host drops its link right after closing it.
#include "net/nearby_frame.hpp"
#include "net/nearby_qt_support.hpp"
#include "platform/nearby_avahi.hpp"
#include "platform/nearby_tcp_links.hpp"
#include "core/manual_scheduler.hpp"
#include "platform/qt_scheduler.hpp"

#include <QTcpSocket>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

using namespace parlorix;
using parlorix::testing::waitUntil;

namespace {

struct Recorder {
    std::vector<std::string> connected;
    std::vector<std::string> disconnected;
    std::vector<std::pair<std::string, NetMessage>> messages;

    void attach(PeerLink& link)
    {
        link.onPeerConnected = [this](const std::string& p) { connected.push_back(p); };
        link.onPeerDisconnected = [this](const std::string& p) { disconnected.push_back(p); };
        link.onMessage = [this](const std::string& p, const NetMessage& m) { messages.emplace_back(p, m); };
    }
};

// An advertiser that only remembers what it was asked.
struct FakeAdvertiser final : NearbyAdvertiser {
    int published = 0;
    int withdrawn = 0;
    HostLink::DiscoveryInfo info;
    std::uint16_t port = 0;
    void publish(const std::string&, std::uint16_t p, const HostLink::DiscoveryInfo& i) override
    {
        ++published;
        port = p;
        info = i;
    }
    void withdraw() override { ++withdrawn; }
};

class NearbyTcpLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        parlorix::testing::nearbyApp();
        auto advertiser = std::make_unique<FakeAdvertiser>();
        advert = advertiser.get();
        host = std::make_shared<NearbyHostLink>(scheduler, "Host ~0001", std::move(advertiser),
                                                QHostAddress::LocalHost);
        hostLog.attach(*host);
        host->setOpen(true, {{"table", "Friday"}, {"ver", "9"}});
    }

    struct Guest {
        std::shared_ptr<NearbyGuestLink> link;
        Recorder log;
    };
    std::unique_ptr<Guest> join(const std::string& name, std::uint16_t port = 0)
    {
        auto g = std::make_unique<Guest>();
        NearbyEndpoint endpoint{{QHostAddress(QHostAddress::LocalHost)}, port ? port : host->port()};
        g->link = std::make_shared<NearbyGuestLink>(scheduler, name, "Host ~0001", endpoint);
        g->log.attach(*g->link);
        return g;
    }

    QtScheduler scheduler;
    FakeAdvertiser* advert = nullptr;
    std::shared_ptr<NearbyHostLink> host;
    Recorder hostLog;
};

TEST_F(NearbyTcpLinks, guestsConnectUnderIdsOfTheirOwnAndMessagesFlowBothWays)
{
    ASSERT_NE(host->port(), 0);
    EXPECT_EQ(advert->port, host->port());
    EXPECT_EQ(advert->info.at("ver"), "3") << "the link advertises its own version";
    EXPECT_EQ(host->lastInfo().at("ver"), "9") << "what the owner gave is kept as given";

    std::vector<std::unique_ptr<Guest>> guests;
    for (const char* name : {"Ann ~0a0a", "Ben ~0b0b", "Ann ~0a0a"}) {
        guests.push_back(join(name));
    }
    ASSERT_TRUE(waitUntil([&] { return hostLog.connected.size() == 3; }));
    ASSERT_TRUE(waitUntil([&] {
        for (auto& g : guests) if (g->log.connected.empty()) return false;
        return true;
    }));
    const std::set<std::string> ids(hostLog.connected.begin(), hostLog.connected.end());
    EXPECT_EQ(ids.size(), 3u) << "two guests of the same name still get ids of their own";
    EXPECT_FALSE(ids.contains("Host ~0001"));
    for (auto& g : guests) {
        EXPECT_EQ(g->log.connected, std::vector<std::string>{"Host ~0001"});
        EXPECT_TRUE(g->link->isConnected());
    }

    for (int i = 0; i < 20; ++i) {
        guests[1]->link->send(NetMessage{NetMessage::Emote{i}}, "Host ~0001");
    }
    guests[1]->link->send(NetMessage{NetMessage::Leave{}}, "Someone else"); // not the host: dropped
    ASSERT_TRUE(waitUntil([&] { return hostLog.messages.size() == 20; }));
    const std::string benId = hostLog.messages.front().first;
    EXPECT_TRUE(benId.starts_with("Ben ~0b0b"));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(hostLog.messages[i].first, benId);
        EXPECT_EQ(hostLog.messages[i].second, NetMessage{NetMessage::Emote{i}});
    }

    host->send(NetMessage{NetMessage::Rejected{"The table is full."}}, benId);
    host->send(NetMessage{NetMessage::Leave{}}, "Nobody #99");
    ASSERT_TRUE(waitUntil([&] { return guests[1]->log.messages.size() == 1; }));
    EXPECT_EQ(guests[1]->log.messages[0].first, "Host ~0001");
    EXPECT_TRUE(guests[0]->log.messages.empty());
    EXPECT_TRUE(guests[2]->log.messages.empty());
}

TEST_F(NearbyTcpLinks, closingSendsWhatIsQueuedThenEveryGuestHearsTheHostGo)
{
    std::vector<std::unique_ptr<Guest>> guests;
    for (const char* name : {"Ann ~0a0a", "Ben ~0b0b", "Cat ~0c0c"}) {
        guests.push_back(join(name));
    }
    ASSERT_TRUE(waitUntil([&] { return hostLog.connected.size() == 3; }));
    // A long queue: the whole of it must arrive although the link is gone at once.
    const NetMessage goodbye{NetMessage::HostClosed{"The host closed the table."}};
    for (const auto& id : hostLog.connected) {
        for (int i = 0; i < 200; ++i) {
            host->send(NetMessage{NetMessage::SeatDeclined{std::string(2000, 'x')}}, id);
        }
        host->send(goodbye, id);
    }
    host->setOpen(false, {});
    host->close();
    host.reset();
    for (auto& g : guests) {
        ASSERT_TRUE(waitUntil([&] { return !g->log.disconnected.empty(); }));
        ASSERT_EQ(g->log.messages.size(), 201u);
        EXPECT_EQ(g->log.messages.back().second, goodbye);
        EXPECT_EQ(g->log.disconnected, std::vector<std::string>{"Host ~0001"});
        EXPECT_FALSE(g->link->isConnected());
    }
}

TEST_F(NearbyTcpLinks, aClosedOrFullTableRefusesNewcomers)
{
    host->setOpen(false, {});
    EXPECT_EQ(advert->withdrawn, 1);
    auto refused = join("Ann ~0a0a");
    ASSERT_TRUE(waitUntil([&] { return !refused->log.disconnected.empty(); }));
    EXPECT_TRUE(refused->log.connected.empty());
    EXPECT_TRUE(hostLog.connected.empty());

    host->refresh(); // closed: refresh does nothing
    EXPECT_EQ(advert->published, 1);
    host->setOpen(true, {{"table", "Friday"}});
    // Seven guests the host let in hold the places. They all come from 127.0.0.1, as if
    // from one computer, whose seat changes the host takes only a few at once and then two a
    // second: they greet at that pace.
    std::vector<std::unique_ptr<Guest>> guests;
    for (int i = 0; i < 7; ++i) {
        if (i >= NearbyHostLink::kSeatChangesBurst) {
            waitUntil([] { return false; }, int(1000 / NearbyHostLink::kSeatChangesPerSecond) + 50);
        }
        guests.push_back(join("Guest ~000" + std::to_string(i)));
        ASSERT_TRUE(waitUntil([&] { return guests.back()->link->isConnected(); }));
        guests.back()->link->send(NetMessage{NetMessage::Hello{"Guest"}}, "Host ~0001");
        ASSERT_TRUE(waitUntil([&] { return hostLog.messages.size() == std::size_t(i + 1); }));
        // The host lets it in, as a table host answers a greeting it takes.
        host->send(NetMessage{NetMessage::Started{}}, hostLog.messages.back().first);
    }
    // An eighth that asks to watch is told the table is full and let go.
    auto eighth = join("Late ~0eee");
    ASSERT_TRUE(waitUntil([&] { return eighth->link->isConnected(); }));
    eighth->link->send(NetMessage{NetMessage::Spectate{"Late"}}, "Host ~0001");
    ASSERT_TRUE(waitUntil([&] { return !eighth->log.disconnected.empty(); }));
    ASSERT_EQ(eighth->log.messages.size(), 1u);
    EXPECT_EQ(eighth->log.messages[0].second, NetMessage{NetMessage::Rejected{"The table is full."}});
    EXPECT_EQ(host->connectedPeers().size(), 7u);

    // One leaves: the next is taken again.
    guests[3]->link->close();
    ASSERT_TRUE(waitUntil([&] { return hostLog.disconnected.size() == 1; }));
    auto again = join("Late ~0eee");
    ASSERT_TRUE(waitUntil([&] { return !again->log.connected.empty(); }));
}

TEST_F(NearbyTcpLinks, aBurstOfGuestsStopsAtSevenAndAPeerRefusedAgainAndAgainIsLetGo)
{
    // Ten guests connect at once, before any has introduced itself: seven are taken; the
    // others, which say nothing, are told the table is full.
    std::vector<std::unique_ptr<Guest>> guests;
    for (int i = 0; i < 10; ++i) {
        guests.push_back(join("Guest ~00" + std::to_string(10 + i)));
    }
    const auto letGo = [&] {
        return std::count_if(guests.begin(), guests.end(), [](const auto& g) { return !g->log.disconnected.empty(); });
    };
    ASSERT_TRUE(waitUntil([&] { return letGo() == 3; }));
    EXPECT_EQ(host->connectedPeers().size(), 7u);
    for (const auto& g : guests) {
        if (!g->log.disconnected.empty()) {
            ASSERT_FALSE(g->log.messages.empty());
            EXPECT_EQ(g->log.messages.back().second, NetMessage{NetMessage::Rejected{"The table is full."}});
        }
    }

    // Refusals to one peer: a few are what any guest may hear; past the limit it is let go.
    const std::string id = host->connectedPeers().front();
    for (int i = 0; i < NearbyHostLink::kMaxRefusals; ++i) {
        host->send(NetMessage{NetMessage::Rejected{"The table is full."}}, id);
    }
    waitUntil([] { return false; }, 100);
    const std::size_t before = hostLog.disconnected.size();
    EXPECT_TRUE(std::find(hostLog.disconnected.begin(), hostLog.disconnected.end(), id) == hostLog.disconnected.end());
    host->send(NetMessage{NetMessage::Rejected{"The table is full."}}, id);
    ASSERT_TRUE(waitUntil([&] { return hostLog.disconnected.size() == before + 1; }));
    EXPECT_EQ(hostLog.disconnected.back(), id);
}

TEST_F(NearbyTcpLinks, aKilledGuestIsSeenGoneAndAHostilePeerIsCutOff)
{
    auto ann = join("Ann ~0a0a");
    ASSERT_TRUE(waitUntil([&] { return hostLog.connected.size() == 1; }));
    ann->link.reset(); // the guest's program dies: its socket goes with it
    ASSERT_TRUE(waitUntil([&] { return hostLog.disconnected.size() == 1; }));
    EXPECT_EQ(hostLog.disconnected[0], hostLog.connected[0]);

    // A raw socket announcing a frame past the cap: refused, counted, disconnected.
    const auto before = undecodableMessageCount.load();
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, host->port());
    ASSERT_TRUE(waitUntil([&] { return raw.state() == QAbstractSocket::ConnectedState; }));
    const std::string intro = encodeFrame(FrameKind::intro, "Mallory ~6666");
    raw.write(intro.data(), qint64(intro.size()));
    ASSERT_TRUE(waitUntil([&] { return hostLog.connected.size() == 2; }));
    const char huge[] = {0x7f, 0x00, 0x00, 0x00};
    raw.write(huge, 4);
    ASSERT_TRUE(waitUntil([&] { return raw.state() == QAbstractSocket::UnconnectedState; }));
    ASSERT_TRUE(waitUntil([&] { return hostLog.disconnected.size() == 2; }));
    EXPECT_EQ(undecodableMessageCount.load() - before, 1);
    EXPECT_TRUE(hostLog.messages.empty());
}

TEST_F(NearbyTcpLinks, aHostThatCannotBeReachedEndsTheAttempt)
{
    // Take a port and give it back, so nothing listens there.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const auto port = probe.serverPort();
    probe.close();
    auto lost = join("Ann ~0a0a", port);
    ASSERT_TRUE(waitUntil([&] { return !lost->log.disconnected.empty(); }));
    EXPECT_TRUE(lost->log.connected.empty());
    EXPECT_EQ(lost->log.disconnected, std::vector<std::string>{"Host ~0001"});
}

} // namespace

namespace {

// No discovery daemon to talk to (the bus address points nowhere): the search says so at once
// and an advertised table reports its problem; nothing hangs or crashes.
TEST(NearbyWithoutDaemon, theSearchFailsWithItsReasonAndTheHostHearsOfIt)
{
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/parlorix-test-bus", 1);
    parlorix::testing::nearbyApp();
    QtScheduler scheduler;
    AvahiNearbyBrowser browser(scheduler, "Guest ~0b0b");
    browser.start();
    EXPECT_FALSE(browser.searching());
    ASSERT_TRUE(browser.error().has_value());
    EXPECT_EQ(*browser.error(), NearbyBrowser::kCouldNotSearch);
    EXPECT_TRUE(browser.tables().empty());

    std::vector<std::string> problems;
    NearbyHostLink host(scheduler, "Host ~0001", std::make_unique<AvahiAdvertiser>(), QHostAddress::LocalHost);
    host.onProblem = [&](const std::string& text) { problems.push_back(text); };
    host.setOpen(true, {{"table", "Friday"}});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], NearbyHostLink::kCannotAdvertise);
    EXPECT_TRUE(host.isOpen()) << "the table stays open to guests who know where it is";
}

} // namespace

namespace {

// The heartbeat on real sockets, its clock virtual: a guest whose program hangs (its socket
// stays open, nothing more comes) is dropped within seconds, while a live guest that says
// nothing stays, kept by the heartbeats its link sends.
TEST(NearbyHeartbeat, aHungGuestIsDroppedAndAQuietOneKept)
{
    parlorix::testing::nearbyApp();
    ManualScheduler clock;
    NearbyHostLink host(clock, "Host ~0001", nullptr, QHostAddress::LocalHost);
    std::vector<std::string> connected, gone;
    host.onPeerConnected = [&](const std::string& p) { connected.push_back(p); };
    host.onPeerDisconnected = [&](const std::string& p) { gone.push_back(p); };
    host.setOpen(true, {});

    NearbyGuestLink quiet(clock, "Quiet ~0a0a", "Host ~0001", {{QHostAddress(QHostAddress::LocalHost)}, host.port()});
    QTcpSocket hung;
    hung.connectToHost(QHostAddress::LocalHost, host.port());
    ASSERT_TRUE(waitUntil([&] { return hung.state() == QAbstractSocket::ConnectedState; }));
    const std::string intro = encodeFrame(FrameKind::intro, "Hung ~0b0b");
    hung.write(intro.data(), qint64(intro.size()));
    ASSERT_TRUE(waitUntil([&] { return connected.size() == 2 && quiet.isConnected(); }));

    // Eight virtual seconds, one at a time, with the sockets carrying what the timers write.
    for (int i = 0; i < 80; ++i) {
        clock.advance(0.1);
        QCoreApplication::processEvents();
        hung.readAll(); // it reads nothing into its program, as a hung one would not answer
    }
    ASSERT_TRUE(waitUntil([&] { return gone.size() == 1; }));
    EXPECT_TRUE(gone[0].starts_with("Hung ~0b0b"));
    EXPECT_TRUE(quiet.isConnected());
    EXPECT_EQ(host.connectedPeers().size(), 1u);
    EXPECT_TRUE(waitUntil([&] { return hung.state() == QAbstractSocket::UnconnectedState; }));
}

} // namespace
