// One held seat per address: which earlier holds a new one gives up.
#include "core/manual_scheduler.hpp"
#include "net/address_holds.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

TEST(AddressHolds, TheSeatAnAddressLeftLastIsTheOneHeldForIt)
{
    ManualScheduler clock;
    std::map<std::int64_t, TimePoint> table; // what the table holds now, and since when
    const AddressHolds::HeldSince heldSince = [&](std::int64_t seat) -> std::optional<TimePoint> {
        const auto it = table.find(seat);
        return it == table.end() ? std::nullopt : std::optional(it->second);
    };
    const auto leave = [&](AddressHolds& holds, const std::string& peer, std::int64_t seat) {
        table[seat] = clock.now();
        auto givenUp = holds.held(peer, seat, heldSince);
        for (const auto s : givenUp) {
            table.erase(s);
        }
        clock.advance(1);
        return givenUp;
    };
    AddressHolds holds;
    holds.note("a1", "10.0.0.1");
    holds.note("a2", "10.0.0.1");
    holds.note("b", "10.0.0.2");
    holds.note("nobody knows", "");
    EXPECT_TRUE(leave(holds, "a1", 1).empty());
    EXPECT_TRUE(leave(holds, "b", 2).empty()) << "another address holds a seat of its own";
    EXPECT_EQ(leave(holds, "a2", 3), std::vector<std::int64_t>{1}) << "the same address: its earlier seat goes";
    // A seat taken back and left again by somebody else is that person's hold, not a1's.
    table.erase(3);
    holds.note("c", "10.0.0.3");
    EXPECT_TRUE(leave(holds, "c", 3).empty());
    holds.note("a3", "10.0.0.1");
    EXPECT_TRUE(leave(holds, "a3", 4).empty()) << "seat 3 is held for c now";
    // Without an address every seat is held, as before.
    EXPECT_TRUE(leave(holds, "nobody knows", 5).empty());
    EXPECT_EQ(table.size(), 4u);
    holds.forget("a1");
    holds.forget("a2");
    EXPECT_EQ(holds.peerCount(), 3u);
}
