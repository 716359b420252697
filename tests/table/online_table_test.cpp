// An online table on virtual time over the in-process chat server: the inviter's matchmaker
// finds the match, the inviter hosts and the friend who accepted greets the host at once; they
// play Hold'em through the host's table session; the host leaves and the guest is told.
#include "table/hosting/online_table.hpp"

#include "core/manual_scheduler.hpp"
#include "net/fake_online.hpp"
#include "table/table_fixture.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::test;

namespace {

PokerAction passive(const OptionsInfo& o)
{
    return o.canCheck ? PokerAction::check() : PokerAction::call();
}

class OnlineTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hana.signIn();
        ivo.signIn();
        FakeOnlineServer::befriend(hana, ivo);
    }

    std::shared_ptr<OnlineTable> table(std::shared_ptr<OnlineModel> model, parlorix::testing::TableFixture& device)
    {
        OnlineTable::Options options;
        options.host.services = device.services();
        options.host.seed = 7;
        options.stores = {&device.stats, &device.progress};
        return OnlineTable::create(std::move(model), scheduler, options);
    }

    // Hana invites Ivo, Ivo accepts, Hana presses Play (and falls silent right after, when
    // `silentHost`).
    void meet(bool silentHost = false)
    {
        hanaTable = table(OnlineModel::create(hana, scheduler, OnlineModel::Role::host, std::nullopt,
                                              {OnlineFriend{ivo.bare(), "Ivo"}}, "Hana"),
                          hanaDevice);
        scheduler.runPosted();
        ASSERT_EQ(ivo.invites().size(), 1u);
        const OnlineInvite invite = ivo.invites()[0];
        ivo.acceptInvite(invite);
        ivoTable = table(OnlineModel::create(ivo, scheduler, OnlineModel::Role::guest, invite, {}, "Ivo"), ivoDevice);
        scheduler.runPosted();
        ASSERT_TRUE(hanaTable->model().canPlay());
        EXPECT_FALSE(hanaTable->host());
        hanaTable->model().play();
        hana.frozen = silentHost;
        scheduler.runPosted();
    }

    // Hana starts the table; true once Ivo's side shows it (within two seconds of play).
    bool startAndReachIvo()
    {
        hanaTable->host()->start(false);
        for (int i = 0; i < 20 && !ivoTable->lobby()->table(); ++i) {
            step(0.1);
        }
        return ivoTable->lobby()->table() != nullptr;
    }

    // Both sides act as soon as they are asked, the way a patient player would.
    void step(double seconds)
    {
        scheduler.advance(seconds);
        if (auto session = hanaTable->host()->session(); session && session->state().options) {
            session->act(passive(*session->state().options));
        }
        // Each picture that asks is answered once; the next picture shows the answer taken.
        if (auto remote = ivoTable->lobby()->table(); remote && remote->state().options && answered != remote->state()) {
            remote->act(passive(*remote->state().options));
            answered = remote->state();
            ++ivoActions;
        }
    }

    ManualScheduler scheduler;
    FakeOnlineServer server{scheduler};
    FakeOnlineClient& hana = server.add("hana@localhost");
    FakeOnlineClient& ivo = server.add("ivo@localhost");
    parlorix::testing::TableFixture hanaDevice;
    parlorix::testing::TableFixture ivoDevice;
    std::shared_ptr<OnlineTable> hanaTable;
    std::shared_ptr<OnlineTable> ivoTable;
    int ivoActions = 0;
    std::optional<TableState> answered;
};

} // namespace

TEST_F(OnlineTableTest, FriendsPlayAtTheInvitersTableAndHearWhenItCloses)
{
    int hostTables = 0;
    int guestTables = 0;
    meet();
    ASSERT_TRUE(hanaTable && ivoTable);
    ScopedConnection a = hanaTable->tableChanged.connect([&] { ++hostTables; });
    ScopedConnection b = ivoTable->tableChanged.connect([&] { ++guestTables; });

    // The match is found: the inviter hosts without a countdown, the friend greets at once.
    ASSERT_TRUE(hanaTable->host());
    EXPECT_FALSE(hanaTable->lobby());
    EXPECT_TRUE(hanaTable->host()->isOnline());
    EXPECT_EQ(hanaTable->host()->waitMinutes(), 0);
    EXPECT_TRUE(hanaTable->model().hasTable());
    ASSERT_TRUE(ivoTable->lobby());
    EXPECT_FALSE(ivoTable->host());
    EXPECT_TRUE(ivoTable->model().hasTable());
    EXPECT_TRUE(ivoTable->lobby()->connected());
    EXPECT_EQ(ivoTable->lobby()->hostID(), hana.bare());

    // The host's lobby comes with the player's own name and seats the friend under his.
    hanaTable->host()->applyWaitMinutes();
    hanaTable->host()->startTicker();
    scheduler.advance(0.5);
    ASSERT_EQ(hanaTable->host()->guests().size(), 1u);
    EXPECT_EQ(hanaTable->host()->guests()[0].id, ivo.bare());
    EXPECT_EQ(hanaTable->host()->guests()[0].name, "Ivo");
    ASSERT_TRUE(ivoTable->lobby()->lobby());
    EXPECT_EQ(ivoTable->lobby()->lobby()->hostName, "Hana");
    EXPECT_EQ(ivoTable->lobby()->lobby()->players.size(), 2u);
    EXPECT_FALSE(ivoTable->lobby()->lobby()->secondsLeft);
    // No countdown: a minute later nothing has started by itself.
    scheduler.advance(61);
    EXPECT_FALSE(hanaTable->host()->session());

    // Hana starts; the two play on until Ivo has acted and two hands are done.
    hanaTable->host()->start(false);
    auto session = hanaTable->host()->session();
    ASSERT_TRUE(session);
    ASSERT_EQ(session->players.size(), 2u);
    for (int guard = 0; guard < 20'000 && (session->handNumber < 3 || ivoActions == 0); ++guard) {
        step(0.1);
    }
    EXPECT_GE(session->handNumber, 3);
    EXPECT_GT(ivoActions, 0);
    ASSERT_TRUE(ivoTable->lobby()->table());
    const TableState& seen = ivoTable->lobby()->table()->state();
    ASSERT_TRUE(seen.mySeat);
    EXPECT_EQ(seen.seats.at(static_cast<std::size_t>(*seen.mySeat)).name, "Ivo");
    EXPECT_GE(seen.handNumber, 2);
    EXPECT_EQ(hostTables, 0);
    EXPECT_EQ(guestTables, 0);

    // Hana leaves: Ivo hears the table closed, then the link goes.
    hanaTable->leave();
    EXPECT_TRUE(hanaTable->host()->closed());
    scheduler.advance(1);
    EXPECT_EQ(ivoTable->lobby()->closedReason(), "The host closed the table.");
    EXPECT_EQ(ivoTable->lobby()->table()->endedReason(), "The host closed the table.");
}

