/*
 * Runs blackjack tables with friends on one virtual clock and checks seating, turns, countdowns
 * and booking from both ends. The host session owns the round: friends' encoded actions go in
 * through applyRemoteAction, and each friend gets snapshots turned so that their own seat is at
 * position 1. A guest session takes those snapshots through applyHostState but keeps its own
 * wallet and record. Three numberings meet here: table-setup seats with the host at 0, session
 * seats with the host at 1, and view positions. Tests pass messages by hand, so they decide when
 * each side learns of a move.
 */
#include "session_fixture.hpp"

using namespace parlorix;
using namespace parlorix::testing;
using A = BJ::Action;
using Kind = CardSeatKind;

namespace {

// Builds the same encoded message a friend's device would send, so the tests also go through the
// host's decoding.
Bytes bytesOf(const BlackjackAction& a)
{
    return encodeMessage(toJson(a));
}

} // namespace

// A host with friends: "ann" holds table-setup seat 1 (session seat 2), "bob" or a computer
// seat 2 (session seat 0).
struct BlackjackHost : TableFixture {
    // Every snapshot the host sends, oldest first. openHost does not clear it, so after reopening
    // a table it still holds the previous table's messages.
    std::vector<std::pair<std::string, Bytes>> sent;

    void openHost(bool withBob, std::string_view drawOrder = "")
    {
        CardTableSetup setup;
        setup.names = {"Host", "Ann", withBob ? "Bob" : "Mei"};
        setup.kinds = {Kind::local(), Kind::remote("ann"), withBob ? Kind::remote("bob") : Kind::bot()};
        // Captures the fixture, which therefore has to outlive any session that can still send.
        setup.send = [this](const std::string& peer, const Bytes& b) { sent.emplace_back(peer, b); };
        BlackjackSession::Options o;
        o.tableSetup = setup;
        o.shoe = tableShoe(drawOrder);
        services.settingsStore.setSoloClock(30);
        open(std::move(o));
        session->start();
    }
    // Searches from the back, so it gives the newest snapshot for that peer, or nullopt if none
    // was sent or the newest does not decode.
    std::optional<BlackjackSnapshot> lastTo(const std::string& peer) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->first == peer) return decodeSnapshot(it->second);
        }
        return std::nullopt;
    }
    // Passes the peer id exactly as given, so a test can also speak for someone who holds no seat.
    void from(const std::string& peer, const BlackjackAction& a) { session->applyRemoteAction(peer, bytesOf(a)); }
};

