#include "poker/hand_evaluator.hpp"
#include "poker/hand_value.hpp"
#include "core/seeded_generator.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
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

// ---- The earlier layout, kept here to measure the current one against it in one process:
// 32-bit scores in the rank table (some 330 KB), the key spread by a multiplication at each
// lookup and split into row and column, suit counters that start at 0 (so the flush test adds
// their offset first), and tables behind vector data pointers.
namespace earlier {

constexpr int kKeyBits = 25;
constexpr int kColumnBits = 12;
constexpr std::uint32_t kKeyMask = (std::uint32_t{1} << kKeyBits) - 1;
constexpr std::uint32_t kColumnMask = (std::uint32_t{1} << kColumnBits) - 1;

struct Set {
    std::uint64_t key = 0; // bits 0-24 the plain rank key, bits 32-47 the suit counters
    std::uint64_t mask = 0;
    Set& operator+=(const Set& o)
    {
        key += o.key;
        mask += o.mask;
        return *this;
    }
};

struct Tables {
    std::array<Set, 52> cards;
    std::vector<std::uint32_t> flush;
    std::vector<std::uint32_t> rowStart;
    std::vector<std::uint32_t> ranks;
};

std::uint32_t spread(std::uint64_t plainKey)
{
    return (static_cast<std::uint32_t>(plainKey) * static_cast<std::uint32_t>(evaluator::detail::kSpreadConstant)) &
           kKeyMask;
}

std::uint32_t score(const Tables& t, const Set& set)
{
    const std::uint64_t flushBits = ((set.key >> 32) + 0x3333) & 0x8888;
    if (flushBits != 0) [[unlikely]] {
        const int suit = std::countr_zero(flushBits) >> 2;
        return t.flush[(set.mask >> (16 * suit)) & 0x1FFF];
    }
    const std::uint32_t x = spread(set.key);
    return t.ranks[t.rowStart[x >> kColumnBits] + (x & kColumnMask)];
}

// The same scores as the current tables, in the earlier layout.
const Tables& tables()
{
    static const Tables instance = [] {
        const auto& now = evaluator::tables();
        Tables t;
        for (std::size_t i = 0; i < 52; ++i) {
            t.cards[i] = Set{evaluator::detail::kPlainRankMultiplier[i % 13] | (std::uint64_t{1} << (32 + 4 * (i / 13))),
                             now.cardMask[i]};
        }
        t.flush.resize(now.flush.size());
        for (std::size_t m = 0; m < now.flush.size(); ++m) t.flush[m] = now.flush[m] ? now.classScore[now.flush[m]] : 0;
        // Every multiset of five to seven ranks, at most four of each, dealt over the suits in
        // turn so that no suit holds five.
        std::vector<std::uint32_t> keys, scores;
        std::array<int, 13> counts{};
        auto visit = [&](auto& self, std::size_t rank, int left) -> void {
            if (rank == 13) {
                if (left > 2) return;
                Set plain;
                evaluator::CardSet set;
                int next = 0;
                for (std::size_t r = 0; r < 13; ++r) {
                    for (int c = 0; c < counts[r]; ++c) {
                        const std::size_t card = static_cast<std::size_t>(next++ % 4) * 13 + r;
                        plain += t.cards[card];
                        set += now.card(card);
                    }
                }
                keys.push_back(spread(plain.key));
                scores.push_back(evaluator::score(now, set));
                return;
            }
            for (int c = 0; c <= 4 && c <= left; ++c) {
                counts[rank] = c;
                self(self, rank + 1, left - c);
            }
            counts[rank] = 0;
        };
        visit(visit, 0, 7);
        const auto packed = evaluator::detail::packRows(keys, kKeyBits, kColumnBits);
        t.rowStart = packed.rowStart;
        t.ranks.assign(packed.slots, 0);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            t.ranks[t.rowStart[keys[i] >> kColumnBits] + (keys[i] & kColumnMask)] = scores[i];
        }
        return t;
    }();
    return instance;
}

} // namespace earlier

// Both layouts' sets for every hand, checked to give the same scores.
struct PrebuiltSets {
    std::vector<evaluator::CardSet> now;
    std::vector<earlier::Set> before;
    bool agree = true;
};

const PrebuiltSets& prebuiltSets()
{
    static const PrebuiltSets sets = [] {
        const auto& t = evaluator::tables();
        const auto& e = earlier::tables();
        PrebuiltSets out;
        out.now.reserve(kHands);
        out.before.reserve(kHands);
        for (const auto& h : randomHands()) {
            evaluator::CardSet set;
            earlier::Set old;
            for (int c : h) {
                set += t.card(static_cast<std::size_t>(c));
                old += e.cards[static_cast<std::size_t>(c)];
            }
            out.now.push_back(set);
            out.before.push_back(old);
            out.agree = out.agree && evaluator::score(t, set) == earlier::score(e, old);
        }
        return out;
    }();
    return sets;
}

