#include "poker/equity.hpp"

#include <benchmark/benchmark.h>

using namespace parlorix;

namespace {

// One estimate before the flop (the most work: five board cards to deal) at the iteration
// counts the computer players and the coach use, against 1, 3 and 8 opponents.
void BM_EstimateEquityPreflop(benchmark::State& state)
{
    const auto hole = Card::parseList("Ah Kd");
    SeededGenerator g(7);
    double sink = 0;
    for (auto _ : state) {
        sink += estimateEquity(hole, {}, state.range(1), state.range(0), g);
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_EstimateEquityPreflop)
    ->ArgNames({"iterations", "opponents"})
    ->ArgsProduct({{150, 700, 1500}, {1, 3, 8}})
    ->Unit(benchmark::kMicrosecond);

void BM_EstimateEquityOnTheFlop(benchmark::State& state)
{
    const auto hole = Card::parseList("Ah Kd");
    const auto board = Card::parseList("Qs 7h 2c");
    SeededGenerator g(7);
    double sink = 0;
    for (auto _ : state) {
        sink += estimateEquity(hole, board, state.range(1), state.range(0), g);
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_EstimateEquityOnTheFlop)
    ->ArgNames({"iterations", "opponents"})
    ->ArgsProduct({{1500}, {1, 3, 8}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
