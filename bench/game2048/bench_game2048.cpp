// How fast the hint is (it runs on the main thread, so it must not be felt) and how well the
// computer player does with it over many seeded games.
#include "game2048/hint_search.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using namespace parlorix;

namespace {

// A board early in a game: a few tiles, most cells empty, so every chance node samples its
// full six cells.
Game2048 openBoard(std::int64_t size, int tiles)
{
    Game2048 g = Game2048::newGame(size, 20261216);
    while (static_cast<int>(g.tiles.size()) < tiles) {
        g.spawn();
    }
    return g;
}

void bestDirectionOn(benchmark::State& state, std::int64_t size, int tiles)
{
    const Game2048 g = openBoard(size, tiles);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hint2048::bestDirection(g));
    }
    state.counters["empty"] = static_cast<double>(size * size - static_cast<std::int64_t>(g.tiles.size()));
}

void BM_BestDirection4x4(benchmark::State& state) { bestDirectionOn(state, 4, static_cast<int>(state.range(0))); }
void BM_BestDirection5x5(benchmark::State& state) { bestDirectionOn(state, 5, static_cast<int>(state.range(0))); }
// Late in a long 5 × 5 game: tiles past 32768, whose lines the search scores without its table.
void BM_BestDirection5x5Late(benchmark::State& state)
{
    const std::int64_t values[] = {131072, 65536, 32768, 16384, 8192, //
                                   512,    1024,  2048,  4096,  256,  //
                                   128,    64,    32,    0,     0,    //
                                   8,      4,     2,     0,     0,    //
                                   0,      0,     0,     0,     0};
    Game2048 g;
    g.size = 5;
    for (std::int64_t i = 0; i < 25; ++i) {
        if (values[i] != 0) {
            g.tiles.push_back(Game2048::Tile{g.nextID++, values[i], i / 5, i % 5});
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(hint2048::bestDirection(g));
    }
    state.counters["empty"] = static_cast<double>(25 - static_cast<std::int64_t>(g.tiles.size()));
}
BENCHMARK(BM_BestDirection5x5Late)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_BestDirection4x4)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BestDirection5x5)->Arg(2)->Arg(5)->Arg(12)->Unit(benchmark::kMicrosecond);

struct GameResult {
    std::int64_t largest = 0;
    std::int64_t score = 0;
    std::int64_t moves = 0;
};

// One game played by the search alone, the way the computer player moves: slide, spawn.
GameResult playOut(std::int64_t size, std::uint64_t seed)
{
    Game2048 g = Game2048::newGame(size, seed);
    while (const auto d = hint2048::bestDirection(g)) {
        if (!g.slide(*d)) {
            break;
        }
        ++g.moveCount;
        g.spawn();
    }
    return {g.largestTile(), g.score, g.moveCount};
}

// Seeded computer-only games on up to three cores (the machine is shared): the figure of the
// hint's strength.
void BM_ComputerGames(benchmark::State& state)
{
    const std::int64_t size = state.range(0);
    const int games = static_cast<int>(state.range(1));
    std::vector<GameResult> results(static_cast<std::size_t>(games));
    for (auto _ : state) {
        std::atomic<int> next{0};
        auto worker = [&] {
            for (int i = next++; i < games; i = next++) {
                results[static_cast<std::size_t>(i)] = playOut(size, static_cast<std::uint64_t>(1000 + i));
            }
        };
        std::vector<std::thread> threads;
        const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
        for (unsigned t = 0; t < n; ++t) {
            threads.emplace_back(worker);
        }
        for (auto& t : threads) {
            t.join();
        }
    }
    std::map<std::int64_t, int> byLargest;
    double scoreSum = 0;
    double movesSum = 0;
    std::vector<std::int64_t> scores;
    for (const GameResult& r : results) {
        ++byLargest[r.largest];
        scoreSum += static_cast<double>(r.score);
        movesSum += static_cast<double>(r.moves);
        scores.push_back(r.score);
    }
    std::sort(scores.begin(), scores.end());
    state.counters["games"] = games;
    state.counters["meanScore"] = scoreSum / games;
    state.counters["medianScore"] = static_cast<double>(scores[scores.size() / 2]);
    state.counters["meanMoves"] = movesSum / games;
    int reached = 0;
    for (const auto& [tile, count] : byLargest) {
        if (tile >= 2048) {
            reached += count;
        }
    }
    state.counters["reached2048"] = static_cast<double>(reached) / games;
    std::printf("%lld x %lld, %d seeded games, highest tile reached:\n", static_cast<long long>(size),
                static_cast<long long>(size), games);
    for (const auto& [tile, count] : byLargest) {
        std::printf("  %6lld: %4d games (%.1f %%)\n", static_cast<long long>(tile), count,
                    100.0 * count / games);
    }
}
BENCHMARK(BM_ComputerGames)->Args({4, 300})->Args({5, 40})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
