/*
 * Drives the guest's end of a table by hand, with no host behind it: the link records what is sent
 * and the scheduler moves only when told to. The first test feeds table pictures to a RemoteTable
 * and reads the device's statistics, which are kept outside the table and so add up across several
 * of them. The second feeds connection events and messages to a GuestLobby and checks when it
 * greets, when it gets a table and which closing reason it keeps.
 */
#include "nearby_world.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;
using M = NetMessage;

namespace {

// Ignores the recipient, so the tests count messages by kind whoever they were addressed to.
class SentLink final : public PeerLink {
public:
    std::vector<NetMessage> sent;
    int closes = 0;
    void send(const NetMessage& m, const std::string&) override { sent.push_back(m); }
    void close() override { ++closes; }
    std::size_t count(NetMessage::Kind k) const
    {
        return static_cast<std::size_t>(std::count_if(sent.begin(), sent.end(), [&](const NetMessage& m) { return m.kind() == k; }));
    }
};

TableState picture(std::int64_t hand, std::optional<std::int64_t> resultHand, bool sitAndGo = false)
{
    TableState s(sitAndGo ? GameMode::sitAndGo(3) : GameMode::cash(3));
    s.seats.resize(3);
    s.mySeat = 1;
    s.handNumber = hand;
    s.bigBlind = 20;
    // The result carries its own hand number, which may lag behind the hand on the table:
    // picture(12, 11) shows hand 12 with hand 11's result still in view.
    if (resultHand) {
        s.myResult = MyResult{*resultHand, true, 40, 80, std::nullopt};
    }
    return s;
}

} // namespace

TEST(RemoteTable, RecordsEachResultTipAndPlaceOnce)
{
    ManualScheduler scheduler;
    Device device;
    auto link = std::make_shared<SentLink>();
    RemoteTable table(scheduler, link, "host", "Ann", GameMode::cash(3), device.stores());
    table.receive(picture(12, 11)); // joined mid-game: hand 11's result is not ours to record
    EXPECT_EQ(device.stats.stats().handsPlayed, 0);
    table.receive(picture(12, 12));
    table.receive(picture(12, 12));
    EXPECT_EQ(device.stats.stats().handsPlayed, 1);
    // The hand number falls from 12 to 1, so accepting only larger numbers would lose the next
    // result. Hands 12 and 1 make the count 2.
    table.receive(picture(1, std::nullopt)); // a new game at the host
    table.receive(picture(1, 1));
    EXPECT_EQ(device.stats.stats().handsPlayed, 2);

    auto tipped = picture(1, 1);
    tipped.tip = TipInfo{5, 0, 10}; // another seat tipped
    table.receive(tipped);
    tipped.tip = TipInfo{6, 1, 10};
    table.receive(tipped);
    table.receive(tipped);

    auto done = picture(30, 30, true);
    done.myPlace = 2;
    RemoteTable sng(scheduler, link, "host", "Ann", GameMode::sitAndGo(3), device.stores());
    // The table sees hand 29 without a result first, so the place in hand 30 arrives as news and
    // not as something settled before joining.
    sng.receive(picture(29, std::nullopt, true));
    sng.receive(done);
    sng.receive(done);
    EXPECT_EQ(device.stats.stats().tournamentsPlayed, 1);

    // Watching and clicking: seat prompts clear at once, the rest is sent as is.
    EXPECT_FALSE(table.canTakeSeat());
    table.setSeatPrompt("Cy");
    table.answerSeatPrompt(false);
    EXPECT_FALSE(table.seatPrompt());
    table.requestSeat(2);
    table.stop();
    EXPECT_EQ(link->count(M::Kind::seatReply), 1u);
    EXPECT_EQ(link->count(M::Kind::askSeat), 1u);
    EXPECT_EQ(link->count(M::Kind::leave), 1u);
    EXPECT_EQ(link->closes, 1);
}

TEST(GuestLobby, GreetsUntilAnsweredAndReadsWhyItEnded)
{
    ManualScheduler scheduler;
    Device device;
    auto link = std::make_shared<SentLink>();
    auto lobby = GuestLobby::create(scheduler, link, "host", "Ann", false, device.stores());
    // A lobby sent by a peer other than the host must not count as an answer, or the greeting
    // would stop too early.
    lobby->receive("stranger", M{M::Lobby{LobbyInfo{"T", "H", GameMode::cash(6), 6, {}, std::nullopt}}});
    EXPECT_FALSE(lobby->heard());
    lobby->peerConnected("host");
    EXPECT_EQ(link->count(M::Kind::hello), 1u);
    // One greeting on connecting and three repeats within 4.6 seconds make four.
    scheduler.advance(4.6);
    EXPECT_EQ(link->count(M::Kind::hello), 4u);
    lobby->receive("host", M{M::Lobby{LobbyInfo{"T", "H", GameMode::cash(6), 6, {}, std::nullopt}}});
    scheduler.advance(10);
    EXPECT_EQ(link->count(M::Kind::hello), 4u) << "no greeting after the lobby arrived";
    EXPECT_FALSE(lobby->retrying());
    lobby->receive("host", M{M::Started{}});
    ASSERT_TRUE(lobby->table());
    lobby->receive("host", M{M::HostClosed{"The host closed the table."}});
    EXPECT_EQ(lobby->table()->endedReason(), "The host closed the table.");
    // A closing announced by the host is not a lost connection, and the disconnect that follows it
    // must not overwrite the reason.
    EXPECT_FALSE(lobby->table()->connectionLost());
    lobby->peerDisconnected("host");
    EXPECT_EQ(lobby->closedReason(), "The host closed the table.") << "the closing stays the reason";

    // A host that never answers, then goes; and one that speaks a message this build cannot read.
    auto silent = GuestLobby::create(scheduler, std::make_shared<SentLink>(), "host", "Ann", true, device.stores());
    silent->peerConnected("host");
    scheduler.advance(40);
    EXPECT_FALSE(silent->retrying());
    silent->peerDisconnected("host");
    EXPECT_EQ(silent->closedReason(), GuestLobby::kCouldNotConnect);
    EXPECT_FALSE(silent->lostConnection());

    auto newer = GuestLobby::create(scheduler, std::make_shared<SentLink>(), "host", "Ann", false, device.stores());
    newer->peerConnected("host");
    // The unreadable message is only decoded here, not handed to the lobby, yet the lobby closes
    // because of it. The decoder's failure reaches it through state outside both calls.
    EXPECT_FALSE(decodeReceivedMessage(R"({"fromTheFuture":{}})"));
    scheduler.advance(1.6);
    EXPECT_EQ(newer->closedReason(), PeerVersions::mismatchReason);
}
