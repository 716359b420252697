#include "stay_fold_fixture.hpp"

#include "cardtables/card_guest_lobby.hpp"
#include "cardtables/card_table_host.hpp"
#include "net/loopback_hub.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;
using Stage = StayFoldSession::Stage;

namespace {

// A host and its guests inside one process, every message through the wire encoding.
struct TableFixture : ::testing::Test {
    TableFixture()
    {
        hub = LoopbackHub::create(scheduler);
        makers = stayFoldSessionMakers(scheduler, profile.services(), 99);
        host = CardTableHost::create(scheduler, CardGameKind::stayFold, hub->makeHostLink("host"), "Hana", makers);
        host->advertise();
        host->broadcastLobby();
    }
    std::shared_ptr<CardGuestLobby> join(const std::string& id, const std::string& name, bool spectate = false)
    {
        auto lobby = CardGuestLobby::create(scheduler, hub->makeLink(id), "host", name, spectate,
                                            CardGameKind::stayFold, makers);
        scheduler.runPosted();
        return lobby;
    }
    static std::shared_ptr<StayFoldSession> game(const std::shared_ptr<CardGuestLobby>& lobby)
    {
        return lobby && lobby->session() ? lobby->session()->as<StayFoldSession>() : nullptr;
    }
    std::shared_ptr<StayFoldSession> hostGame() const { return host->session()->as<StayFoldSession>(); }
    // Everyone who is asked stays (or goes bold); time runs in small steps.
    void play(double secondsToRun, const std::vector<std::shared_ptr<CardGuestLobby>>& guests, SFChoice answer)
    {
        for (double t = 0; t < secondsToRun; t += 0.05) {
            if (auto h = hostGame(); h && h->canAct()) h->choose(answer);
            for (const auto& g : guests) {
                if (auto s = game(g); s && s->canAct()) s->choose(answer);
            }
            scheduler.advance(0.05);
            observe(guests);
        }
    }
    // The host plays its own seat until it is the guest's turn.
    void untilTurnOf(const std::shared_ptr<CardGuestLobby>& guest)
    {
        for (int i = 0; i < 4000 && !(game(guest) && game(guest)->stage() == Stage::yourTurn); ++i) {
            if (hostGame()->canAct()) hostGame()->choose(SFChoice::stay);
            scheduler.advance(0.05);
        }
    }
    void observe(const std::vector<std::shared_ptr<CardGuestLobby>>& guests)
    {
        for (const auto& g : guests) {
            if (auto s = game(g)) {
                maxBurst = std::max(maxBurst, s->allInBurst());
                sawTurn = sawTurn || s->turnSecondsLeft().has_value();
            }
        }
    }

    RecordingSound sound;
    TestProfile profile;
    ManualScheduler scheduler;
    std::shared_ptr<LoopbackHub> hub;
    CardSessionMakers makers;
    std::shared_ptr<CardTableHost> host;
    std::int64_t maxBurst = 0;
    bool sawTurn = false;
};

} // namespace

