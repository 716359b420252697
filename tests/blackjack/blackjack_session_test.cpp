/*
 * Exercises a solo blackjack table: the player in seat 1, computers in seats 0 and 2, and a
 * dealer. Most tests stack the shoe with a string of cards, open a table, bet, and then step the
 * scheduler by hand so that deals, turns and timers fall at known moments. Opening cards go to
 * seats 0, 1, 2 and the dealer, twice round, so the ninth card is the first one drawn; a seat that
 * bets 0 is skipped, which shifts the order. The fixture's services outlast a table, so settings
 * and stars must be set before opening and carry over to the next one.
 */
#include "session_fixture.hpp"

using namespace parlorix;
using namespace parlorix::testing;
using A = BJ::Action;
using Cue = BlackjackServices::Cue;

using BlackjackSolo = TableFixture;

TEST_F(BlackjackSolo, OpensWithComputersBesideThePlayer)
{
    openSolo("");
    // The computers have already bet one star and are ready, so the player's bet is the only one
    // the table waits for.
    EXPECT_EQ(state().seatIsBot, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(state().ready, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(state().bets, (std::vector<std::int64_t>{1, 0, 1}));
    EXPECT_EQ(state().names[1], "Pat");
    const auto& pool = BlackjackSession::computerNames();
    EXPECT_NE(std::find(pool.begin(), pool.end(), state().names[0]), pool.end());
    EXPECT_NE(std::find(pool.begin(), pool.end(), state().names[2]), pool.end());
    EXPECT_NE(state().names[0], state().names[2]);
    EXPECT_EQ(state().stage, BlackjackStage::betting);
    EXPECT_EQ(state().dealerLine, "Ready when you are.");
    EXPECT_TRUE(services.played(Cue::shuffle));
    EXPECT_TRUE(session->canBet());
    EXPECT_FALSE(session->needsStars());
    // Compares addresses, not balances: the session must spend from the very wallet the services
    // own, with no copy that could drift.
    EXPECT_EQ(&session->chips(), &services.stars);
}

TEST_F(BlackjackSolo, DealMeInPaysOneStarAndPlaysARound)
{
    // Seats 0 and 2 hold 20, the player 9 2, the dealer 7 K; the player goes big and draws 9.
    services.settingsStore.setSoloClock(0);
    openSolo("Tc 9c Td 7s Th 2c Ts Kd 9h");
    session->dealMeIn();
    EXPECT_EQ(services.stars.stars(), 9);
    EXPECT_EQ(session->staked(), 1);
    EXPECT_EQ(state().stage, BlackjackStage::dealing);
    EXPECT_EQ(state().roundNumber, 1);
    EXPECT_FALSE(session->canBet());
    session->dealMeIn(); // no second star
    EXPECT_EQ(services.stars.stars(), 9);

    // Opening cards one by one at 0.24 s.
    scheduler.advance(0.23);
    EXPECT_EQ(state().dealt, 0);
    scheduler.advance(0.02);
    EXPECT_EQ(state().dealt, 1);
    // One card is out and it went to seat 0, yet dealerShown is already 1, so it does not count
    // dealer cards as they land. It goes to 2 when the hole card turns.
    EXPECT_EQ(state().dealerShown, 1);

    // Getting to seat 1 means seat 0 has finished, which is why its 20 has stood by now. The
    // assert stops the test here because the checks below read the round.
    ASSERT_TRUE(runUntilTurn(1));
    EXPECT_TRUE(state().round->seats[0].hands[0].stood);
    EXPECT_TRUE(session->canAct());
    EXPECT_EQ(session->localActions(), (std::vector<A>{A::hit, A::stand, A::double_}));
    EXPECT_EQ(session->suggestion(), A::double_);
    EXPECT_FALSE(session->canBet());

    EXPECT_EQ(session->act(A::double_), std::nullopt);
    EXPECT_EQ(services.stars.stars(), 8);
    EXPECT_EQ(session->staked(), 2);
    EXPECT_EQ(state().round->seats[1].hands[0].bet, 2);
    // Going big takes one card and ends the hand, so even a plain hit straight after it is out of
    // turn.
    EXPECT_EQ(session->act(A::hit), "Not your turn.");

    ASSERT_TRUE(runUntil(BlackjackStage::dealer));
    scheduler.advance(0.5);
    EXPECT_EQ(state().dealerShown, 2);
    ASSERT_TRUE(runUntil(BlackjackStage::settled));
    EXPECT_EQ(state().dealerLine, "Dealer has 17.");
    EXPECT_EQ(state().results, (std::vector<BJResult>{{BJResult::Outcome::win, 2}}));
    // The 20 beats the dealer's 17: 8 stars left, plus the 2 staked, plus 2 won makes 12.
    EXPECT_EQ(services.stars.stars(), 12);
    EXPECT_EQ(session->staked(), 0);
    EXPECT_EQ(state().ready, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(session->canBet());
    EXPECT_EQ(session->shoe(), state().round->shoe);
}

TEST_F(BlackjackSolo, NoStarsNoDeal)
{
    services.stars.setStars(0);
    openSolo("");
    EXPECT_FALSE(session->canBet());
    EXPECT_TRUE(session->needsStars());
    session->dealMeIn();
    EXPECT_EQ(state().stage, BlackjackStage::betting);
    EXPECT_EQ(state().roundNumber, 0);
}

TEST_F(BlackjackSolo, GoingBigNeedsTheStarsForTheExtraStake)
{
    services.settingsStore.setSoloClock(0);
    // The deal takes one star, leaving 0 or 1. Going big on the 11 costs one more, so only the
    // second pass can pay for it.
    for (std::int64_t stars : {1, 2}) {
        services.stars.setStars(stars);
        // The tap count belongs to the services, not the table, so it is cleared for each pass.
        services.hapticTaps = 0;
        openSolo("Tc 5c Td 7s Th 6c Ts Kd 9h");
        session->dealMeIn();
        ASSERT_TRUE(runUntilTurn(1));
        const auto refusal = session->act(A::double_);
        if (stars == 1) {
            EXPECT_EQ(refusal, "Not enough stars to go big.");
            EXPECT_EQ(state().notice, "Not enough stars to go big.");
            EXPECT_EQ(services.hapticTaps, 1);
            EXPECT_EQ(session->staked(), 1);
            // A refusal must change nothing: no star taken, no card drawn, and the turn still open
            // for the stand below.
            EXPECT_EQ(state().round->seats[1].hands[0].cards.size(), 2u);
            // The next accepted move clears the notice.
            EXPECT_EQ(session->act(A::stand), std::nullopt);
            EXPECT_EQ(state().notice, std::nullopt);
        } else {
            EXPECT_EQ(refusal, std::nullopt);
            EXPECT_EQ(session->staked(), 2);
            EXPECT_EQ(state().round->seats[1].hands[0].bet, 2);
            EXPECT_EQ(services.stars.stars(), 0);
        }
    }
}

TEST_F(BlackjackSolo, RefusedMoves)
{
    services.settingsStore.setSoloClock(0);
    openSolo("Tc 5c Td 7s Th 6c Ts Kd 4h");
    EXPECT_EQ(session->act(A::hit), "Not your turn."); // no round
    session->dealMeIn();
    EXPECT_EQ(session->act(A::hit), "Not your turn."); // still dealing
    ASSERT_TRUE(runUntilTurn(1));
    EXPECT_EQ(session->act(A::hit), std::nullopt); // 5 6 4 = 15
    // Nine stars remain, so this refusal is about the hand, not the wallet: going big is offered
    // on two cards, and this hand has three.
    EXPECT_EQ(session->act(A::double_), "That is not available now.");
    EXPECT_EQ(state().round->seats[1].hands[0].cards.size(), 3u);
}

TEST_F(BlackjackSolo, TwentyOneAndBustAreCalledOut)
{
    services.settingsStore.setSoloClock(0);
    openSolo("Tc 5c Td 7s Th 6c Ts Kd Th");
    session->dealMeIn();
    ASSERT_TRUE(runUntilTurn(1));
    session->act(A::hit);
    EXPECT_EQ(state().dealerLine, "Twenty-one!");
    // 5 6 10 makes exactly 21, which ends the hand without a stand.
    EXPECT_FALSE(state().round->phase.isPlaying(1, 0));

    // The same draw on 10 6 makes 26.
    openSolo("Tc Tc Td 7s Th 6c Ts Kd Th");
    session->dealMeIn();
    ASSERT_TRUE(runUntilTurn(1));
    session->act(A::hit);
    EXPECT_EQ(state().dealerLine, "Too many.");
    ASSERT_TRUE(state().banner);
    EXPECT_EQ(state().banner->text, "Bust");
    EXPECT_EQ(state().dealerMood, BlackjackSession::Mood::surprised);
    // Lines and banners clear themselves: the banner after 1.6 s, the line after 2.6 s.
    scheduler.advance(1.61);
    EXPECT_FALSE(state().banner);
}

TEST_F(BlackjackSolo, DealerNaturalEndsTheRoundAfterTheDeal)
{
    // The player holds a natural too: "Natural 21!" and a push.
    openSolo("Tc Ac Td Ad Th Kc Ts Kd");
    session->dealMeIn();
    ASSERT_TRUE(runUntil(BlackjackStage::settled, 5));
    EXPECT_EQ(state().dealerLine, "Dealer has a natural 21.");
    EXPECT_EQ(state().dealerMood, BlackjackSession::Mood::surprised);
    EXPECT_FALSE(state().round->seats[1].hands[0].stood); // nobody played
    EXPECT_TRUE(services.played(Cue::win));
    EXPECT_EQ(state().results, (std::vector<BJResult>{{BJResult::Outcome::push, 0}}));
    EXPECT_EQ(state().dealerShown, 2);
    // The push returns the one-star stake, so 9 goes back to 10.
    EXPECT_EQ(services.stars.stars(), 10);
    ASSERT_TRUE(state().banner);
    EXPECT_EQ(state().banner->text, "Push");
}

TEST_F(BlackjackSolo, EveryHandANaturalStillTurnsTheHoleCard)
{
    // All three seats hold a natural and the dealer has 9 8. No seat has a turn, but the dealer
    // stage must still come, and 17 draws nothing.
    openSolo("Ac Ah As 9d Kc Kh Kd 8c");
    session->dealMeIn();
    ASSERT_TRUE(runUntil(BlackjackStage::dealer, 5));
    ASSERT_TRUE(runUntil(BlackjackStage::settled, 5));
    EXPECT_EQ(state().dealerLine, "Dealer has 17.");
    EXPECT_EQ(state().round->dealer.size(), 2u);
    // The natural wins 2 stars on a stake of 1: 9 + 1 + 2 = 12.
    EXPECT_EQ(services.stars.stars(), 12);
}

TEST_F(BlackjackSolo, ReshufflesAtSeventyEightCardsNotSeventyNine)
{
    // Six decks hold 312 cards and 78 is a quarter of that, so the pair of sizes pins the limit as
    // inclusive.
    for (std::size_t size : {78u, 79u}) {
        BlackjackSession::Options o;
        BJShoe shoe = BJShoe::make(6, 11);
        shoe.cards.resize(size);
        o.shoe = shoe;
        open(std::move(o));
        session->dealMeIn();
        const bool rebuilt = size == 78;
        // Read with no time advanced: all 8 opening cards leave the shoe as the round starts, and
        // only their showing is timed. That gives 312 - 8 = 304 after a reshuffle and 79 - 8 = 71
        // without one.
        EXPECT_EQ(state().round->shoe.cards.size(), (rebuilt ? 312u : 79u) - 8u) << size;
        EXPECT_EQ(state().dealerLine == std::optional<std::string>("New shoe."), rebuilt) << size;
    }
}

TEST_F(BlackjackSolo, TheTurnClockStandsTheHandWhenItRunsOut)
{
    services.settingsStore.setSoloClock(30);
    openSolo("Tc 5c Td 7s Th 6c Ts Kd");
    session->dealMeIn();
    ASSERT_TRUE(runUntilTurn(1));
    EXPECT_TRUE(session->clock().isRunning());
    EXPECT_TRUE(services.played(Cue::turn));
    // 29.9 s and then 0.2 s more straddle the 30 s limit.
    scheduler.advance(29.9);
    EXPECT_TRUE(session->canAct());
    scheduler.advance(0.2);
    EXPECT_TRUE(state().round->seats[1].hands[0].stood);
    ASSERT_TRUE(state().banner);
    EXPECT_EQ(state().banner->text, "Time's up · stand");

    // Without a clock the turn waits.
    services.settingsStore.setSoloClock(0);
    openSolo("Tc 5c Td 7s Th 6c Ts Kd");
    session->dealMeIn();
    ASSERT_TRUE(runUntilTurn(1));
    EXPECT_FALSE(session->clock().isRunning());
    scheduler.advance(600);
    EXPECT_TRUE(session->canAct());
}

TEST_F(BlackjackSolo, OpeningCardsFollowTheGameSpeed)
{
    // Slow is 1.4 times the normal 0.24 s a card and fast is 0.55 times.
    const std::pair<SettingsStore::Speed, double> speeds[] = {
        {SettingsStore::Speed::slow, 0.336},
        {SettingsStore::Speed::normal, 0.24},
        {SettingsStore::Speed::fast, 0.132},
    };
    for (const auto& [speed, perCard] : speeds) {
        services.settingsStore.setSpeed(speed);
        openSolo("");
        session->dealMeIn();
        // Stops 1 ms short of the first card, then 1 ms past it. The last step of one full
        // interval shows that the second card keeps the same pace.
        scheduler.advance(perCard - 0.001);
        EXPECT_EQ(state().dealt, 0) << perCard;
        scheduler.advance(0.002);
        EXPECT_EQ(state().dealt, 1) << perCard;
        scheduler.advance(perCard);
        EXPECT_EQ(state().dealt, 2) << perCard;
    }
}

TEST_F(BlackjackSolo, EasyComputersSometimesHitAStiffHand)
{
    // Seat 0 holds a hard 13 against the dealer's 5; seat 1 sits out.
    auto hitsOutOf = [&](Difficulty d, int tables) {
        services.settingsStore.setDifficulty(d);
        int hits = 0;
        for (int i = 0; i < tables; ++i) {
            BlackjackSession::Options o;
            o.seed = 1000 + static_cast<std::uint64_t>(i);
            // With seat 1 out, seat 0 gets 10 3, seat 2 gets 10 10 and the dealer 5 K. The nines
            // are there for draws.
            o.shoe = tableShoe("Tc Td 5s 3c Th Kd 9c 9c 9c 9c");
            open(std::move(o));
            // A bet of 0 still counts as the player's answer, so with both computers ready the
            // deal begins without dealMeIn.
            session->placeBet(1, 0); // the player does not bet: seats 0 and 2 play
            scheduler.advance(3.0);
            hits += state().round->seats[0].hands[0].cards.size() > 2 ? 1 : 0;
        }
        return hits;
    };
    const int easy = hitsOutOf(Difficulty::easy, 400);
    // Over 400 tables the bounds allow a hit rate of roughly 23 to 37 percent, while normal must
    // never hit this hand.
    EXPECT_GT(easy, 90);
    EXPECT_LT(easy, 150);
    EXPECT_EQ(hitsOutOf(Difficulty::normal, 50), 0);
}

TEST_F(BlackjackSolo, ComputersDoubleElevenAgainstTenButNotAgainstAnAce)
{
    for (const char* up : {"Tc", "Ac"}) {
        BlackjackSession::Options o;
        // Seat 0 holds 6 5 and draws the 9 for 20 either way. Three cards therefore appear in both
        // cases, and only the doubled flag tells a double from a hit.
        o.shoe = tableShoe(std::string("6c Td ") + up + " 5d Th 7s 9h");
        open(std::move(o));
        session->placeBet(1, 0);
        scheduler.advance(3.0);
        const BJHand& h = state().round->seats[0].hands[0];
        EXPECT_EQ(h.doubled, std::string(up) == "Tc") << up;
        EXPECT_EQ(h.cards.size(), 3u) << up;
    }
}

TEST_F(BlackjackSolo, ANewerDealerLineReplacesTheOlderAndStaysItsFullTime)
{
    openSolo("");
    session->say("One.");
    scheduler.advance(2.0);
    session->say("Two.");
    EXPECT_EQ(state().dealerLine, "Two.");
    // Now 4.5 s in. The first line's 2.6 s ran out long ago and must not have cleared the second,
    // which is due to go at 2.0 + 2.6 = 4.6 s.
    scheduler.advance(2.5);
    EXPECT_EQ(state().dealerLine, "Two.");
    scheduler.advance(0.11);
    EXPECT_FALSE(state().dealerLine);
}

TEST_F(BlackjackSolo, AStartedTableIgnoresASecondStartUntilItStops)
{
    // The card-table host starts a hosted table and its screen starts it again when shown.
    openSolo("");
    session->start();
    // The shuffle cue sounds on each real start, so counting it shows whether a start was ignored.
    // The count adds up over the test, hence 2 after the restart.
    EXPECT_EQ(services.count(Cue::shuffle), 1);
    session->stop();
    session->start();
    EXPECT_EQ(services.count(Cue::shuffle), 2);
}
