// Solver speed and memory: hints from a fresh deal and from the middle of a game, searches that
// fail at the session's full budget (the longest a Hint button waits), and the reproduction of
// the FreeCell table of winnable deals on one core.

#include "solitaire/freecell.hpp"
#include "solitaire/freecell_solver.hpp"
#include "solitaire/klondike.hpp"
#include "solitaire/klondike_solver.hpp"
#include "solitaire/solitaire_mode.hpp"
#include "solitaire/spider.hpp"
#include "solitaire/spider_solver.hpp"

#include <benchmark/benchmark.h>

namespace parlorix {
namespace {

// The position reached by playing the first `moves` moves of the solver's own plan.
template <typename G>
G midGame(const G& start, std::size_t moves)
{
    G g = start;
    // The plan is searched with the same budget the benchmarks use. When none is found, the start
    // position comes back unchanged, so a mid-game benchmark would then time the fresh deal.
    const auto plan = G::solve(start, kSolverBudget);
    if (plan) {
        // The second bound covers a plan shorter than `moves`: asked for 60 moves of a 45-move
        // plan, it plays all 45 and ends at the plan's last position.
        for (std::size_t i = 0; i < moves && i < plan->size(); ++i) {
            g.apply((*plan)[i]);
        }
    }
    return g;
}

// Each iteration runs the same search on the unchanged `game`. Expansions add up over the
// iterations, memory keeps its highest figure, and the solved flag is that of the last iteration.
template <typename G>
void runSearch(benchmark::State& state, const G& game, int budget)
{
    long expansions = 0;
    std::size_t memory = 0;
    bool solved = false;
    for (auto _ : state) {
        const auto outcome = G::search(game, budget);
        expansions += outcome.expansions;
        memory = std::max(memory, outcome.memoryBytes);
        solved = outcome.solved();
        // Handing the plan's address to the library keeps the compiler from dropping the search as
        // unused work.
        benchmark::DoNotOptimize(outcome.plan.data());
    }
    // kIsRate divides by the measured time, so this takes the sum over the iterations: 10 searches
    // of 50,000 expansions in 2 seconds show as 250,000.
    state.counters["expansions_per_s"] = benchmark::Counter(static_cast<double>(expansions), benchmark::Counter::kIsRate);
    state.counters["search_MB"] = static_cast<double>(memory) / (1024.0 * 1024.0);
    // Shows whether the deal behaved as the benchmark's name says: a failing one should report 0.
    state.counters["solved"] = solved ? 1 : 0;
}

void KlondikeHintFromDeal(benchmark::State& s) { runSearch(s, Klondike::newGame(10000, Klondike::Draw::one), kSolverBudget); }
// midGame runs while the arguments are evaluated, before the timed loop starts, so its own search
// is not in the figures.
void KlondikeHintMidGame(benchmark::State& s) { runSearch(s, midGame(Klondike::newGame(10003, Klondike::Draw::one), 60), kSolverBudget); }
void KlondikeHintFailing(benchmark::State& s) { runSearch(s, Klondike::newGame(10002, Klondike::Draw::one), kSolverBudget); }
void KlondikeDrawThreeFailing(benchmark::State& s) { runSearch(s, Klondike::newGame(10003, Klondike::Draw::three), kSolverBudget); }

void FreeCellHintFromDeal(benchmark::State& s) { runSearch(s, FreeCell::deal(1), kSolverBudget); }
void FreeCellHintMidGame(benchmark::State& s) { runSearch(s, midGame(FreeCell::deal(9), 40), kSolverBudget); }
void FreeCellHintFailing(benchmark::State& s) { runSearch(s, FreeCell::deal(139), kSolverBudget); }

void SpiderHintFromDeal(benchmark::State& s) { runSearch(s, Spider::newGame(10001, Spider::Suits::one), kSolverBudget); }
void SpiderHintMidGame(benchmark::State& s) { runSearch(s, midGame(Spider::newGame(10003, Spider::Suits::two), 40), kSolverBudget); }
void SpiderOneSuitFailing(benchmark::State& s) { runSearch(s, Spider::newGame(10000, Spider::Suits::one), kSolverBudget); }
void SpiderFourSuitsFailing(benchmark::State& s) { runSearch(s, Spider::newGame(10001, Spider::Suits::four), kSolverBudget); }

void FreeCellTableReproduction(benchmark::State& state)
{
    int won = 0;
    for (auto _ : state) {
        // Reset on each pass, so that the counter is the wins of one pass and not a sum over
        // several.
        won = 0;
        // Both ends are included, which makes 1512 deals a pass.
        for (std::uint32_t n = 1; n <= 1512; ++n) {
            won += FreeCellSolver::solve(FreeCell::deal(n), 100000, 3).solved() ? 1 : 0;
        }
    }
    state.counters["won"] = won;
}

BENCHMARK(KlondikeHintFromDeal)->Unit(benchmark::kMillisecond);
BENCHMARK(KlondikeHintMidGame)->Unit(benchmark::kMillisecond);
BENCHMARK(KlondikeHintFailing)->Unit(benchmark::kMillisecond);
BENCHMARK(KlondikeDrawThreeFailing)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeCellHintFromDeal)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeCellHintMidGame)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeCellHintFailing)->Unit(benchmark::kMillisecond);
BENCHMARK(SpiderHintFromDeal)->Unit(benchmark::kMillisecond);
BENCHMARK(SpiderHintMidGame)->Unit(benchmark::kMillisecond);
BENCHMARK(SpiderOneSuitFailing)->Unit(benchmark::kMillisecond);
BENCHMARK(SpiderFourSuitsFailing)->Unit(benchmark::kMillisecond);
// One pass is already 1512 searches, so the count is fixed at one instead of letting the library
// choose how often to repeat it.
BENCHMARK(FreeCellTableReproduction)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace parlorix

BENCHMARK_MAIN();