TEST_F(BlackjackHost, SeatsFollowTheTableSetupAndSnapshotsTurnToEachViewer)
{
    openHost(false);
    // Session order is the table setup moved on by one: setup seats 0, 1, 2 become session seats
    // 1, 2, 0, which puts the computer first and the host in the middle.
    EXPECT_EQ(state().names, (std::vector<std::string>{"Mei", "Host", "Ann"}));
    EXPECT_EQ(state().seatIsBot, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(session->isPersonSeat(1));
    EXPECT_TRUE(session->isPersonSeat(2));
    EXPECT_FALSE(session->isPersonSeat(0));

    const auto toAnn = lastTo("ann");
    ASSERT_TRUE(toAnn);
    // Position p shows session seat (viewer + p - 1) mod 3. For Ann in seat 2 that gives seats 1,
    // 2, 0: Host, Ann, Mei.
    EXPECT_EQ(toAnn->names, (std::vector<std::string>{"Host", "Ann", "Mei"}));
    EXPECT_FALSE(toAnn->round);
    EXPECT_EQ(toAnn->nets, (std::vector<std::int64_t>{0, 0, 0}));
    EXPECT_FALSE(toAnn->watching);

    session->addWatcher("wes", "Wes");
    const auto toWes = lastTo("wes");
    ASSERT_TRUE(toWes);
    EXPECT_TRUE(toWes->watching);
    // A watcher has no seat to turn the table towards and sees it in the host's own order.
    EXPECT_EQ(toWes->names, state().names);

    // A viewer in session seat 0 sees seat 2, itself, then the host.
    EXPECT_EQ(session->snapshot(0, false, false).names, (std::vector<std::string>{"Ann", "Mei", "Host"}));
}

TEST_F(BlackjackHost, TheFirstBetStartsATwentySecondCountdown)
{
    for (bool annBets : {true, false}) {
        openHost(false);
        session->dealMeIn();
        EXPECT_EQ(state().stage, BlackjackStage::betting);
        EXPECT_EQ(state().secondsLeft, 20);
        EXPECT_TRUE(session->isWaitingForOthers());
        EXPECT_EQ(lastTo("ann")->secondsLeft, 20);
        EXPECT_EQ(lastTo("ann")->bets, (std::vector<std::int64_t>{1, 0, 1})); // host, Ann, the computer
        scheduler.advance(1.0);
        EXPECT_EQ(state().secondsLeft, 19);
        EXPECT_EQ(lastTo("ann")->secondsLeft, 19);

        // Bets other than one star, and a second ready, are ignored.
        from("ann", BlackjackAction::readyWith(2));
        EXPECT_FALSE(state().ready[2]);
        // This peer holds no seat, so even a correct one-star bet must not complete the table and
        // start the deal.
        from("mallory", BlackjackAction::readyWith(1));
        EXPECT_EQ(state().stage, BlackjackStage::betting);

        if (annBets) {
            scheduler.advance(5.0);
            // Ann's was the last bet missing, so the deal starts at 6 seconds without waiting for
            // the countdown, which is then cleared.
            from("ann", BlackjackAction::readyWith(1));
            EXPECT_EQ(state().stage, BlackjackStage::dealing);
            EXPECT_FALSE(state().secondsLeft);
            EXPECT_FALSE(state().round->seats[2].hands[0].sitOut);
        } else {
            // 1.0 + 18.9 = 19.9 seconds, just short of the limit; the next 0.2 crosses 20 and
            // deals, with Ann sitting out because she never bet.
            scheduler.advance(18.9);
            EXPECT_EQ(state().stage, BlackjackStage::betting);
            EXPECT_EQ(state().secondsLeft, 1);
            scheduler.advance(0.2);
            EXPECT_EQ(state().stage, BlackjackStage::dealing);
            EXPECT_TRUE(state().round->seats[2].hands[0].sitOut);
            EXPECT_FALSE(lastTo("ann")->secondsLeft);
        }
    }
}

TEST_F(BlackjackHost, FriendsActOnlyOnTheirOwnTurnAndOnlyTheyGetMoreTime)
{
    // Bob (seat 0) 10 5, host 10 7, Ann (seat 2) 10 6, dealer 9 8.
    openHost(true, "Tc Td Th 9c 5c 7d 6h 8s Kc Kd Kh");
    session->dealMeIn();
    from("ann", BlackjackAction::readyWith(1));
    from("bob", BlackjackAction::readyWith(1));
    ASSERT_TRUE(runUntilTurn(0));
    EXPECT_TRUE(session->remoteClock().isRunning());
    // A copy of the time, not a reference, so later changes to the clock show up as a difference.
    const auto deadline = *session->remoteClock().deadline();

    // Ann may neither move nor stretch Bob's clock; Bob may.
    from("ann", BlackjackAction::act(A::hit));
    from("ann", BlackjackAction::moreTime());
    EXPECT_EQ(state().round->seats[0].hands[0].cards.size(), 2u);
    EXPECT_EQ(*session->remoteClock().deadline(), deadline);
    from("bob", BlackjackAction::moreTime());
    EXPECT_EQ(*session->remoteClock().deadline(), deadline + seconds(15));

    // 10 + 5 + 10 = 25 ends Bob's turn without a stand, so the host can act at once and the
    // friends' clock has to stop.
    from("bob", BlackjackAction::act(A::hit)); // 10 5 K = bust
    EXPECT_EQ(state().round->seats[0].hands[0].cards.size(), 3u);
    EXPECT_TRUE(session->canAct());
    EXPECT_FALSE(session->remoteClock().isRunning());
    from("bob", BlackjackAction::moreTime()); // no longer Bob's turn
    EXPECT_FALSE(session->remoteClock().isRunning());

    // On the host's own turn a friend cannot start or stretch any clock.
    const auto local = *session->clock().deadline();
    from("ann", BlackjackAction::moreTime());
    EXPECT_EQ(*session->clock().deadline(), local);
    EXPECT_EQ(session->act(A::stand), std::nullopt);

    ASSERT_TRUE(runUntilTurn(2));
    // She draws the Kd: 10 + 6 + 10 = 26, a bust, so the round can run on to settlement with no
    // further move from her.
    from("ann", BlackjackAction::act(A::double_)); // legal: two cards
    EXPECT_TRUE(state().round->seats[2].hands[0].doubled);
    ASSERT_TRUE(runUntil(BlackjackStage::settled));
}

TEST_F(BlackjackHost, ARemoteTurnThatRunsOutStands)
{
    openHost(false, "Tc Td Th 9c 5c 7d 6h 8s");
    session->dealMeIn();
    from("ann", BlackjackAction::readyWith(1));
    ASSERT_TRUE(runUntilTurn(1));
    session->act(A::stand);
    ASSERT_TRUE(runUntilTurn(2));
    // The two steps fall on either side of 30 seconds: at 29.9 Ann's hand is still open, at 30.1
    // it has been stood for her.
    scheduler.advance(29.9);
    EXPECT_FALSE(state().round->seats[2].hands[0].stood);
    scheduler.advance(0.2);
    EXPECT_TRUE(state().round->seats[2].hands[0].stood);
}

TEST_F(BlackjackHost, AFriendSeatedDuringARoundIsQueuedThenSeated)
{
    openHost(false, "Tc Td Th 9c 5c 7d 6h 8s");
    session->dealMeIn();
    from("ann", BlackjackAction::readyWith(1));
    ASSERT_EQ(state().stage, BlackjackStage::dealing);
    // The first argument is a table-setup seat, so 2 means session seat 0. The computer keeps
    // playing that seat until the round settles, because its hand is already dealt.
    session->seatPerson(2, "cy", "  Ann ");
    EXPECT_EQ(state().seatIsBot[0], true);
    const auto toCy = lastTo("cy");
    ASSERT_TRUE(toCy);
    EXPECT_TRUE(toCy->watching);
    EXPECT_TRUE(toCy->queued);

    ASSERT_TRUE(runUntilTurn(1));
    session->act(A::stand);
    ASSERT_TRUE(runUntilTurn(2));
    from("ann", BlackjackAction::act(A::stand));
    ASSERT_TRUE(runUntil(BlackjackStage::settled));
    EXPECT_EQ(state().seatIsBot[0], false);
    // The name is trimmed to "Ann", which is already taken at this table, so a number is added.
    EXPECT_EQ(state().names[0], "Ann 2");
    // A computer's seat counts as ready by itself; a person's does not, so the table now waits for
    // this friend's own bet.
    EXPECT_FALSE(state().ready[0]);
    const auto seated = lastTo("cy");
    ASSERT_TRUE(seated);
    EXPECT_FALSE(seated->watching);
    EXPECT_EQ(seated->names[1], "Ann 2");
}

// A guest linked to a host on the same virtual clock.
struct BlackjackGuest : BlackjackHost {
    // Separate from the host's services, so each side's stars and records can be checked on their
    // own.
    FakeServices guestServices;
    std::shared_ptr<BlackjackSession> guest;
    // Actions stop here until a test hands them to the host, which lets it look at the guest
    // before the host has answered.
    std::vector<Bytes> guestSent;
    int leaves = 0;

    // Replaces the guest session but keeps guestServices, so stars and records carry over when a
    // test opens a second guest.
    void openGuest()
    {
        CardGuestPort port;
        port.sendAction = [this](const Bytes& b) { guestSent.push_back(b); };
        port.leave = [this] { ++leaves; };
        BlackjackSession::Options o;
        o.guestPort = port;
        guestServices.settingsStore.setSoloClock(30);
        guest = BlackjackSession::make(guestServices, scheduler, std::move(o));
    }
};

TEST_F(BlackjackGuest, PlaysARoundThroughTheHostAndBooksItOnce)
{
    // The guest must exist before the host starts: the send callback below calls it directly, and
    // start() already sends snapshots.
    openGuest();
    CardTableSetup setup;
    setup.names = {"Host", "Ann", "Mei"};
    setup.kinds = {Kind::local(), Kind::remote("ann"), Kind::bot()};
    setup.send = [this](const std::string& peer, const Bytes& b) {
        sent.emplace_back(peer, b);
        if (peer == "ann") guest->applyHostState(b);
    };
    BlackjackSession::Options o;
    o.tableSetup = setup;
    // Mei 10 10, host 10 7, Ann 9 2 then 9, dealer 9 8.
    o.shoe = tableShoe("Tc Td 9h 9c Ts 7d 2h 8s 9d");
    open(std::move(o));
    session->start();
    EXPECT_EQ(guest->state().names, (std::vector<std::string>{"Host", "Ann", "Mei"}));

    guest->dealMeIn();
    // The star leaves the guest's wallet as soon as it bets, before the host has seen the action.
    EXPECT_EQ(guestServices.stars.stars(), 9);
    // The same seat has two numbers: 1 in the guest's turned view, 2 in the host's session.
    EXPECT_TRUE(guest->state().ready[1]);
    ASSERT_EQ(guestSent.size(), 1u);
    session->applyRemoteAction("ann", guestSent.back());
    EXPECT_TRUE(state().ready[2]);
    session->dealMeIn();
    EXPECT_EQ(guest->state().stage, BlackjackStage::dealing);
    EXPECT_TRUE(guestServices.played(BlackjackServices::Cue::deal));

    // While the hole card is face down the guest only sees a placeholder.
    ASSERT_TRUE(runUntilTurn(1));
    EXPECT_EQ(guest->state().round->dealer[1], (Card{2, Suit::clubs}));
    EXPECT_FALSE(guest->canAct());
    session->act(A::stand);
    ASSERT_TRUE(runUntilTurn(2));
    EXPECT_TRUE(guest->canAct());
    EXPECT_TRUE(guest->clock().isRunning());
    EXPECT_EQ(guest->suggestion(), A::double_);
    EXPECT_EQ(guest->act(A::double_), std::nullopt);
    // Doubling stakes a second star straight away: 10 - 1 - 1 = 8. The host draws the card only
    // once the action is handed over below.
    EXPECT_EQ(guestServices.stars.stars(), 8);
    session->applyRemoteAction("ann", guestSent.back());
    ASSERT_TRUE(runUntil(BlackjackStage::settled));
    EXPECT_EQ(guest->state().stage, BlackjackStage::settled);
    EXPECT_EQ(guest->state().dealerLine, "Dealer has 17.");
    EXPECT_EQ(guest->state().results, (std::vector<BJResult>{{BJResult::Outcome::win, 2}}));
    // 9 + 2 + 9 = 20 beats 17, so the two staked stars return with two more: 8 + 4 = 12.
    EXPECT_EQ(guestServices.stars.stars(), 12);
    EXPECT_EQ(guestServices.recordWrites, 1);

    // More snapshots of the same settled round book nothing more.
    session->publish();
    session->publish();
    EXPECT_EQ(guestServices.stars.stars(), 12);
    EXPECT_EQ(guestServices.recordWrites, 1);
    EXPECT_EQ(services.stars.stars(), 10); // the host's 17 pushed against the dealer's 17
}

TEST_F(BlackjackGuest, BrokenSnapshotsAreDroppedAndForgedNetsAreCut)
{
    openGuest();
    guest->dealMeIn();
    ASSERT_EQ(guestServices.stars.stars(), 9);
    ASSERT_EQ(guest->staked(), 1);

    // A complete round in which every seat stands supplies a well-formed view; the false claims
    // are then put in the results and nets around it.
    BlackjackRound r = BlackjackRound::deal({1, 1, 1}, tableShoe("Tc Td Th 9c 5c 7d 6h 8s"));
    while (r.phase.isPlaying()) r.apply(A::stand, r.phase.seat, r.phase.hand);
    BlackjackSnapshot settled;
    settled.round = BJRoundView::make(r, 1);
    settled.stage = BlackjackStage::settled;
    settled.roundNumber = 1;
    settled.results = {{}, {{BJResult::Outcome::win, 50}}, {}};
    settled.nets = {0, 50, 0};
    settled.shoeLeft = 100;

    const auto before = guest->state().stage;
    Json twoNames = toJson(settled);
    // Leaves two names for three seats. The other two messages carry an impossible shoe count and
    // JSON that breaks off in the middle.
    twoNames["names"].erase(0);
    Json badShoe = toJson(settled);
    badShoe["round"]["shoeLeft"] = 100000;
    const std::string garbage = "{\"stage\":";
    for (const Bytes& b : {encodeMessage(twoNames), encodeMessage(badShoe), Bytes(garbage.begin(), garbage.end())}) {
        // A bad message is dropped whole: the stage, the guest's bet and the wallet all stay as
        // they were.
        guest->applyHostState(b);
        EXPECT_EQ(guest->state().stage, before);
        EXPECT_TRUE(guest->state().ready[1]);
        EXPECT_EQ(guestServices.stars.stars(), 9);
    }

    // A host claiming +50 for a one-star round pays what one round can: twice the stake.
    guest->applyHostState(encodeMessage(toJson(settled)));
    EXPECT_EQ(guest->state().stage, BlackjackStage::settled);
    // The stake of 1 comes back with a win cut from 50 to 2: 9 + 1 + 2 = 12.
    EXPECT_EQ(guestServices.stars.stars(), 12);
    EXPECT_EQ(guestServices.record(), (CardGameRecord{1, 1, 2, 2}));
    // The same round number again must not pay twice.
    guest->applyHostState(encodeMessage(toJson(settled)));
    EXPECT_EQ(guestServices.stars.stars(), 12);

    // And a claimed loss of 40 takes no more than the stake.
    guest->dealMeIn();
    EXPECT_EQ(guestServices.stars.stars(), 11);
    BlackjackSnapshot dealing = settled;
    dealing.stage = BlackjackStage::dealing;
    dealing.roundNumber = 2;
    guest->applyHostState(encodeMessage(toJson(dealing)));
    settled.roundNumber = 2;
    settled.nets = {0, -40, 0};
    guest->applyHostState(encodeMessage(toJson(settled)));
    // The star staked for round 2 is all that is lost: 12 - 1 = 11, with nothing more taken at
    // settlement.
    EXPECT_EQ(guestServices.stars.stars(), 11);
    // The results still claim a win, but the net is negative and no win is added, so booking
    // follows the net. Points go from 2 to 1 and the best round stays 2.
    EXPECT_EQ(guestServices.record(), (CardGameRecord{2, 1, 1, 2}));

    guest->stop();
    EXPECT_EQ(leaves, 1);
}

TEST_F(BlackjackGuest, AWatchingGuestHearsTheDealButNeverBooks)
{
    openGuest();
    BlackjackRound r = BlackjackRound::deal({1, 1, 1}, tableShoe("Tc Td Th 9c 5c 7d 6h 8s"));
    BlackjackSnapshot s;
    s.round = BJRoundView::make(r, 1);
    s.stage = BlackjackStage::dealing;
    s.roundNumber = 1;
    s.watching = true;
    guest->applyHostState(encodeMessage(toJson(s)));
    EXPECT_TRUE(guest->state().isWatching);
    EXPECT_FALSE(guest->canBet());
    s.stage = BlackjackStage::playing;
    guest->applyHostState(encodeMessage(toJson(s)));
    // One deal sound across two snapshots: it belongs to the change into dealing, not to every
    // message that shows a round.
    EXPECT_EQ(guestServices.count(BlackjackServices::Cue::deal), 1);
    EXPECT_EQ(guestServices.count(BlackjackServices::Cue::turn), 0);
    while (r.phase.isPlaying()) r.apply(A::stand, r.phase.seat, r.phase.hand);
    s.round = BJRoundView::make(r, 1);
    s.stage = BlackjackStage::settled;
    // The view gives position 1 a win, the very place a seated guest would book from, so only its
    // watching without a stake keeps the wallet still.
    s.nets = {1, 1, 1};
    guest->applyHostState(encodeMessage(toJson(s)));
    EXPECT_EQ(guestServices.walletChanges, 0);
    EXPECT_EQ(guestServices.recordWrites, 0);
}

TEST_F(BlackjackGuest, AFriendSeatedAsARoundEndsDoesNotBookTheComputersResult)
{
    // The friend watched the dealer's turn; the first settled snapshot already shows them
    // seated, with the computer's win for that seat.
    openGuest();
    BlackjackRound r = BlackjackRound::deal({1, 1, 1}, tableShoe("Tc Td Th 9c 9d 7d 6h 8s"));
    BlackjackSnapshot s;
    // Seen from session seat 0, so that seat lands at position 1, where this guest will find
    // itself once seated.
    s.round = BJRoundView::make(r, 0);
    s.stage = BlackjackStage::dealer;
    s.roundNumber = 3;
    s.watching = true;
    s.queued = true;
    guest->applyHostState(encodeMessage(toJson(s)));
    while (r.phase.isPlaying()) r.apply(A::stand, r.phase.seat, r.phase.hand);
    s.round = BJRoundView::make(r, 0);
    s.stage = BlackjackStage::settled;
    // Seating and settlement arrive in the same snapshot, so the watching flag no longer protects
    // the guest here; having staked nothing must.
    s.watching = false;
    s.queued = false;
    s.results = {{}, r.results(0), {}};
    s.nets = {0, r.results(0).at(0).net, 0};
    // 10 + 9 = 19 beats the dealer's 17. If the seat had not won, the unchanged wallet below would
    // prove little.
    ASSERT_EQ(s.nets[1], 1);
    guest->applyHostState(encodeMessage(toJson(s)));
    EXPECT_FALSE(guest->state().isWatching);
    EXPECT_EQ(guestServices.stars.stars(), 10);
    EXPECT_EQ(guestServices.walletChanges, 0);
    EXPECT_EQ(guestServices.recordWrites, 0);
    EXPECT_EQ(guestServices.xp(), 0);
    EXPECT_TRUE(guest->canBet());
}

TEST(BlackjackViews, GuestViewPositionsNameTableSetupSeats)
{
    ManualScheduler scheduler;
    FakeServices services;
    const auto session = BlackjackSession::make(services, scheduler, {});
    EXPECT_EQ(session->homeView(), 1);
    // Turns a view position into a table-setup seat: the home position 1 is setup seat 0, and a
    // position off the table gives -1.
    EXPECT_EQ(session->seatForView(0), 2);
    EXPECT_EQ(session->seatForView(1), 0);
    EXPECT_EQ(session->seatForView(2), 1);
    EXPECT_EQ(session->seatForView(3), -1);
    for (int core = 0; core < 3; ++core) {
        // The two tables have to undo each other; changing one without the other would send seats
        // to the wrong player.
        EXPECT_EQ(BlackjackSession::sessionToCore[static_cast<std::size_t>(BlackjackSession::coreToSession[static_cast<std::size_t>(core)])], core);
    }
}

TEST_F(BlackjackHost, NewcomersSitBetweenRoundsQueueDuringOneAndAreRefusedWhenSeatsArePromised)
{
    // Between rounds a newcomer sits at once in the computer seat (table-setup 2, session 0).
    openHost(false, "Tc Td Th 9c 5c 7d 6h 8s");
    EXPECT_TRUE(session->seatNewcomer("cy", "Cy"));
    // kinds is indexed by table-setup seat and names by session seat, so index 2 here and index 0
    // below are the same chair.
    EXPECT_EQ(session->net().table()->kinds[2], Kind::remote("cy"));
    EXPECT_EQ(state().names[0], "Cy");
    EXPECT_FALSE(state().ready[0]);
    EXPECT_FALSE(state().seatIsBot[0]);
    EXPECT_FALSE(session->seatNewcomer("cy", "Cy")); // already seated
    EXPECT_FALSE(session->seatNewcomer("dee", "Dee")); // no computer seat left

    // During a round newcomers queue; two queued for one free seat: the first sits, the
    // second stays queued, and a third is refused while the seat is promised.
    openHost(false, "Tc Td Th 9c 5c 7d 6h 8s");
    session->dealMeIn();
    from("ann", BlackjackAction::readyWith(1));
    ASSERT_EQ(state().stage, BlackjackStage::dealing);
    // True means accepted, not yet seated: cy waits in the queue while the computer finishes the
    // hand it was dealt.
    EXPECT_TRUE(session->seatNewcomer("cy", "Cy"));
    EXPECT_TRUE(session->isQueued("cy"));
    // The table's only computer seat is already promised to cy, so the answer is no at once.
    EXPECT_FALSE(session->seatNewcomer("dee", "Dee"));
    EXPECT_TRUE(lastTo("cy")->queued);
    ASSERT_TRUE(runUntilTurn(1));
    session->act(A::stand);
    ASSERT_TRUE(runUntilTurn(2));
    from("ann", BlackjackAction::act(A::stand));
    ASSERT_TRUE(runUntil(BlackjackStage::settled));
    EXPECT_FALSE(session->isQueued("cy"));
    EXPECT_EQ(session->net().table()->kinds[2], Kind::remote("cy"));
    EXPECT_FALSE(lastTo("cy")->watching);
}

TEST_F(BlackjackHost, AFriendLeavingOnTheirTurnIsPlayedByTheComputerAndCanReclaimTheSeat)
{
    // Bob (seat 0) 10 9, host 10 7, Ann (seat 2) 10 6, dealer 9 8.
    openHost(true, "Tc Td Th 9c 9d 7d 6h 8s");
    session->dealMeIn();
    from("ann", BlackjackAction::readyWith(1));
    from("bob", BlackjackAction::readyWith(1));
    ASSERT_TRUE(runUntilTurn(0));
    from("bob", BlackjackAction::act(A::stand));
    ASSERT_TRUE(runUntilTurn(1));
    session->act(A::stand);
    ASSERT_TRUE(runUntilTurn(2));
    EXPECT_TRUE(session->remoteClock().isRunning());
    int changes = 0;
    session->tableChanged = [&] { ++changes; };
    // Leaving in the middle of a turn must stop her clock and hand the seat to the computer, or
    // the round would wait for someone who is gone. Her name stays on the seat.
    session->remotePlayerLeft("ann");
    EXPECT_GE(changes, 1);
    EXPECT_FALSE(session->remoteClock().isRunning());
    EXPECT_TRUE(state().seatIsBot[2]);
    EXPECT_EQ(state().names[2], "Ann");
    ASSERT_TRUE(runUntil(BlackjackStage::settled)); // the computer finished her hand
    // With 16 the computer may stand or draw, and either one shows that it played the hand.
    EXPECT_TRUE(state().round->seats[2].hands[0].stood || state().round->seats[2].hands[0].cards.size() > 2);

    // Held for her: not offered to a newcomer within 90 s, nor to another name; she gets it
    // back under her name (any case, spaces) at any time.
    EXPECT_FALSE(session->seatNewcomer("zed", "Zed"));
    EXPECT_FALSE(session->reclaimSeat("zed", "Zed"));
    scheduler.advance(200);
    // The seat is found by name, since she returns under a new peer id. The match ignores case and
    // outer spaces, and the seat then shows the name as she typed it now.
    EXPECT_TRUE(session->reclaimSeat("ann-again", "  aNN "));
    EXPECT_EQ(session->net().table()->kinds[1], Kind::remote("ann-again"));
    EXPECT_EQ(state().names[2], "aNN");
    EXPECT_FALSE(state().ready[2]);
    EXPECT_FALSE(session->reclaimSeat("ann-again", "Ann")); // already seated
}

TEST_F(BlackjackHost, LeavingWhileBettingLetsTheTableDealAtOnce)
{
    openHost(false, "Tc Td Th 9c 5c 7d 6h 8s");
    session->dealMeIn();
    EXPECT_EQ(state().stage, BlackjackStage::betting);
    session->remotePlayerLeft("ann");
    // Only Ann's bet was missing. The computer takes her seat and counts as ready, so the deal
    // starts without the countdown, and the seat plays instead of sitting out.
    EXPECT_EQ(state().stage, BlackjackStage::dealing);
    EXPECT_FALSE(state().round->seats[2].hands[0].sitOut);
}

TEST_F(BlackjackGuest, LeavingBeforeTheDealGivesTheStarBackAndLeavingADealtRoundBooksItPlayedOut)
{
    openGuest();
    guest->dealMeIn();
    ASSERT_EQ(guestServices.stars.stars(), 9);
    // No round has reached the guest yet, so the star is handed back and nothing is recorded.
    guest->stop();
    EXPECT_EQ(guestServices.stars.stars(), 10);
    EXPECT_EQ(guestServices.recordWrites, 0);

    // 16 against the dealer's 10, the guest's turn: it leaves.
    openGuest();
    guest->dealMeIn();
    ASSERT_EQ(guestServices.stars.stars(), 9);
    BJRoundView view;
    // Built by hand to hold just what a guest can see: its own 16 at position 1, the dealer's 10
    // and a placeholder for the hole card.
    view.seats = {BJSeat{{BJHand{{Card{10, Suit::clubs}, Card{9, Suit::hearts}}, 1}}},
                  BJSeat{{BJHand{{Card{10, Suit::diamonds}, Card{6, Suit::spades}}, 1}}},
                  BJSeat{{BJHand{{Card{5, Suit::clubs}, Card{7, Suit::hearts}}, 1}}}};
    view.dealer = {Card{10, Suit::spades}, Card{2, Suit::clubs}};
    view.holeHidden = true;
    view.phase = BlackjackRound::Phase::playing(1, 0);
    view.shoeLeft = 300;
    BlackjackSnapshot s;
    s.round = view;
    s.stage = BlackjackStage::playing;
    s.roundNumber = 3;
    guest->applyHostState(encodeMessage(toJson(s)));
    ASSERT_EQ(guest->state().stage, BlackjackStage::playing);
    guest->stop();
    // Booked as a round, by how the computer's play of it ended: not simply handed back.
    EXPECT_EQ(guest->staked(), 0);
    EXPECT_EQ(guestServices.recordWrites, 1);
    const auto record = guestServices.record();
    EXPECT_EQ(record.played, 1);
    // The record was empty before, so its points are this round's net and must match the wallet: a
    // loss of 1 gives 9, a push 10, a win of 1 gives 11.
    EXPECT_EQ(guestServices.stars.stars(), 10 + record.points);
    EXPECT_LE(guestServices.stars.stars(), 12);
}

TEST_F(BlackjackGuest, ADealThatRacedTheCountdownIsRefundedAndNotBookedAsARound)
{
    openGuest();
    guest->dealMeIn();
    ASSERT_EQ(guestServices.stars.stars(), 9);
    const auto xp = guestServices.xp();

    // The host dealt without this seat: its hand sits out.
    BlackjackRound r = BlackjackRound::deal({1, 0, 1}, tableShoe("Tc Td Th 9c 5c 7d 6h 8s"));
    BlackjackSnapshot s;
    s.round = BJRoundView::make(r, 1);
    s.stage = BlackjackStage::dealing;
    s.roundNumber = 4;
    guest->applyHostState(encodeMessage(toJson(s)));
    while (r.phase.isPlaying()) r.apply(A::stand, r.phase.seat, r.phase.hand);
    s.round = BJRoundView::make(r, 1);
    s.stage = BlackjackStage::settled;
    s.results = {r.results(0), r.results(1), r.results(2)};
    // A net of 0 looks like a push, which would be recorded and earn experience. The hand that sat
    // out marks this as a refund instead.
    s.nets = {r.results(0).at(0).net, 0, r.results(2).at(0).net};
    guest->applyHostState(encodeMessage(toJson(s)));

    EXPECT_EQ(guestServices.stars.stars(), 10); // the star comes back
    EXPECT_EQ(guest->staked(), 0);
    EXPECT_EQ(guestServices.recordWrites, 0);
    EXPECT_EQ(guestServices.xp(), xp);
    // A real push would show a "Push" banner; a round the guest was not part of shows none.
    EXPECT_FALSE(guest->state().banner);
    EXPECT_TRUE(guest->canBet());
}
