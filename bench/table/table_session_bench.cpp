// Whole computer-only sit-and-go tournaments on virtual time, and the per-viewer pictures a
// busy hosted table builds and encodes after every change.

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "table/table_session.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/stats_store.hpp"
#include "play/watch_play.hpp"

#include <benchmark/benchmark.h>

namespace parlorix {
namespace {

// Two benchmarks run a TableSession on virtual time, so no real waiting enters the figures. One
// plays computer-only games to the end; the other starts a session once, then repeatedly builds
// and encodes its pictures without moving the clock. Both seat players through bots() and give the
// session pointers into a Stores object, which is declared before the session and so outlives it.
struct Stores {
    // Stays the first member: the stores below are constructed from it, and members initialise in
    // declaration order.
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    StatsStore stats{defaults};
    ProgressStore progress{defaults};
    TableSession::Services services() { return {&settings, &stats, &progress}; }
};

std::vector<TablePlayer> bots(std::int64_t n, std::int64_t stack)
{
    std::vector<TablePlayer> players;
    const auto& roster = BotProfile::roster();
    for (std::int64_t i = 0; i < n; ++i) {
        // Works on a copy, so the shared roster keeps its names. The modulo reuses profiles once n
        // exceeds the roster, and the appended index tells the repeats apart.
        BotProfile p = roster[static_cast<std::size_t>(i) % roster.size()];
        p.name += std::to_string(i);
        players.push_back({p.name, TableSeatKind::bot(p), stack, std::nullopt});
    }
    return players;
}

void BM_ComputerSitAndGo(benchmark::State& state)
{
    const std::int64_t seats = state.range(0);
    Stores stores;
    std::int64_t hands = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        ManualScheduler scheduler;
        const GameMode mode = GameMode::sitAndGo(seats);
        // The seed rises with each game, so games differ within a run while every run starts from
        // the same seed, 1.
        auto s = TableSession::create(scheduler, mode, bots(seats, mode.startingStack()), false, seed++,
                                      stores.services());
        auto watch = std::make_shared<WatchPlay>();
        watch->setSpeed(WatchPlay::Speed::turbo);
        s->setWatch(watch);
        s->start();
        while (s->phase().kind != TableSession::Phase::Case::gameOver) {
            // Jumps straight to the next due task: at time 10 with a task due at 12, it advances
            // by 2. With nothing due the step is zero, so only reaching gameOver ends the loop.
            scheduler.advance(scheduler.nextDue().value_or(scheduler.now()) - scheduler.now());
        }
        hands += s->handNumber;
        s->stop();
    }
    state.counters["hands/s"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
    state.counters["hands/game"] = static_cast<double>(hands) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ComputerSitAndGo)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_SnapshotsForNineSeatsAndTenWatchers(benchmark::State& state)
{
    Stores stores;
    ManualScheduler scheduler;
    std::vector<TablePlayer> players = bots(9, 1500);
    for (int i = 0; i < 4; ++i) {
        // Replaces only the kind; the name and stack from bots() stay.
        players[static_cast<std::size_t>(i)].kind = TableSeatKind::remote("peer" + std::to_string(i));
    }
    auto s = TableSession::create(scheduler, GameMode::sitAndGo(9), players, true, 5, stores.services());
    for (int i = 0; i < 10; ++i) {
        s->spectators.push_back("watcher" + std::to_string(i));
    }
    s->start();
    for (int i = 0; i < 40; ++i) {
        s->log.push_back("Line " + std::to_string(i));
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (std::int64_t seat = 0; seat < 9; ++seat) {
            // A picture that fails to encode adds zero bytes but still counts in the average
            // below.
            bytes += encodeTableState(s->stateForViewer(seat)).value_or("").size();
        }
        for (int w = 0; w < 10; ++w) {
            bytes += encodeTableState(s->stateForViewer(std::nullopt)).value_or("").size();
        }
    }
    // 19 is the 9 seats plus the 10 watchers of one iteration, so 100 iterations make 1900
    // pictures. It has to follow the loop bounds above.
    state.counters["pictures/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 19), benchmark::Counter::kIsRate);
    state.counters["bytes/picture"] = static_cast<double>(bytes) / static_cast<double>(state.iterations() * 19);
}
BENCHMARK(BM_SnapshotsForNineSeatsAndTenWatchers)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace parlorix
