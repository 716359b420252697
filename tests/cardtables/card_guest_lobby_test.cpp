/*
 * Drives the guest's side of a card table through a recording link and a hand-wound clock. Each
 * test builds a lobby, feeds it connection events and host messages through the link's callbacks,
 * then reads what was sent and which reason the lobby gives for closing. The first card state
 * turns the lobby into a running session, here a fake, and leaving then goes through that session.
 * No real time passes: greetings repeat when the scheduler is advanced.
 */
#include "cardtables/card_guest_lobby.hpp"

#include "card_table_fakes.hpp"
#include "core/manual_scheduler.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;
using M = NetMessage;

namespace {

class RecordingPeerLink final : public PeerLink {
public:
    // Pairs of recipient and message in sending order, the reverse of the argument order of
    // send().
    std::vector<std::pair<std::string, NetMessage>> sent;
    int closes = 0;
    void send(const NetMessage& message, const std::string& to) override { sent.emplace_back(to, message); }
    void close() override { ++closes; }
    std::size_t count(M::Kind kind) const
    {
        return static_cast<std::size_t>(std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.second.kind() == kind; }));
    }
};

struct GuestFixture : ::testing::Test {
    // May be called again within a test for a fresh link and lobby. The clock, kinds and made
    // carry over, so after a second call the newest session is made.back(), not made[0].
    void make(bool spectate = false, std::optional<CardGameKind> hint = CardGameKind::stayFold)
    {
        link = std::make_shared<RecordingPeerLink>();
        CardSessionMakers makers;
        makers.guest = [this](CardGameKind kind, CardGuestPort port) -> std::shared_ptr<CardSession> {
            kinds.push_back(kind);
            // The port has to move into the session: it is how the fake's stop() reaches the
            // lobby's leave.
            auto s = std::make_shared<FakeCardSession>(scheduler, std::nullopt, std::move(port));
            made.push_back(s);
            return s;
        };
        lobby = CardGuestLobby::create(scheduler, link, "host", "Ana", spectate, hint, makers);
    }
    // Delivers as the host without a connection event first, so a test can leave out
    // onPeerConnected.
    void fromHost(const NetMessage& m) { link->onMessage("host", m); }
    CardLobbyInfo lobbyOf(const std::string& game) const
    {
        return CardLobbyInfo{game, "Hana's table", "Hana", {{0, "Hana", CardLobbySeat::Kind::host}}};
    }

    ManualScheduler scheduler;
    std::shared_ptr<RecordingPeerLink> link;
    std::shared_ptr<CardGuestLobby> lobby;
    std::vector<CardGameKind> kinds;
    std::vector<std::shared_ptr<FakeCardSession>> made;
};

} // namespace

TEST_F(GuestFixture, ASilentHostIsGreetedTwentyOneTimes)
{
    make();
    link->onPeerConnected("someone-else");
    EXPECT_TRUE(link->sent.empty());
    link->onPeerConnected("host");
    EXPECT_TRUE(lobby->connected());
    EXPECT_EQ(link->sent[0].second, (M{M::Version{3}}));
    EXPECT_EQ(link->sent[1].second, (M{M::Hello{"Ana"}}));
    // Sixty seconds is long enough for the loop to run out: the greeting on connecting plus twenty
    // repeats makes 21. Giving up ends the retrying but sets no closing reason.
    scheduler.advance(60.0);
    EXPECT_EQ(link->count(M::Kind::version), 21u);
    EXPECT_EQ(link->count(M::Kind::hello), 21u);
    EXPECT_FALSE(lobby->retrying());
    EXPECT_FALSE(lobby->closedReason());
}

TEST_F(GuestFixture, AnAnswerEndsTheGreetingLoop)
{
    make(true);
    link->onPeerConnected("host");
    EXPECT_EQ(link->sent[1].second, (M{M::Spectate{"Ana"}}));
    fromHost(M{M::CardLobby{lobbyOf("stayFold")}});
    scheduler.advance(10.0);
    EXPECT_EQ(link->count(M::Kind::version), 1u);

    make();
    link->onPeerConnected("host");
    // By 1.6 seconds one repeat has gone out, so two versions are counted. The rejection stops the
    // loop, and ten more seconds leave the count at two.
    scheduler.advance(1.6);
    fromHost(M{M::Rejected{"The table is full."}});
    scheduler.advance(10.0);
    EXPECT_EQ(link->count(M::Kind::version), 2u);
    EXPECT_EQ(lobby->closedReason(), "The table is full.");
}

TEST_F(GuestFixture, UndecodableMessagesDuringTheGreetingMeanAnotherVersion)
{
    make();
    link->onPeerConnected("host");
    // The text goes straight to the decoder, not through the link, so the lobby hears nothing from
    // the host. It learns of the failed decode by other means, and by 1.5 seconds it closes with
    // the mismatch reason.
    decodeReceivedMessage("not a message");
    scheduler.advance(1.5);
    EXPECT_EQ(lobby->closedReason(), PeerVersions::mismatchReason);
}

