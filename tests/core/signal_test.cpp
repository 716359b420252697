/*
 * Checks who gets called when a signal is emitted: slots run in connection order, and a connection
 * can end by scope, by hand or because the signal itself has gone. Slots record their calls in
 * local variables, read after each emit. The last test changes the connections from inside a
 * running emit.
 */
#include "core/signal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace parlorix;

TEST(Signal, CallsSlotsInConnectionOrderWithArguments)
{
    Signal<int, std::string> s;
    std::vector<std::string> seen;
    auto a = s.connect([&](int n, std::string t) { seen.push_back('a' + std::to_string(n) + t); });
    auto b = s.connect([&](int n, std::string t) { seen.push_back('b' + std::to_string(n) + t); });
    s.emit(1, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(Signal, ScopedConnectionDisconnectsAndOutlivesSignal)
{
    int calls = 0;
    auto s = std::make_unique<Signal<>>();
    {
        ScopedConnection c = s->connect([&] { ++calls; });
        s->emit();
    }
    s->emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s->slotCount(), 0u);

    ScopedConnection late = s->connect([&] { ++calls; });
    s.reset();
    late.disconnect(); // the signal is gone: must not touch it
    EXPECT_FALSE(late.connected());
}

TEST(Signal, DisconnectDuringEmitSkipsLaterSlotAndConnectWaits)
{
    Signal<> s;
    std::vector<char> seen;
    Connection second;
    ScopedConnection added;
    auto first = s.connect([&] {
        seen.push_back('1');
        second.disconnect();
        // Connects once only; the second emit finds it connected and leaves it alone.
        if (!added.connected()) {
            added = s.connect([&] { seen.push_back('3'); });
        }
    });
    second = s.connect([&] { seen.push_back('2'); });
    // Slot 2 is cut off before its turn and slot 3 joins too late for this round, so only 1 is
    // seen.
    s.emit();
    EXPECT_EQ(seen, (std::vector<char>{'1'}));
    seen.clear();
    s.emit();
    EXPECT_EQ(seen, (std::vector<char>{'1', '3'}));
}
