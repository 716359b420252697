// The host's memory of peers by address and device, on virtual time.
#include "core/manual_scheduler.hpp"
#include "net/peer_ledger.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

TEST(PeerLedger, ABudgetBindsEveryKeyAndRefillsWithTime)
{
    ManualScheduler clock;
    PeerLedger ledger;
    const PeerLedger::Budget budget{4, 2};
    // One address naming a new device on every connection: the address's budget binds it.
    int taken = 0;
    for (int device = 0; device < 20; ++device) {
        taken += ledger.takeSeatChange({{"address a", budget}, {"device " + std::to_string(device), budget}},
                                       clock.now());
    }
    EXPECT_EQ(taken, 4);
    // Another address is not held back by the first one.
    EXPECT_TRUE(ledger.takeSeatChange({{"address b", budget}, {"device x", budget}}, clock.now()));
    // A refused change took nothing from the keys that still had some: device 10 has its all.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ledger.takeSeatChange({{"address c", budget}, {"device 10", budget}}, clock.now())) << i;
    }
    clock.advance(0.5);
    EXPECT_TRUE(ledger.takeSeatChange({{"address a", budget}, {"device 1", budget}}, clock.now()));
    EXPECT_FALSE(ledger.takeSeatChange({{"address a", budget}, {"device 2", budget}}, clock.now()));
    clock.advance(60.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ledger.takeSeatChange({{"address a", budget}, {"device 3", budget}}, clock.now())) << i;
    }
}

TEST(PeerLedger, IdlenessIsRememberedForAWhileAndClearedByAsking)
{
    ManualScheduler clock;
    PeerLedger ledger;
    const TimePoint idleAt = clock.now();
    clock.advance(3.0);
    ledger.noteIdle({"address a", "device d"}, idleAt, clock.now());
    ledger.noteIdle({"address a", "device d"}, clock.now(), clock.now()); // the earlier time stays
    EXPECT_EQ(ledger.idleSince({"address a", "device e"}, clock.now()), idleAt);
    EXPECT_EQ(ledger.idleSince({"address z", "device d"}, clock.now()), idleAt);
    EXPECT_FALSE(ledger.idleSince({"address z", "device z"}, clock.now()));
    ledger.clearIdle({"address a", "device d"});
    EXPECT_FALSE(ledger.idleSince({"address a", "device d"}, clock.now()));
    ledger.noteIdle({"address a"}, idleAt, clock.now());
    clock.advance(toSeconds(PeerLedger::kIdleMemory) + 1);
    EXPECT_FALSE(ledger.idleSince({"address a"}, clock.now())) << "forgotten after a while";
    for (int i = 0; i < 1000; ++i) {
        ledger.noteIdle({"address " + std::to_string(i)}, clock.now(), clock.now());
    }
    EXPECT_LE(ledger.size(), PeerLedger::kCapacity);
}