TEST_F(GuestFixture, LosingTheHost)
{
    make();
    link->onPeerConnected("host");
    link->onPeerDisconnected("host");
    // Nothing was heard before the host went, so this counts as never having connected. In the
    // second part one lobby message is enough to make the same event a lost connection.
    EXPECT_EQ(lobby->closedReason(), CardGuestLobby::kCouldNotConnect);
    EXPECT_FALSE(lobby->lostConnection());

    make();
    link->onPeerConnected("host");
    fromHost(M{M::CardLobby{lobbyOf("stayFold")}});
    link->onPeerDisconnected("host");
    EXPECT_EQ(lobby->closedReason(), CardGuestLobby::kLost);
    EXPECT_TRUE(lobby->lostConnection());

    make();
    link->onPeerConnected("host");
    fromHost(M{M::HostClosed{"The host closed the table."}});
    // The host's own reason came first and must survive the disconnect that follows, which would
    // otherwise replace it with the lost-connection text.
    link->onPeerDisconnected("host");
    EXPECT_EQ(lobby->closedReason(), "The host closed the table.");
    EXPECT_FALSE(lobby->connected());
    EXPECT_FALSE(lobby->lostConnection());
}

TEST_F(GuestFixture, TheFirstCardStateMakesTheSessionOfTheLobbysGame)
{
    make(false, CardGameKind::blackjack);
    link->onPeerConnected("host");
    fromHost(M{M::CardLobby{lobbyOf("stayFold")}});
    fromHost(M{M::CardState{Bytes{'1'}}});
    fromHost(M{M::CardState{Bytes{'2'}}});
    // The lobby message names stayFold and outranks the blackjack hint. The second state joins the
    // first in the same session, so the maker runs once.
    ASSERT_EQ(kinds, std::vector<CardGameKind>{CardGameKind::stayFold});
    EXPECT_EQ(made[0]->states.size(), 2u);

    // With neither a hint nor a lobby message the game is unknown, and a state cannot start a
    // session.
    make(false, std::nullopt);
    fromHost(M{M::CardState{Bytes{'1'}}});
    EXPECT_FALSE(lobby->session());

    make(false, CardGameKind::stayFold); // a table already playing answers with states only
    fromHost(M{M::CardState{Bytes{'1'}}});
    EXPECT_TRUE(lobby->session());
}

TEST_F(GuestFixture, OnlyTheHostIsHeard)
{
    make();
    // A rejection from another peer must not close the lobby, nor count as hearing from the host;
    // if it did, the reason below would be a different one.
    link->onMessage("other", M{M::Rejected{"x"}});
    link->onPeerConnected("host");
    link->onPeerDisconnected("host");
    EXPECT_EQ(lobby->closedReason(), CardGuestLobby::kCouldNotConnect); // nothing was heard
}

TEST_F(GuestFixture, SeatQuestionsAndAnswers)
{
    make();
    fromHost(M{M::SeatAsk{"Wes"}});
    EXPECT_EQ(lobby->seatPrompt(), "Wes");
    lobby->replyToSeatQuestion(true);
    EXPECT_FALSE(lobby->seatPrompt());
    EXPECT_EQ(link->sent.back().second, (M{M::SeatReply{true}}));
    fromHost(M{M::SeatDeclined{SeatDesk::kKeeps}});
    EXPECT_EQ(lobby->seatNotice(), SeatDesk::kKeeps);
    // A new request clears the refusal left from the last one. The lobby adds the guest's own name
    // to the seat number.
    lobby->askForSeat(2);
    EXPECT_FALSE(lobby->seatNotice());
    EXPECT_EQ(link->sent.back().second, (M{M::AskSeat{2, "Ana"}}));
}

TEST_F(GuestFixture, LeavingSendsOneLeaveAndClosesTheLink)
{
    make();
    link->onPeerConnected("host");
    // No session exists yet, so the lobby itself sends the leave and closes the link.
    lobby->leave();
    EXPECT_EQ(link->count(M::Kind::leave), 1u);
    EXPECT_EQ(link->closes, 1);

    make();
    link->onPeerConnected("host");
    fromHost(M{M::CardState{Bytes{'1'}}});
    // The fake's stop() calls the port's leave, which comes back to the lobby. The counts of one
    // show that this round trip sends and closes no second time.
    lobby->leave(); // through the session's stop and its port
    EXPECT_EQ(made.back()->stops, 1);
    EXPECT_EQ(link->count(M::Kind::leave), 1u);
    EXPECT_EQ(link->closes, 1);
}

TEST_F(GuestFixture, ARemovalStopsTheSession)
{
    make();
    fromHost(M{M::CardState{Bytes{'1'}}});
    fromHost(M{M::HostClosed{"The host removed you from the table."}});
    // The host's message ends the session as well as the lobby, and the reason stays the host's
    // even though the fake's stop() also calls leave.
    EXPECT_EQ(made.back()->stops, 1);
    EXPECT_EQ(lobby->closedReason(), "The host removed you from the table.");
}