// From seven card numbers: add the seven card words, then the lookups.
void BM_ClassFromCardNumbers(benchmark::State& state)
{
    const auto& hands = randomHands();
    const auto& t = evaluator::tables();
    std::size_t i = 0;
    std::uint32_t sink = 0;
    for (auto _ : state) {
        const auto& h = hands[i++ & (kHands - 1)];
        evaluator::CardSet set;
        for (int c : h) set += t.card(static_cast<std::size_t>(c));
        sink += evaluator::handClass(t, set);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassFromCardNumbers);

void BM_ScoreFromCardNumbers(benchmark::State& state)
{
    const auto& hands = randomHands();
    const auto& t = evaluator::tables();
    std::size_t i = 0;
    std::uint32_t sink = 0;
    for (auto _ : state) {
        const auto& h = hands[i++ & (kHands - 1)];
        evaluator::CardSet set;
        for (int c : h) set += t.card(static_cast<std::size_t>(c));
        sink += evaluator::score(t, set);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreFromCardNumbers);

// The lookups alone, from card sets built beforehand (as a simulation adding dealt cards to a
// partial board does). The class is what the equity estimate compares.
void BM_ClassFromPrebuiltSets(benchmark::State& state)
{
    const auto& sets = prebuiltSets().now;
    const auto& t = evaluator::tables();
    std::size_t i = 0;
    std::uint32_t sink = 0;
    for (auto _ : state) {
        sink += evaluator::handClass(t, sets[i++ & (kHands - 1)]);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassFromPrebuiltSets);

void BM_ScoreFromPrebuiltSets(benchmark::State& state)
{
    const auto& sets = prebuiltSets().now;
    const auto& t = evaluator::tables();
    std::size_t i = 0;
    std::uint32_t sink = 0;
    for (auto _ : state) {
        sink += evaluator::score(t, sets[i++ & (kHands - 1)]);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreFromPrebuiltSets);

double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The current layout against the earlier one, in turns over the same blocks of hands, so that
// both see the same machine: the counters give each one's rate and their ratio (above 1: the
// current one is faster). Thread CPU time, so that time spent waiting for a shared core counts
// for neither.
template <typename Earlier, typename Now>
void compareInTurns(benchmark::State& state, Earlier&& earlierBlock, Now&& nowBlock)
{
    if (!prebuiltSets().agree) {
        state.SkipWithError("the two layouts disagree");
        return;
    }
    constexpr std::size_t kBlock = 1 << 14;
    double earlierSeconds = 0, nowSeconds = 0;
    std::size_t block = 0, hands = 0;
    std::uint64_t sink = 0;
    for (auto _ : state) {
        const std::size_t begin = (block * kBlock) & (kHands - 1);
        for (int turn = 0; turn < 2; ++turn) {
            const bool earlierTurn = (turn == 0) == (block % 2 == 0);
            const double start = threadSeconds();
            sink += earlierTurn ? earlierBlock(begin, begin + kBlock) : nowBlock(begin, begin + kBlock);
            (earlierTurn ? earlierSeconds : nowSeconds) += threadSeconds() - start;
        }
        ++block;
        hands += kBlock;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["earlier_Mps"] = static_cast<double>(hands) / earlierSeconds / 1e6;
    state.counters["now_Mps"] = static_cast<double>(hands) / nowSeconds / 1e6;
    state.counters["now_over_earlier"] = earlierSeconds / nowSeconds;
}

// The current layout to the class (what the equity estimate compares) or on to the 32-bit
// score (what HandValue::evaluate returns), against the earlier layout's score.
void BM_PrebuiltSetsNowOverEarlier(benchmark::State& state, bool toScore)
{
    const auto& sets = prebuiltSets();
    const auto& t = evaluator::tables();
    const auto& e = earlier::tables();
    const auto earlierBlock = [&](std::size_t b, std::size_t end) {
        std::uint64_t s = 0;
        for (std::size_t i = b; i < end; ++i) s += earlier::score(e, sets.before[i]);
        return s;
    };
    if (toScore) {
        compareInTurns(state, earlierBlock, [&](std::size_t b, std::size_t end) {
            std::uint64_t s = 0;
            for (std::size_t i = b; i < end; ++i) s += evaluator::score(t, sets.now[i]);
            return s;
        });
    } else {
        compareInTurns(state, earlierBlock, [&](std::size_t b, std::size_t end) {
            std::uint64_t s = 0;
            for (std::size_t i = b; i < end; ++i) s += evaluator::handClass(t, sets.now[i]);
            return s;
        });
    }
}
BENCHMARK_CAPTURE(BM_PrebuiltSetsNowOverEarlier, class, false);
BENCHMARK_CAPTURE(BM_PrebuiltSetsNowOverEarlier, score, true);

void BM_CardNumbersNowOverEarlier(benchmark::State& state)
{
    const auto& hands = randomHands();
    const auto& t = evaluator::tables();
    const auto& e = earlier::tables();
    compareInTurns(
        state,
        [&](std::size_t b, std::size_t end) {
            std::uint64_t s = 0;
            for (std::size_t i = b; i < end; ++i) {
                earlier::Set set;
                for (int c : hands[i]) set += e.cards[static_cast<std::size_t>(c)];
                s += earlier::score(e, set);
            }
            return s;
        },
        [&](std::size_t b, std::size_t end) {
            std::uint64_t s = 0;
            for (std::size_t i = b; i < end; ++i) {
                evaluator::CardSet set;
                for (int c : hands[i]) set += t.card(static_cast<std::size_t>(c));
                s += evaluator::handClass(t, set);
            }
            return s;
        });
}
BENCHMARK(BM_CardNumbersNowOverEarlier);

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
