// A running Hold'em table of the host and two quick guests, with an honest watcher, over the
// real nearby links on 127.0.0.1; the game's clock is virtual (a player's clock is 45 s) and
// the sockets run on the Qt event loop between its steps. Two attacks, each against its honest
// counterpart: a seat hopper against a slow player who sits once and spends his whole clock and
// every time bank on each turn (ten minutes of play), and a peer changing seats on ever new
// connections from another address against a quiet table (two minutes). Figures: the hands the
// table deals a minute, the longest step of the host (its event loop, its game and the sockets,
// in real time), the memory the process grew by, and the bytes a second the honest watcher
// receives.
#include "net/seat_attackers.hpp"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace parlorix;
using parlorix::testing::RawGuest;
using parlorix::testing::TcpTable;

namespace {

struct Run {
    double worstStepMs = 0;
    std::size_t memoryBefore = 0;
    std::int64_t handsBefore = 0;
    std::uint64_t watcherBytesBefore = 0;
};

// Runs the table for `seconds` of play, `attack` stepping before each step.
template <typename Attack>
void play(benchmark::State& state, TcpTable& t, RawGuest& watcher, double seconds, Attack attack)
{
    Run run;
    run.memoryBefore = parlorix::testing::residentBytes();
    run.handsBefore = t.host->session()->handNumber;
    run.watcherBytesBefore = watcher.bytesReceived;
    for (double at = 0; at < seconds; at += 0.05) {
        attack();
        QElapsedTimer step;
        step.start();
        t.run(0.05);
        run.worstStepMs = std::max(run.worstStepMs, double(step.nsecsElapsed()) / 1e6);
        watcher.received.clear();
    }
    state.counters["honest_hands_per_min"] = double(t.host->session()->handNumber - run.handsBefore) / (seconds / 60);
    state.counters["worst_step_ms"] = run.worstStepMs;
    state.counters["memory_grew_MB"] =
        double(parlorix::testing::residentBytes()) / 1048576.0 - double(run.memoryBefore) / 1048576.0;
    state.counters["watcher_bytes_per_s"] = double(watcher.bytesReceived - run.watcherBytesBefore) / seconds;
}

// Arg 0: a slow honest player; 1: a seat hopper.
void tableWithSeatHopper(benchmark::State& state)
{
    const bool hopper = state.range(0) > 0;
    for (auto _ : state) {
        TcpTable t;
        parlorix::testing::SlowPerson person{t, hopper};
        parlorix::testing::startQuickTable(t, &person);
        const auto watcher = parlorix::testing::honestWatcher(t);
        t.run(1);
        play(state, t, *watcher, 600, [&] { person.step(); });
        state.counters["hops"] = double(person.hops);
    }
}

// Arg 0: a quiet table; 1: a peer changing seats on ever new connections.
void tableWithSeatChanger(benchmark::State& state)
{
    const bool attack = state.range(0) > 0;
    for (auto _ : state) {
        TcpTable t;
        parlorix::testing::startQuickTable(t);
        const auto watcher = parlorix::testing::honestWatcher(t);
        t.run(1);
        auto changer = parlorix::testing::seatChanger(t);
        play(state, t, *watcher, 120, [&] {
            if (attack) {
                changer.step(0.05);
            }
        });
        state.counters["connections_opened"] = double(changer.opened);
    }
}

} // namespace

BENCHMARK(tableWithSeatHopper)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(tableWithSeatChanger)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