TEST_F(TableFixture, AHostAndTwoGuestsPlayAWholeGame)
{
    auto ana = join("ana", "Ana");
    auto ben = join("ben", "Ben");
    ASSERT_TRUE(ana->lobby());
    EXPECT_EQ(ana->lobby()->seats.size(), 4u);
    EXPECT_EQ(ben->lobby()->seats[2].name, "Ben");
    host->start();
    scheduler.runPosted();
    ASSERT_TRUE(host->session());
    EXPECT_EQ(hostGame()->seatKind(1), CardSeatKind::remote("ana"));

    play(5.0, {ana, ben}, SFChoice::bold);
    ASSERT_TRUE(game(ana));
    ASSERT_TRUE(game(ben));
    // Each guest sees itself in seat 0, and the host two and one seats on.
    EXPECT_EQ(game(ana)->game().names[0], "Ana");
    EXPECT_EQ(game(ana)->game().names[3], "Hana");
    EXPECT_EQ(game(ben)->game().names[2], "Hana");
    EXPECT_EQ(game(ana)->seatIsBot(), (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(game(ana)->isWatching());

    // A watcher arrives and sees the table in the host's order, never its turn.
    auto wes = join("wes", "Wes", true);
    play(3.0, {ana, ben, wes}, SFChoice::bold);
    ASSERT_TRUE(game(wes));
    EXPECT_TRUE(game(wes)->isWatching());
    EXPECT_EQ(game(wes)->game().names[0], "Hana");
    EXPECT_FALSE(game(wes)->canAct());

    // Ana leaves; a computer plays her seat, held for her; she comes back under her seat name,
    // showing the secret the host handed her with the seat.
    ana->leave();
    scheduler.runPosted();
    EXPECT_EQ(hostGame()->seatKind(1), CardSeatKind::bot());
    EXPECT_EQ(host->lastInfo().at("vacant"), "1");
    play(10.0, {ben, wes}, SFChoice::bold);
    auto ana2 = join("ana2", "Ana");
    play(3.0, {ana2, ben, wes}, SFChoice::bold);
    EXPECT_EQ(hostGame()->seatKind(1), CardSeatKind::remote("ana2"));
    EXPECT_EQ(host->lastInfo().at("vacant"), "0");
    ASSERT_TRUE(game(ana2));

    const auto xpBefore = profile.xp();
    for (int i = 0; i < 100 && hostGame()->stage() != Stage::gameOver; ++i) {
        play(5.0, {ana2, ben, wes}, SFChoice::bold);
    }
    play(1.0, {ana2, ben, wes}, SFChoice::bold);
    ASSERT_EQ(hostGame()->stage(), Stage::gameOver);
    EXPECT_EQ(game(ben)->stage(), Stage::gameOver);
    EXPECT_EQ(game(wes)->stage(), Stage::gameOver);
    EXPECT_EQ(sum(hostGame()->game().stars), 60);
    EXPECT_EQ(game(ben)->game().stars, rotatedValues(hostGame()->game().stars, 2));
    EXPECT_GT(maxBurst, 0); // somebody went all in, and the guests saw it
    EXPECT_TRUE(sawTurn);
    // The host and both seated guests book the game once each (one shared profile here); the
    // watcher does not.
    const auto gained = profile.xp() - xpBefore;
    EXPECT_GE(gained, 24);
    EXPECT_LE(gained, 72);
    play(30.0, {ana2, ben, wes}, SFChoice::bold);
    EXPECT_EQ(profile.xp() - xpBefore, gained);

    host->close();
    scheduler.advance(1.0);
    for (const auto& lobby : {ana2, ben, wes}) {
        EXPECT_EQ(lobby->closedReason(), "The host closed the table.");
    }
}

TEST_F(TableFixture, ASilentRemotePlayerFoldsAfterThirtySeconds)
{
    auto ana = join("ana", "Ana");
    host->start();
    // Nobody answers for Ana; the host plays its own seat.
    untilTurnOf(ana);
    ASSERT_EQ(game(ana)->stage(), Stage::yourTurn);
    EXPECT_EQ(game(ana)->turnSecondsLeft(), 30);
    scheduler.advance(10.0);
    EXPECT_EQ(game(ana)->turnSecondsLeft(), 20);
    scheduler.advance(20.1);
    EXPECT_TRUE(hostGame()->hand().at(1).folded);
    EXPECT_NE(game(ana)->stage(), Stage::yourTurn);
    // A late answer changes nothing.
    const auto seats = hostGame()->hand().seats;
    hub->links().at("ana")->send(NetMessage{NetMessage::CardAction{encodeStayFoldAction({SFChoice::stay})}}, "host");
    scheduler.runPosted();
    EXPECT_EQ(hostGame()->hand().at(1), seats[1]);
}

TEST_F(TableFixture, APlayerWhoDropsDuringTheirTurnIsAnsweredForAtOnce)
{
    auto ana = join("ana", "Ana");
    host->start();
    untilTurnOf(ana);
    ASSERT_EQ(game(ana)->stage(), Stage::yourTurn);
    const auto answeredBefore = hostGame()->hand().at(1).answered;
    hub->links().at("ana")->close();
    scheduler.runPosted();
    EXPECT_EQ(hostGame()->seatKind(1), CardSeatKind::bot());
    EXPECT_NE(hostGame()->hand().at(1).answered, answeredBefore);
}

TEST_F(TableFixture, ATableThatIsAlreadyPlayingSeatsANewcomerInAComputerSeat)
{
    auto ana = join("ana", "Ana");
    host->start();
    scheduler.advance(2.0);
    auto cy = join("cy", "Ana"); // the same name as a seated player
    scheduler.advance(1.0);
    ASSERT_TRUE(game(cy));
    EXPECT_EQ(hostGame()->game().names[2], "Ana 2");
    EXPECT_EQ(game(cy)->game().names[0], "Ana 2");
}
