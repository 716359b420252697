/*
 * Plays whole games between a host and its guests over the loopback hub, from the lobby to the
 * closing, and checks both ends after each event. The tests cover losing and regaining a seat,
 * watching, refused names, giving up a search and a countdown start. A dropped guest does not
 * search by itself here: the test calls startReconnecting() as the screen would, and then runs the
 * clock so the join model can find the table and greet again.
 */
#include "nearby_play.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace parlorix;
using namespace parlorix::testing;


TEST(NearbyPlay, AHostAndThreeGuestsPlayAGuestDropsAndReclaimsAWatcherJoinsAndTheHostCloses)
{
    World w;
    w.openHost();
    JoinModel& ann = w.addGuest("Ann");
    JoinModel& ben = w.addGuest("Ben");
    JoinModel& cy = w.addGuest("  Cy  ");

    // The lobby: every guest is seated under its name and sees the same picture.
    ASSERT_EQ(ann.browser().tables().size(), 1u);
    const FoundTable listed = ann.browser().tables()[0];
    EXPECT_EQ(listed.tableName, "Hana's table");
    EXPECT_FALSE(listed.tournament);
    EXPECT_EQ(listed.version, 3);
    w.join(ann);
    w.join(ben);
    w.join(cy);
    ASSERT_EQ(w.host->guests().size(), 3u);
    // The name was set with spaces around it and the host must see it trimmed, since seats are
    // looked up by exact name.
    EXPECT_EQ(w.host->guests()[2].name, "Cy");
    for (auto* m : {&ann, &ben, &cy}) {
        ASSERT_TRUE(m->lobby()->lobby()) << m->lobby()->name();
        EXPECT_EQ(m->lobby()->lobby()->players.size(), 4u);
        EXPECT_FALSE(m->browser().searching()) << "joining stops the search";
    }
    // Ann's search stopped before she sat down, so her list still shows the count from when the
    // host was alone.
    EXPECT_EQ(ann.browser().tables()[0].joined, 1) << "the list stays as it was last seen";
    w.host->addBot();
    w.host->addBot();
    w.run(0.5);
    EXPECT_EQ(ben.lobby()->lobby()->players.back().id, 101);

    // The game: guests get their remote tables and play through them.
    w.startGame();
    for (auto* m : {&ann, &ben, &cy}) {
        ASSERT_TRUE(m->lobby()->table());
        EXPECT_TRUE(m->lobby()->table()->state().mySeat);
    }
    // The host, three guests and two computer players make six.
    EXPECT_EQ(w.host->session()->players.size(), 6u);
    w.runHands(6);
    const std::int64_t annSeat = seatOf(*w.host, "Ann");
    ASSERT_GE(annSeat, 0);
    EXPECT_GT(ann.lobby()->table()->state().handNumber, 5);

    // Ann's connection drops: a computer player keeps her seat, the join model finds the table
    // again and the host gives her the seat back.
    World::dropConnection(ann);
    EXPECT_TRUE(ann.lobby()->lostConnection());
    EXPECT_TRUE(ann.lobby()->table()->connectionLost());
    // The host needs time to notice the loss, and Ann has not begun her search yet, so the
    // computer player can be seen in her seat before she takes it back.
    w.run(0.5);
    EXPECT_TRUE(w.host->session()->players[annSeat].kind.isBot());
    EXPECT_EQ(w.host->lastInfo().at("vacant"), "1");
    ann.startReconnecting(); // the screen reports the loss
    ann.startReconnecting(); // and again: one search only
    EXPECT_TRUE(ann.reconnecting());
    w.run(1);
    EXPECT_FALSE(ann.reconnecting());
    ASSERT_TRUE(ann.lobby()->table());
    EXPECT_FALSE(ann.lobby()->table()->endedReason());
    // The computer player took over in place, so the index found before the drop still names her
    // seat. The lobby is asked for again because the rejoin gives her a live table in place of the
    // ended one.
    EXPECT_EQ(ann.lobby()->table()->state().mySeat, annSeat);
    EXPECT_TRUE(w.host->session()->players[annSeat].kind.isRemote());
    EXPECT_EQ(w.host->lastInfo().at("vacant"), "0");
    // Ten seconds is long enough for a delayed check to run; it must not take the restored
    // connection for a lost one and search again.
    w.run(10); // the rejoin check finds the new link connected
    EXPECT_FALSE(ann.reconnecting());
    w.runHands(3);

    // A watcher joins the running table; a second "Ben" while Ben is connected is refused.
    JoinModel& dee = w.addGuest("Dee");
    EXPECT_TRUE(dee.browser().tables().at(0).inProgress);
    GuestLobby& watching = w.join(dee, true);
    ASSERT_TRUE(watching.table());
    EXPECT_FALSE(watching.table()->state().mySeat);
    EXPECT_EQ(w.host->session()->spectators.size(), 1u);
    // A watcher has a table to look at but does not count as having joined it, which is why her
    // loss starts no search.
    EXPECT_FALSE(dee.joinedTable());
    JoinModel& ben2 = w.addGuest("Ben");
    GuestLobby& refused = w.join(ben2);
    // The refusal reaches the newcomer as a closing reason and no table is made, while the first
    // Ben plays on.
    EXPECT_EQ(refused.closedReason(), TableHost::nameTakenReason("Ben"));
    EXPECT_FALSE(refused.table());
    w.runHands(2);

    // The host closes: everyone is told, and the links go.
    w.host->close();
    w.run(1);
    for (auto* m : {&ann, &ben, &cy, &dee}) {
        ASSERT_TRUE(m->lobby()->table());
        EXPECT_EQ(m->lobby()->closedReason(), "The host closed the table.");
        EXPECT_EQ(m->lobby()->table()->endedReason(), "The host closed the table.");
        // All four were told of the closing before their links went, so none of them may treat it
        // as a loss and start looking for the table.
        EXPECT_FALSE(m->lobby()->table()->connectionLost());
        EXPECT_FALSE(m->reconnecting());
    }
    EXPECT_TRUE(ann.browser().tables().empty() || !ann.browser().searching());
    // Goes through all the guests, the refused Ben included, because one link left open would keep
    // the hub from being empty.
    for (auto& g : w.guests) {
        g.model->leave();
    }
    w.run(1);
    EXPECT_TRUE(w.hub->links().empty());
    // Shows that the chip checks in play() really ran; without samples they would pass unnoticed.
    EXPECT_GT(w.chipSamples, 100);
}

