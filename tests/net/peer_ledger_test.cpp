// The host's memory of peers under the keys it tells them apart by, on virtual time.
#include "core/manual_scheduler.hpp"
#include "net/peer_ledger.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

TEST(PeerLedger, ABudgetBindsEveryKeyAndRefillsWithTime)
{
    ManualScheduler clock;
    PeerLedger ledger;
    const PeerLedger::Budget budget{4, 2};
    // One address on a new connection every time: the address's budget binds it.
    int taken = 0;
    for (int connection = 0; connection < 20; ++connection) {
        taken += ledger.takeSeatChange({{"address a", budget}, {"connection " + std::to_string(connection), budget}},
                                       clock.now());
    }
    EXPECT_EQ(taken, 4);
    // Another address is not held back by the first one.
    EXPECT_TRUE(ledger.takeSeatChange({{"address b", budget}, {"connection x", budget}}, clock.now()));
    // A refused change took nothing from the keys that still had some: connection 10 has its all.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ledger.takeSeatChange({{"address c", budget}, {"connection 10", budget}}, clock.now())) << i;
    }
    clock.advance(0.5);
    EXPECT_TRUE(ledger.takeSeatChange({{"address a", budget}, {"connection 1", budget}}, clock.now()));
    EXPECT_FALSE(ledger.takeSeatChange({{"address a", budget}, {"connection 2", budget}}, clock.now()));
    clock.advance(60.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ledger.takeSeatChange({{"address a", budget}, {"connection 3", budget}}, clock.now())) << i;
    }
}

TEST(PeerLedger, IdlenessIsRememberedForAWhileAndClearedByAsking)
{
    ManualScheduler clock;
    PeerLedger ledger;
    const TimePoint idleAt = clock.now();
    clock.advance(3.0);
    ledger.noteIdle({"address a", "connection d"}, idleAt, clock.now());
    ledger.noteIdle({"address a", "connection d"}, clock.now(), clock.now()); // the earlier time stays
    EXPECT_EQ(ledger.idleSince({"address a", "connection e"}, clock.now()), idleAt);
    EXPECT_EQ(ledger.idleSince({"address z", "connection d"}, clock.now()), idleAt);
    EXPECT_FALSE(ledger.idleSince({"address z", "connection z"}, clock.now()));
    ledger.clearIdle({"address a", "connection d"});
    EXPECT_FALSE(ledger.idleSince({"address a", "connection d"}, clock.now()));
    ledger.noteIdle({"address a"}, idleAt, clock.now());
    clock.advance(toSeconds(PeerLedger::kIdleMemory) + 1);
    EXPECT_FALSE(ledger.idleSince({"address a"}, clock.now())) << "forgotten after a while";
    for (int i = 0; i < 1000; ++i) {
        ledger.noteIdle({"address " + std::to_string(i)}, clock.now(), clock.now());
    }
    EXPECT_LE(ledger.size(), PeerLedger::kCapacity);
}
