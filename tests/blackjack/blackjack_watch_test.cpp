/*
 * Runs a blackjack session with computers in every seat on a hand-driven clock and checks its
 * pace, its separate wallet, pausing and the handover to a player. Each test calls open() first,
 * and start() where rounds are to run. Time moves through the scheduler's advance(), so a step can
 * be pinned to the millisecond. The counters in the fixture's services show whether watched play
 * reached the profile.
 */
#include "session_fixture.hpp"

using namespace parlorix;
using namespace parlorix::testing;

using BlackjackWatched = TableFixture;

namespace {

BlackjackSession::Options watched()
{
    BlackjackSession::Options o;
    o.watch = true;
    return o;
}

} // namespace

TEST_F(BlackjackWatched, ComputersHoldEverySeatWithAFreshInMemoryWallet)
{
    open(watched());
    ASSERT_NE(session->watch(), nullptr);
    EXPECT_EQ(state().seatIsBot, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(state().ready, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(state().bets, (std::vector<std::int64_t>{1, 1, 1}));
    EXPECT_NE(&session->chips(), &services.stars);
    EXPECT_EQ(session->chips().stars(), 10);
    EXPECT_FALSE(session->canBet());
    EXPECT_FALSE(session->needsStars());
    session->chips().setStars(3);
    // The wallet was just set to 3, so a session that kept or stored it would reopen with 3
    // instead of 10.
    open(watched());
    EXPECT_EQ(session->chips().stars(), 10);
    EXPECT_EQ(services.stars.stars(), 10);
    EXPECT_EQ(services.walletChanges, 0);
}

TEST_F(BlackjackWatched, RoundsFollowTheWatchSpeedAndRecordNothing)
{
    const std::pair<BlackjackWatch::Speed, double> speeds[] = {
        {BlackjackWatch::Speed::normal, 1}, {BlackjackWatch::Speed::fast, 2}, {BlackjackWatch::Speed::turbo, 4}};
    for (const auto& [speed, factor] : speeds) {
        open(watched());
        session->watch()->setSpeed(speed);
        session->start();
        // Brackets the start delay from both sides: at double speed the round must still be 0 at
        // 0.599 s and be 1 at 0.601 s.
        scheduler.advance(1.2 / factor - 0.001);
        EXPECT_EQ(state().roundNumber, 0) << factor;
        scheduler.advance(0.002);
        EXPECT_EQ(state().roundNumber, 1) << factor;
        EXPECT_EQ(state().stage, BlackjackStage::dealing);

        // Opening cards at 0.24 s divided by the factor.
        scheduler.advance(0.24 / factor);
        EXPECT_EQ(state().dealt, 1) << factor;

        for (int round = 1; round <= 3; ++round) {
            ASSERT_TRUE(runUntil(BlackjackStage::settled)) << factor;
            EXPECT_EQ(state().roundNumber, round);
            // runUntil moves in 0.01 s steps and may notice the settled stage almost that late.
            // Stopping 0.011 s short stays before the next deal even then, and the 0.012 s after
            // it passes the deal.
            scheduler.advance(6 / factor - 0.011);
            EXPECT_EQ(state().roundNumber, round) << factor;
            scheduler.advance(0.012);
            EXPECT_EQ(state().roundNumber, round + 1) << factor;
        }
    }
    // All three speeds ran on the same services, so these zeros cover every round of the loop.
    EXPECT_EQ(services.stars.stars(), 10);
    EXPECT_EQ(services.walletChanges, 0);
    EXPECT_EQ(services.recordWrites, 0);
    EXPECT_EQ(services.xp(), 0);
    EXPECT_EQ(services.missionCount(MissionKind::playHands), 0);
}

TEST_F(BlackjackWatched, PausingHoldsTheFlowAtItsNextStep)
{
    open(watched());
    session->start();
    scheduler.advance(1.2 + 0.24 * 2);
    const auto dealt = state().dealt;
    ASSERT_GT(dealt, 0);
    session->watch()->setPaused(true);
    scheduler.advance(30);
    EXPECT_EQ(state().dealt, dealt);
    session->watch()->setPaused(false);
    // Longer than one 0.24 s card gap, so at least one more card must fall after resuming.
    scheduler.advance(0.4);
    EXPECT_GT(state().dealt, dealt);
}

TEST_F(BlackjackWatched, TakingASeatHandsTheTableToThePlayer)
{
    open(watched());
    session->start();
    scheduler.advance(3);
    ASSERT_TRUE(state().round);
    session->takeSeat();
    EXPECT_EQ(session->watch(), nullptr);
    EXPECT_EQ(&session->chips(), &services.stars);
    EXPECT_EQ(state().names[1], "Pat");
    EXPECT_FALSE(state().round);
    EXPECT_EQ(state().stage, BlackjackStage::betting);
    EXPECT_EQ(state().seatIsBot, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(state().ready, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(state().bets, (std::vector<std::int64_t>{1, 0, 1}));
    EXPECT_EQ(state().dealerLine, "Ready when you are.");
    // Nothing of the watched round goes on.
    scheduler.advance(30);
    EXPECT_EQ(state().stage, BlackjackStage::betting);
    EXPECT_TRUE(session->canBet());
    session->dealMeIn();
    // The stake comes out of the profile's wallet now: 10 - 1 = 9.
    EXPECT_EQ(services.stars.stars(), 9);
    EXPECT_EQ(state().stage, BlackjackStage::dealing);
}