TEST(NearbyPlay, LeavingEndsTheSearchForALostTable)
{
    for (const bool backToTables : {false, true}) {
        World w;
        w.openHost();
        JoinModel& ann = w.addGuest("Ann");
        w.join(ann);
        // Computer players fill the empty seats, so the table has enough players to go on after
        // Ann drops.
        w.startGame(true);
        w.runHands(1);
        World::dropConnection(ann);
        // No time passes between the drop and the walk away, so the search is certain to be still
        // under way when it is cancelled.
        ann.startReconnecting();
        EXPECT_TRUE(ann.reconnecting());
        // The player walks away before the table shows up again.
        if (backToTables) {
            ann.backToTables();
        } else {
            ann.leave();
        }
        EXPECT_FALSE(ann.reconnecting());
        EXPECT_FALSE(ann.lobby());
        // Going back to the tables starts an ordinary search for the list; leaving stops searching
        // altogether.
        EXPECT_EQ(ann.browser().searching(), backToTables);
        // The host is still advertising, and a rejoin elsewhere takes about a second, so a search
        // left running would have seated her again well within 15.
        w.run(15);
        EXPECT_FALSE(ann.lobby()) << "nothing rejoins behind the player's back";
        EXPECT_TRUE(w.host->session()->players[seatOf(*w.host, "Ann")].kind.isBot());
        if (backToTables) {
            EXPECT_EQ(ann.browser().tables().size(), 1u) << "the list shows the table to join by hand";
        }
    }
}

TEST(NearbyPlay, TheSearchGivesUpAfterFourMinutesAndAWatcherIsNeverSearchedFor)
{
    World w;
    w.openHost();
    JoinModel& ann = w.addGuest("Ann");
    w.join(ann);
    w.startGame(true);
    JoinModel& dee = w.addGuest("Dee");
    w.join(dee, true);
    // The host disappears from the network.
    w.host.reset();
    w.hostLink->setOpen(false, {});
    World::dropConnection(ann);
    World::dropConnection(dee);
    dee.startReconnecting();
    EXPECT_FALSE(dee.reconnecting());
    ann.startReconnecting();
    // 239 seconds is just inside the four minutes; 1.5 more makes 240.5, just past the limit of
    // 240.
    w.scheduler.advance(239);
    EXPECT_TRUE(ann.reconnecting());
    w.scheduler.advance(1.5);
    EXPECT_FALSE(ann.reconnecting());
    EXPECT_TRUE(ann.gaveUp());
    EXPECT_FALSE(ann.browser().searching());
    ASSERT_TRUE(ann.lobby()) << "the lost lobby stays on screen";
    EXPECT_EQ(ann.lobby()->closedReason(), "The connection to the host was lost.");
}

