// 21 with friends through the card-table host and guest lobby, every message over the
// loopback hub's wire encoding: rounds with a friend's seat held and reclaimed, and the close.
#include "blackjack/blackjack_session.hpp"
#include "cardtables/card_guest_lobby.hpp"
#include "cardtables/card_table_host.hpp"
#include "core/manual_scheduler.hpp"
#include "fake_blackjack_services.hpp"
#include "net/loopback_hub.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace parlorix;
using namespace parlorix::testing;
using Stage = BlackjackStage;

namespace {

struct LinkedTable : ::testing::Test {
    LinkedTable()
    {
        hostServices.settingsStore.setSoloClock(30);
        guestServices.settingsStore.setSoloClock(30);
        hub = LoopbackHub::create(scheduler);
        host = CardTableHost::create(scheduler, CardGameKind::blackjack, hub->makeHostLink("host"), "Hana",
                                     blackjackSessionMakers(scheduler, &hostServices, 11));
        host->advertise();
        host->broadcastLobby();
    }
    std::shared_ptr<CardGuestLobby> join(const std::string& id, const std::string& name, bool spectate = false)
    {
        auto lobby = CardGuestLobby::create(scheduler, hub->makeLink(id), "host", name, spectate,
                                            CardGameKind::blackjack, blackjackSessionMakers(scheduler, &guestServices));
        scheduler.runPosted();
        return lobby;
    }
    static std::shared_ptr<BlackjackSession> game(const std::shared_ptr<CardGuestLobby>& lobby)
    {
        return lobby && lobby->session() ? lobby->session()->as<BlackjackSession>() : nullptr;
    }
    std::shared_ptr<BlackjackSession> hostGame() const
    {
        return host->session() ? host->session()->as<BlackjackSession>() : nullptr;
    }
    // Everyone seated deals in and stands on every hand until the host's round is settled.
    void playRound(const std::vector<std::shared_ptr<CardGuestLobby>>& guests)
    {
        hostGame()->dealMeIn();
        for (const auto& g : guests) {
            if (auto s = game(g)) s->dealMeIn();
        }
        for (int i = 0; i < 3000; ++i) {
            scheduler.advance(0.05);
            if (hostGame()->canAct()) hostGame()->act(BJ::Action::stand);
            for (const auto& g : guests) {
                if (auto s = game(g); s && s->canAct()) s->act(BJ::Action::stand);
            }
            if (hostGame()->state().stage == Stage::settled) break;
        }
        scheduler.advance(0.2);
    }

    ManualScheduler scheduler;
    FakeServices hostServices;
    FakeServices guestServices;
    std::shared_ptr<LoopbackHub> hub;
    std::shared_ptr<CardTableHost> host;
};

} // namespace

