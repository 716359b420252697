// What a Stay or Fold table costs on the main thread: one computer decision (its equity
// estimate), one publish of a hosted table (a snapshot per guest and one for the watchers, each
// encoded), and a whole computer-only game on virtual time.
#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "stayfold/stay_fold_session.hpp"

#include <benchmark/benchmark.h>

using namespace parlorix;

namespace {

// `defaults` is declared first because members are built in that order and the two stores take it
// in their constructors. services() hands out pointers into this object, so it must outlive the
// session that uses them.
struct Stores {
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    ProgressStore progress{defaults};
    StayFoldSession::Services services() { return {&settings, &progress}; }
};

void computerDecision(benchmark::State& state)
{
    SeededGenerator deal(20261216);
    StayFoldHand hand = StayFoldHand::deal({"A", "B", "C", "D"}, 0, {15, 15, 15, 15}, deal);
    SeededGenerator rng(1);
    // The hand stays as dealt, with the same seat to act, while `rng` runs on from one decision to
    // the next.
    for (auto _ : state) {
        benchmark::DoNotOptimize(StayFoldBot::choose(hand, *hand.turn, rng, 1.0, 0.35));
    }
}
BENCHMARK(computerDecision);

void hostedPublish(benchmark::State& state)
{
    Stores stores;
    ManualScheduler scheduler;
    std::size_t bytes = 0;
    CardTableSetup setup;
    setup.names = {"Hana", "Ana", "Ben", "Cy"};
    setup.kinds = {CardSeatKind::local(), CardSeatKind::remote("a"), CardSeatKind::remote("b"), CardSeatKind::remote("c")};
    // Nothing is sent; the sizes are only added up. The lambda holds `bytes` by reference, so that
    // variable is declared before the session.
    setup.send = [&bytes](const std::string&, const Bytes& data) { bytes += data.size(); };
    StayFoldSession::Options options;
    options.seed = 7;
    options.table = setup;
    auto session = StayFoldSession::make(scheduler, options, stores.services());
    session->addWatcher("w1", "W1");
    session->addWatcher("w2", "W2");
    for (auto _ : state) {
        session->publish();
    }
    // `bytes` has been counting since before the loop, so the divisor allows for two publishes
    // more than the loop makes: 1000 iterations divide by 1002.
    state.counters["bytes/publish"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations() + 2));
}
BENCHMARK(hostedPublish);

void computerOnlyGame(benchmark::State& state)
{
    Stores stores;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        ManualScheduler scheduler;
        StayFoldSession::Options options;
        // Every iteration plays another seed (1, 2, 3 and so on), so the time is an average over
        // different games.
        options.seed = seed++;
        options.watch = true;
        auto session = StayFoldSession::make(scheduler, options, stores.services());
        session->start();
        // The cap ends the loop even if a game never reaches gameOver: 100000 steps of 0.1 make
        // 10,000 seconds of virtual time.
        for (int i = 0; i < 100000 && session->stage() != StayFoldSession::Stage::gameOver; ++i) {
            scheduler.advance(0.1);
        }
        session->stop();
    }
}
BENCHMARK(computerOnlyGame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