TEST(NearbyPlay, ACountdownStartsTheGameWithTheEmptySeatsFilled)
{
    World w;
    // A tournament with a wait of two minutes, which the guest sees as 120 seconds left.
    w.openHost(true, 2);
    JoinModel& ann = w.addGuest("Ann");
    GuestLobby& lobby = w.join(ann);
    ASSERT_TRUE(lobby.lobby());
    EXPECT_EQ(lobby.lobby()->secondsLeft, 120);
    w.scheduler.advance(60);
    EXPECT_EQ(w.host->secondsLeft(), 60);
    EXPECT_FALSE(w.host->session());
    // Joining took 0.5 seconds, so with 60 and 60.5 the clock stands at 121, past the 120 of the
    // countdown. Nobody calls start().
    w.scheduler.advance(60.5);
    ASSERT_TRUE(w.host->session());
    // The host and Ann hold two seats, and computer players take the other four.
    EXPECT_EQ(w.host->session()->players.size(), 6u);
    EXPECT_TRUE(w.host->session()->mode.isSitAndGo());
    // The guest learns of the start by message, so the clock must move on before her table is
    // there.
    w.run(1);
    ASSERT_TRUE(lobby.table());
    EXPECT_EQ(lobby.table()->state().seats.size(), 6u);
    EXPECT_EQ(ann.browser().tables().size(), 1u);
}


TEST(NearbyPlay, ANumberedGuestRejoinsIntoHisOwnSeatAndTwoPlayersBothSit)
{
    World w;
    w.openHost();
    JoinModel& hana = w.addGuest("Hana"); // the host is Hana: this guest sits as "Hana 2"
    JoinModel& p1 = w.addGuest("Player");
    JoinModel& p2 = w.addGuest("Player");
    w.join(hana);
    w.join(p1);
    w.join(p2);
    ASSERT_EQ(w.host->guests().size(), 3u);
    EXPECT_FALSE(p2.lobby()->closedReason());
    w.host->addBot();
    w.startGame();
    w.runHands(2);
    EXPECT_EQ(hana.lobby()->seatName(), "Hana 2");
    // Two guests with the same name are both seated, the later one under a number.
    EXPECT_EQ(p2.lobby()->seatName(), "Player 2");
    const std::int64_t seat = seatOf(*w.host, "Hana 2");
    ASSERT_GE(seat, 0);

    World::dropConnection(hana);
    w.run(0.5);
    hana.startReconnecting();
    w.run(1);
    ASSERT_TRUE(hana.lobby()->table());
    // The lobby now greets with the name the host gave, not the one in the settings. Greeting as
    // "Hana" again could be numbered afresh, which the check for "Hana 3" would show.
    EXPECT_EQ(hana.lobby()->name(), "Hana 2");
    EXPECT_EQ(hana.lobby()->table()->state().mySeat, seat);
    EXPECT_TRUE(w.host->session()->players[seat].kind.isRemote());
    EXPECT_EQ(w.host->session()->players[seat].name, "Hana 2");
    EXPECT_EQ(seatOf(*w.host, "Hana 3"), -1) << "no computer player's seat was taken";
    w.runHands(2);

    // His program restarts: a new join model over the same profile finds the table in its
    // list and greets under the seat name this table gave him.
    Device& device = *w.guests.front().device;
    // The old model is not told to reconnect, so it does not compete with the restarted one for
    // the seat.
    World::dropConnection(hana);
    w.run(0.5);
    JoinModel::Options options;
    options.settings = &device.settings;
    options.seatNames = &device.seatNames;
    options.stores = device.stores();
    // The new model shares the device's settings and seat names, so only what was stored there can
    // tell it about "Hana 2". It is not in w.guests, so play() makes no moves for it.
    auto restarted = JoinModel::create(
        w.scheduler, std::make_unique<LoopbackBrowser>(w.hub, w.directory, w.scheduler, "Hana"), true, options);
    w.scheduler.runPosted();
    w.join(*restarted);
    w.run(1);
    ASSERT_TRUE(restarted->lobby()->table());
    EXPECT_EQ(restarted->lobby()->name(), "Hana 2");
    EXPECT_EQ(restarted->lobby()->table()->state().mySeat, seat);
    EXPECT_EQ(seatOf(*w.host, "Hana 3"), -1);
    // Leaves while the host is still running, so that the departure is handled before World is
    // torn down.
    restarted->leave();
    w.run(0.5);
}