TEST_F(LinkedTable, AFriendPlaysLeavesWhileTheSeatIsHeldReclaimsItAndTheCloseReachesBoth)
{
    auto ana = join("ana", "Ana");
    ASSERT_TRUE(ana->lobby());
    host->start();
    scheduler.runPosted();
    ASSERT_TRUE(hostGame());
    EXPECT_EQ(hostGame()->gameKind(), CardGameKind::blackjack);
    ASSERT_TRUE(game(ana));
    // The table-setup seat 1 is session seat 2 on the host; on Ana's device she sits in the middle.
    EXPECT_EQ(hostGame()->net().table()->kinds[1], CardSeatKind::remote("ana"));
    EXPECT_EQ(hostGame()->state().names[1], "Hana");
    EXPECT_EQ(hostGame()->state().names[2], "Ana");
    EXPECT_EQ(game(ana)->state().names[1], "Ana");
    EXPECT_EQ(game(ana)->state().names[0], "Hana");
    EXPECT_FALSE(game(ana)->isWatching());

    // A round with both people in: each device books its own seat once.
    playRound({ana});
    ASSERT_EQ(hostGame()->state().stage, Stage::settled);
    EXPECT_EQ(game(ana)->state().stage, Stage::settled);
    EXPECT_EQ(game(ana)->state().roundNumber, 1);
    EXPECT_EQ(hostServices.record().played, 1);
    EXPECT_EQ(guestServices.record().played, 1);
    const auto annNet = hostGame()->state().resultsBySeat[2].at(0).net;
    EXPECT_EQ(guestServices.stars.stars(), 10 + annNet);
    // Ana sees her own result in the middle.
    EXPECT_EQ(game(ana)->state().results, hostGame()->state().resultsBySeat[2]);

    // Ana leaves: a computer plays her seat under her name, held for her.
    ana->leave();
    scheduler.runPosted();
    EXPECT_TRUE(hostGame()->net().table()->kinds[1].isBot());
    EXPECT_EQ(hostGame()->state().names[2], "Ana");
    EXPECT_TRUE(hostGame()->state().seatIsBot[2]);
    const auto freeSeats = hostGame()->net().freeBotSeats(); // her seat is not offered to newcomers
    EXPECT_EQ(std::find(freeSeats.begin(), freeSeats.end(), 1), freeSeats.end());
    playRound({});
    EXPECT_EQ(hostGame()->state().roundNumber, 2);
    EXPECT_FALSE(hostGame()->state().round->seats[2].hands[0].sitOut); // the computer played it
    EXPECT_EQ(guestServices.record().played, 1);

    // She comes back from her device under her seat name, showing the secret the host handed
    // her with the seat, and gets the seat back.
    auto ana2 = join("ana2", "Ana");
    scheduler.advance(0.5);
    EXPECT_EQ(hostGame()->net().table()->kinds[1], CardSeatKind::remote("ana2"));
    ASSERT_TRUE(game(ana2));
    EXPECT_FALSE(game(ana2)->isWatching());
    EXPECT_FALSE(hostGame()->state().seatIsBot[2]);
    EXPECT_FALSE(hostGame()->state().ready[2]);
    playRound({ana2});
    EXPECT_EQ(hostGame()->state().roundNumber, 3);
    EXPECT_FALSE(hostGame()->state().round->seats[2].hands[0].sitOut);
    EXPECT_EQ(game(ana2)->state().roundNumber, 3);
    EXPECT_EQ(guestServices.record().played, 2);

    // A watcher sees the table in the host's order.
    auto wes = join("wes", "Wes", true);
    scheduler.advance(0.5);
    ASSERT_TRUE(game(wes));
    EXPECT_TRUE(game(wes)->isWatching());
    EXPECT_EQ(game(wes)->state().names, hostGame()->state().names);

    // The host closes: both the seated friend and the watcher are told.
    host->close();
    scheduler.advance(1.0);
    EXPECT_TRUE(host->closed());
    EXPECT_EQ(ana2->closedReason(), std::optional<std::string>(CardTableHost::kClosed));
    EXPECT_EQ(wes->closedReason(), std::optional<std::string>(CardTableHost::kClosed));
}

TEST_F(LinkedTable, AFriendWhoArrivesDuringARoundWaitsAndSitsDownAfterIt)
{
    host->start();
    scheduler.runPosted();
    ASSERT_TRUE(hostGame());
    hostGame()->dealMeIn();
    scheduler.advance(0.3);
    ASSERT_EQ(hostGame()->state().stage, Stage::dealing);

    auto cy = join("cy", "Cy");
    scheduler.advance(0.2);
    ASSERT_TRUE(game(cy));
    EXPECT_TRUE(game(cy)->state().seatQueued);
    EXPECT_TRUE(game(cy)->isWatching());
    EXPECT_FALSE(game(cy)->canBet());

    for (int i = 0; i < 3000 && hostGame()->state().stage != Stage::settled; ++i) {
        scheduler.advance(0.05);
        if (hostGame()->canAct()) hostGame()->act(BJ::Action::stand);
    }
    scheduler.advance(0.2);
    EXPECT_FALSE(game(cy)->state().seatQueued);
    EXPECT_FALSE(game(cy)->isWatching());
    EXPECT_EQ(game(cy)->state().names[1], "Cy");
    EXPECT_FALSE(game(cy)->state().ready[1]);
    EXPECT_TRUE(game(cy)->canBet());
    EXPECT_EQ(guestServices.record().played, 0); // the round that ended was not theirs
}

TEST_F(LinkedTable, AFriendNumberedByTheHostComesBackUnderTheSeatNameHeWasGiven)
{
    auto hana = join("hana", "Hana"); // the host is Hana too: the friend sits as "Hana 2"
    host->start();
    scheduler.advance(0.5);
    ASSERT_TRUE(game(hana));
    EXPECT_EQ(hana->seatName(), "Hana 2");
    playRound({hana});

    hana->peerDisconnected("host"); // the link drops under him
    hana->link().close();
    host->livePeerDisconnected("hana");
    scheduler.advance(0.5);
    EXPECT_TRUE(hostGame()->net().table()->kinds[1].isBot());
    auto again = join("hana2", hana->seatName());
    scheduler.advance(0.5);
    EXPECT_EQ(hostGame()->net().table()->kinds[1], CardSeatKind::remote("hana2"));
    EXPECT_EQ(hostGame()->state().names[2], "Hana 2");
    ASSERT_TRUE(game(again));
    EXPECT_FALSE(game(again)->isWatching());
    EXPECT_EQ(again->seatName(), "Hana 2");
    playRound({again});
    EXPECT_EQ(guestServices.record().played, 2);
}