TEST_F(OnlineTableTest, AGuestWhoLeavesGivesUpItsSeatInTheLobby)
{
    meet();
    ASSERT_TRUE(hanaTable->host() && ivoTable->lobby());
    scheduler.advance(0.5);
    ASSERT_EQ(hanaTable->host()->guests().size(), 1u);
    ivoTable->leave();
    scheduler.advance(0.5);
    EXPECT_TRUE(hanaTable->host()->guests().empty());
    EXPECT_TRUE(ivoTable->model().link()->closed());
}

TEST_F(OnlineTableTest, ALostConnectionWarnsTheHostAndDropsTheGuest)
{
    meet();
    ASSERT_TRUE(hanaTable->host());
    scheduler.advance(0.5);
    ASSERT_EQ(hanaTable->host()->guests().size(), 1u);
    hana.lose();
    scheduler.runPosted();
    EXPECT_EQ(hanaTable->host()->warning(), "The online service connection failed.");
    EXPECT_TRUE(hanaTable->host()->guests().empty());
}

namespace {

const std::string kFailed = "The online service connection failed.";

} // namespace

// The host's own link breaks at the running table: the host's table says what its Settings
// say; the guest's says the host was lost, and the guest's seat is played for it.
TEST_F(OnlineTableTest, TheHostsOwnLostConnectionIsToldOnEachSideAsWhatItIs)
{
    meet();
    scheduler.advance(0.5);
    ASSERT_TRUE(startAndReachIvo());
    hana.setSignInProblem(kFailed);
    server.kill(hana);
    hana.lose();
    scheduler.advance(1);
    EXPECT_EQ(hanaTable->host()->warning(), kFailed);
    EXPECT_EQ(ivoTable->lobby()->table()->endedReason(), "The connection to the host was lost.");
    EXPECT_TRUE(ivoTable->lobby()->table()->connectionLost());
}

// A guest's own link breaks, before the start or at the running table: its screens say the
// service's sentence (what Settings says), not that the host was lost.
TEST_F(OnlineTableTest, AGuestsOwnLostConnectionIsNotBlamedOnTheHost)
{
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "at the table" : "in the lobby");
        hana.signIn();
        ivo.signIn();
        meet();
        scheduler.advance(0.5);
        ASSERT_TRUE(ivoTable->lobby()->heard());
        if (running) {
            ASSERT_TRUE(startAndReachIvo());
        }
        ivo.setSignInProblem(kFailed);
        ivo.signOut();
        ivo.lose();
        scheduler.runPosted();
        EXPECT_EQ(ivoTable->lobby()->closedReason(), kFailed);
        EXPECT_TRUE(ivoTable->lobby()->lostConnection());
        if (running) {
            EXPECT_EQ(ivoTable->lobby()->table()->endedReason(), kFailed);
            EXPECT_TRUE(ivoTable->lobby()->table()->connectionLost());
        }
        hanaTable->leave();
        ivoTable->leave();
        scheduler.advance(1);
    }
}

TEST_F(OnlineTableTest, AHostLostBeforeItAnsweredIsNamedAsTheOnlineServicesFault)
{
    meet(true);
    ASSERT_TRUE(ivoTable->lobby());
    EXPECT_FALSE(ivoTable->lobby()->heard());
    server.kill(hana);
    scheduler.runPosted();
    EXPECT_EQ(ivoTable->lobby()->closedReason(), OnlineTable::kCouldNotConnect);
    EXPECT_FALSE(ivoTable->lobby()->lostConnection());
}

// A guest's own link goes silent: the table notices the host's silence first and says the host
// was lost; when the service then notices its own connection is dead, the table says what
// Settings says.
TEST_F(OnlineTableTest, AGuestWhoseOwnLinkWentSilentIsToldWhenTheServiceNotices)
{
    meet();
    scheduler.advance(0.5);
    ASSERT_TRUE(startAndReachIvo());
    ivo.frozen = true;
    scheduler.advance(OnlineLink::kSilentAfter + OnlineLink::kBeatEvery + std::chrono::seconds(1));
    ASSERT_EQ(ivoTable->lobby()->table()->endedReason(), "The connection to the host was lost.");
    ivo.setSignInProblem(kFailed);
    ivo.signOut();
    ivo.lose();
    scheduler.runPosted();
    EXPECT_EQ(ivoTable->lobby()->table()->endedReason(), kFailed);
    EXPECT_TRUE(ivoTable->lobby()->table()->connectionLost());
    EXPECT_EQ(ivoTable->lobby()->closedReason(), kFailed);
}
