// Hold'em with friends over the real nearby links: a table host and three guests, each on its
// own TCP connection on 127.0.0.1, play hands; one guest's connection goes and it comes back to
// its seat over a new one; a watcher joins; the host closes and every guest is told. The game's
// clock is virtual; the sockets run on the Qt event loop between its steps.
#include "net/nearby_tcp_table.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::TcpTable;

namespace {

TEST(NearbyTcpPlay, threeGuestsPlayOneComesBackAWatcherJoinsAndTheHostCloses)
{
    TcpTable t;
    GuestLobby& ann = t.join("Ann");
    GuestLobby& ben = t.join("Ben");
    GuestLobby& cy = t.join("Cy");
    ASSERT_EQ(t.host->guests().size(), 3u);
    for (GuestLobby* g : {&ann, &ben, &cy}) {
        ASSERT_TRUE(g->lobby()) << g->name();
        EXPECT_EQ(g->lobby()->players.size(), 4u) << g->name();
    }
    t.host->addBot();
    t.host->start(false);
    t.run(1);
    for (GuestLobby* g : {&ann, &ben, &cy}) {
        ASSERT_TRUE(g->table()) << g->name();
        EXPECT_TRUE(g->table()->state().mySeat) << g->name();
    }
    t.runHands(4);
    EXPECT_GE(ben.table()->state().handNumber, 4);

    // Ann's connection goes: her seat is held; she comes back on a new connection and a new
    // peer id, and gets her seat back by her name.
    const std::int64_t annSeat = t.seatOf("Ann");
    ASSERT_GE(annSeat, 0);
    ann.link().close();
    t.run(1);
    EXPECT_TRUE(t.host->session()->players[annSeat].kind.isBot());
    EXPECT_EQ(t.host->lastInfo().at("vacant"), "1");
    GuestLobby& annAgain = t.join("Ann");
    t.run(1);
    ASSERT_TRUE(annAgain.table());
    EXPECT_EQ(annAgain.table()->state().mySeat, annSeat);
    EXPECT_TRUE(t.host->session()->players[annSeat].kind.isRemote());
    t.runHands(2);

    // A watcher joins the running table.
    GuestLobby& dee = t.join("Dee", true);
    t.run(1);
    ASSERT_TRUE(dee.table());
    EXPECT_FALSE(dee.table()->state().mySeat);
    EXPECT_EQ(t.host->session()->spectators.size(), 1u);
    t.runHands(1);

    // The host closes and drops its link at once: the goodbye still reaches everyone.
    t.host->close();
    t.run(1);
    t.host.reset();
    t.hostLink.reset();
    t.run(1);
    for (GuestLobby* g : {&annAgain, &ben, &cy, &dee}) {
        EXPECT_EQ(g->closedReason(), "The host closed the table.") << g->name();
        ASSERT_TRUE(g->table());
        EXPECT_EQ(g->table()->endedReason(), "The host closed the table.") << g->name();
    }
}

TEST(NearbyTcpPlay, aFloodingPeerAndAConnectionOpenerCannotBreakTheTable)
{
    TcpTable t;
    GuestLobby& ann = t.join("Ann");
    GuestLobby& ben = t.join("Ben");
    GuestLobby& cy = t.join("Cy");
    t.host->addBot();
    t.host->start(false);
    t.run(1);
    t.runHands(1);
    const std::size_t descriptorsBefore = parlorix::testing::openDescriptors();
    [[maybe_unused]] const std::size_t memoryBefore = parlorix::testing::residentBytes();

    // One peer floods refused greetings and never reads; another opens connections and never
    // speaks. The game goes on meanwhile, with its heartbeats on the same event loop.
    parlorix::testing::Flooder flooder(t.hostLink->port());
    parlorix::testing::Opener opener(t.hostLink->port(), 200);
    const std::int64_t handBefore = t.host->session()->handNumber;
    std::size_t mostHostDescriptors = 0;
    for (int step = 0; step < 800; ++step) {
        flooder.pump();
        opener.pump(2);
        t.run(0.05);
        // Descriptors the host holds beyond the opener's own ends of its connections.
        const std::size_t now = parlorix::testing::openDescriptors();
        mostHostDescriptors = std::max(mostHostDescriptors, now > descriptorsBefore + opener.open()
                                                               ? now - descriptorsBefore - opener.open()
                                                               : 0);
    }
    EXPECT_GT(t.host->session()->handNumber, handBefore + 1) << "hands went on";
    EXPECT_GT(flooder.connections(), 1) << "the flooder was let go and came back";
    EXPECT_EQ(opener.open(), 200u);
    // At most the silent connections the host takes, the flooder's, and what closing ones hold.
    EXPECT_LE(mostHostDescriptors, NearbyHostLink::kMaxSilent + 8);
    EXPECT_LE(t.hostLink->connectedPeers().size(), NearbyHostLink::kMaxGuests);
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer holds freed memory in its quarantine, so the resident size says nothing
    // about what the host keeps there.
    EXPECT_LT(parlorix::testing::residentBytes(), memoryBefore + (32u << 20));
#endif
    for (GuestLobby* g : {&ann, &ben, &cy}) {
        EXPECT_FALSE(g->lostConnection()) << g->name();
        EXPECT_FALSE(g->closedReason()) << g->name();
        ASSERT_TRUE(g->table()) << g->name();
        EXPECT_TRUE(g->table()->state().mySeat) << g->name();
        EXPECT_GT(g->table()->state().handNumber, handBefore) << g->name();
        EXPECT_TRUE(t.host->session()->players[static_cast<std::size_t>(t.seatOf(g->name()))].kind.isRemote())
            << g->name();
    }
    // The records of the peers that came and went do not stay behind.
    EXPECT_LE(t.host->peerVersions().versions.size(), 3u);
}

// A seated guest that leaves and greets again as fast as its socket goes: the host carries
// out a few of its seat changes a second and lets it go when it keeps on; the three honest
// guests stay seated and the hands keep coming; the table's log keeps to its cap.
TEST(NearbyTcpPlay, aGuestTogglingLeaveAndHelloKnocksNobodyOff)
{
    TcpTable t;
    GuestLobby& ann = t.join("Ann");
    GuestLobby& ben = t.join("Ben");
    GuestLobby& cy = t.join("Cy");
    parlorix::testing::RawGuest tog(t.hostLink->port(), "Tog ~7070");
    tog.send(NetMessage{NetMessage::Hello{"Tog"}});
    t.raws.push_back(&tog);
    t.run(1);
    ASSERT_EQ(t.host->guests().size(), 4u);
    t.host->start(false);
    t.run(1);
    t.runHands(1);
    const std::int64_t handBefore = t.host->session()->handNumber;

    std::size_t longestLog = 0;
    for (int step = 0; step < 400 && t.host->session()->handNumber < handBefore + 4; ++step) {
        for (int i = 0; i < 50; ++i) {
            tog.send(NetMessage{NetMessage::Leave{}});
            tog.send(NetMessage{NetMessage::Hello{"Tog"}});
        }
        t.run(0.05);
        longestLog = std::max(longestLog, t.host->session()->log.size());
    }
    t.runHands(std::max<std::int64_t>(0, handBefore + 4 - t.host->session()->handNumber));
    EXPECT_GE(t.host->session()->handNumber, handBefore + 4) << "hands went on";
    EXPECT_LE(longestLog, TableSession::kLogLimit);
    // Held back, then let go: far fewer of its greetings were answered than it sent.
    EXPECT_FALSE(tog.connected());
    EXPECT_LT(tog.count(NetMessage::Kind::started), 80u);
    for (GuestLobby* g : {&ann, &ben, &cy}) {
        EXPECT_FALSE(g->lostConnection()) << g->name();
        ASSERT_TRUE(g->table()) << g->name();
        EXPECT_TRUE(g->table()->state().mySeat) << g->name();
        EXPECT_GE(g->table()->state().handNumber, handBefore + 4) << g->name();
    }
}

// A seated guest's greeting repeated (its retry crossed the host's answer) is answered as the
// first was; coming back on its own turn after leaving, it finds the time it used gone, so
// leaving and greeting again every 40 s of a 45 s clock cannot hold the table.
TEST(NearbyTcpPlay, aSeatedGuestsRepeatedHelloAndReturnsOnItsTurnNeitherRefuseNorFreeze)
{
    TcpTable t;
    parlorix::testing::RawGuest tog(t.hostLink->port(), "Tog ~7070");
    tog.send(NetMessage{NetMessage::Hello{"Tog"}});
    t.raws.push_back(&tog);
    t.run(1);
    ASSERT_EQ(t.host->guests().size(), 1u);
    t.host->start(false);
    t.run(1);
    const std::int64_t seat = t.seatOf("Tog");
    ASSERT_GE(seat, 0);

    tog.received.clear();
    tog.send(NetMessage{NetMessage::Hello{"Tog"}});
    t.run(1);
    EXPECT_EQ(tog.count(NetMessage::Kind::rejected), 0u);
    EXPECT_EQ(tog.count(NetMessage::Kind::started), 1u);
    EXPECT_EQ(t.seatOf("Tog"), seat);

    const auto toAct = [&] {
        const auto& hand = t.host->session()->hand;
        return hand && !hand->result && hand->toAct == seat;
    };
    for (int guard = 0; guard < 400 && !toAct(); ++guard) {
        t.run(0.25);
    }
    ASSERT_TRUE(toAct()) << "hand " << t.host->session()->handNumber << " to act "
                         << (t.host->session()->hand ? t.host->session()->hand->toAct.value_or(-1) : -2) << " seat "
                         << seat << " players " << t.host->session()->players.size();
    // Any action taken (Tog's time running out checks or folds for it) moves the table on.
    const std::int64_t actions = t.host->session()->actionSeq;
    const std::int64_t hand = t.host->session()->handNumber;
    const auto movedOn = [&] {
        return t.host->session()->actionSeq != actions || t.host->session()->handNumber != hand;
    };
    const double almost = static_cast<double>(TableSession::kMultiplayerClock) - 5;
    for (int cycle = 0; cycle < 4 && !movedOn(); ++cycle) {
        t.run(almost);
        if (movedOn()) {
            break;
        }
        tog.send(NetMessage{NetMessage::Leave{}});
        tog.send(NetMessage{NetMessage::Hello{"Tog", tog.seatKey()}});
        t.run(0.1);
    }
    EXPECT_TRUE(movedOn()) << "the turn ran out";
    EXPECT_EQ(t.seatOf("Tog"), seat);
    EXPECT_EQ(tog.count(NetMessage::Kind::rejected), 0u);
}

// Places held by peers that never ask for a seat: seven that introduced themselves and only
// send heartbeats, twenty that drip their introductions a byte a second, sixteen silent
// connections. Each time an honest newcomer still joins the table.
TEST(NearbyTcpPlay, idlePeersHoldingThePlacesDoNotLockANewcomerOut)
{
    using parlorix::testing::connectLoopback;
    struct Dripper {
        int fd;
        std::string intro;
        std::size_t sent = 0;
    };
    for (const std::string shape : {"heartbeats", "drip", "silent"}) {
        SCOPED_TRACE(shape);
        TcpTable t;
        std::vector<std::unique_ptr<parlorix::testing::RawGuest>> idle;
        std::vector<Dripper> drippers;
        std::unique_ptr<parlorix::testing::Opener> opener;
        if (shape == "heartbeats") {
            for (int i = 0; i < 7; ++i) {
                idle.push_back(std::make_unique<parlorix::testing::RawGuest>(t.hostLink->port(),
                                                                             "Idle ~00" + std::to_string(10 + i)));
                t.raws.push_back(idle.back().get());
            }
        } else if (shape == "drip") {
            for (int i = 0; i < 20; ++i) {
                drippers.push_back({connectLoopback(t.hostLink->port()),
                                    encodeFrame(FrameKind::intro, 'D' + std::to_string(10 + i))});
            }
        }
        for (int second = 0; second < 12; ++second) {
            // Silent connections are let go after ten seconds: these were opened anew.
            if (shape == "silent" && second == 9) {
                opener = std::make_unique<parlorix::testing::Opener>(t.hostLink->port(), NearbyHostLink::kMaxSilent);
                opener->pump(int(NearbyHostLink::kMaxSilent));
            }
            for (auto& d : drippers) {
                if (d.sent < d.intro.size() && ::send(d.fd, d.intro.data() + d.sent, 1, MSG_NOSIGNAL) == 1) {
                    ++d.sent;
                }
            }
            t.run(1);
        }
        GuestLobby& newt = t.join("Newt");
        t.run(1);
        EXPECT_FALSE(newt.lostConnection());
        EXPECT_FALSE(newt.closedReason());
        const auto& guests = t.host->guests();
        EXPECT_TRUE(std::any_of(guests.begin(), guests.end(), [](const TableHost::Guest& g) { return g.name == "Newt"; }));
        for (auto& d : drippers) {
            ::close(d.fd);
        }
    }
}

} // namespace
