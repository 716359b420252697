#include "poker/hand_evaluator.hpp"
#include "poker/hand_value.hpp"
#include "core/seeded_generator.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

using namespace parlorix;

namespace {

// Random seven-card hands, many more than fit in any cache line pattern a sequence could use:
// the order a simulation sees.
constexpr std::size_t kHands = 1 << 20;

const std::vector<std::array<int, 7>>& randomHands()
{
    static const auto hands = [] {
        std::vector<std::array<int, 7>> out(kHands);
        SeededGenerator g(12345);
        std::array<int, 52> deck;
        for (int i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = i;
        for (auto& h : out) {
            for (std::size_t k = 0; k < 7; ++k) {
                const auto d = static_cast<std::size_t>(g.nextBelow(52 - k));
                std::swap(deck[k], deck[k + d]);
                h[k] = deck[k];
            }
        }
        return out;
    }();
    return hands;
}

// From seven card numbers: add the seven card words, then one table lookup.
void BM_EvaluateSevenRandomOrder(benchmark::State& state)
{
    const auto& hands = randomHands();
    const auto& t = evaluator::tables();
    std::size_t i = 0;
    std::uint32_t sink = 0;
    for (auto _ : state) {
        const auto& h = hands[i++ & (kHands - 1)];
        evaluator::CardSet set;
        for (int c : h) set += t.cards[static_cast<std::size_t>(c)];
        sink += evaluator::score(t, set);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateSevenRandomOrder);

// The lookup alone, from card sets built beforehand (as a simulation adding dealt cards to a
// partial board does).
void BM_EvaluateSevenPrebuiltSets(benchmark::State& state)
{
    const auto& hands = randomHands();
    const auto& t = evaluator::tables();
    std::vector<evaluator::CardSet> sets;
    sets.reserve(kHands);
    for (const auto& h : hands) {
        evaluator::CardSet set;
        for (int c : h) set += t.cards[static_cast<std::size_t>(c)];
        sets.push_back(set);
    }
    std::size_t i = 0;
    std::uint32_t sink = 0;
    for (auto _ : state) {
        sink += evaluator::score(t, sets[i++ & (kHands - 1)]);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateSevenPrebuiltSets);

// The public entry point on a list of cards, with its checks.
void BM_HandValueEvaluateCards(benchmark::State& state)
{
    const auto& hands = randomHands();
    const auto& deck = Deck::standardCards();
    std::vector<std::array<Card, 7>> cards(kHands);
    for (std::size_t i = 0; i < kHands; ++i) {
        for (std::size_t k = 0; k < 7; ++k) cards[i][k] = deck[static_cast<std::size_t>(hands[i][k])];
    }
    std::size_t i = 0;
    std::uint32_t sink = 0;
    for (auto _ : state) {
        sink += HandValue::evaluate(cards[i++ & (kHands - 1)]).score;
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandValueEvaluateCards);

} // namespace
