#include "poker/hand_evaluator.hpp"

#include "poker/hand_rules.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace parlorix::evaluator {

namespace {

// The rank multiplier of each rank spread over the 25-bit key space: times an odd constant,
// modulo 2^25. That is a one-to-one map on 25-bit numbers that keeps sums (modulo 2^25), so a
// set's rank key is its plain key times the constant, and different multisets keep different
// keys; but where the plain keys crowd in a few rows, the spread ones fall evenly.
std::uint64_t spreadMultiplier(int rank)
{
    return (detail::kPlainRankMultiplier[rank] * detail::kSpreadConstant) & kRankKeyMask;
}

struct Entry {
    std::uint64_t key;
    std::uint32_t score;
};

// Every multiset of five to seven ranks with a score by the rules; the suits are spread so that
// no suit holds five cards, which leaves the flush cases to the flush table.
std::vector<Entry> rankEntries()
{
    std::vector<Entry> entries;
    std::array<int, 13> counts{};
    std::vector<Card> cards;
    auto visit = [&](auto& self, int rank, int left) -> void {
        if (rank == 13) {
            const int size = 7 - left;
            if (size < 5) return;
            cards.clear();
            std::uint64_t key = 0;
            int next = 0;
            for (int r = 0; r < 13; ++r) {
                for (int c = 0; c < counts[static_cast<std::size_t>(r)]; ++c) {
                    cards.push_back(Card{r + 2, static_cast<Suit>(next++ % 4)});
                    key += spreadMultiplier(r);
                }
            }
            entries.push_back(Entry{key, hand_rules::score(cards)});
            return;
        }
        for (int c = 0; c <= 4 && c <= left; ++c) {
            counts[static_cast<std::size_t>(rank)] = c;
            self(self, rank + 1, left - c);
        }
        counts[static_cast<std::size_t>(rank)] = 0;
    };
    visit(visit, 0, 7);
    return entries;
}

// Every distinct score in ascending order, so that a score's place in the list is its class.
void fillClassScores(Tables& t, const std::vector<Entry>& rankEntries, const std::vector<std::uint32_t>& flushScores)
{
    std::vector<std::uint32_t> scores{0};
    for (const Entry& e : rankEntries) scores.push_back(e.score);
    for (std::uint32_t s : flushScores) {
        if (s != 0) scores.push_back(s);
    }
    std::sort(scores.begin(), scores.end());
    scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
    if (scores.size() != t.classScore.size()) throw std::logic_error("evaluator classes do not add up");
    std::copy(scores.begin(), scores.end(), t.classScore.begin());
}

std::uint16_t classOf(const Tables& t, std::uint32_t score)
{
    return static_cast<std::uint16_t>(std::lower_bound(t.classScore.begin(), t.classScore.end(), score) -
                                      t.classScore.begin());
}

std::vector<std::uint32_t> flushScores()
{
    std::vector<std::uint32_t> scores(1 << 13, 0);
    std::vector<Card> cards;
    for (unsigned m = 0; m < (1u << 13); ++m) {
        const int n = std::popcount(m);
        if (n < 5 || n > 7) continue;
        cards.clear();
        for (int r = 0; r < 13; ++r) {
            if (m & (1u << r)) cards.push_back(Card{r + 2, Suit::hearts});
        }
        scores[m] = hand_rules::score(cards);
    }
    return scores;
}

void build(Tables& t)
{
    for (int i = 0; i < 52; ++i) {
        const int suit = i / 13, rank = i % 13;
        t.cardKey[static_cast<std::size_t>(i)] = (spreadMultiplier(rank) << kRankKeyShift) | (std::uint64_t{1} << (4 * suit));
        t.cardMask[static_cast<std::size_t>(i)] = std::uint64_t{1} << (16 * suit + rank);
    }
    const auto entries = rankEntries();
    const auto flush = flushScores();
    fillClassScores(t, entries, flush);

    for (std::size_t m = 0; m < flush.size(); ++m) t.flush[m] = flush[m] != 0 ? classOf(t, flush[m]) : 0;

    std::vector<std::uint32_t> keys;
    keys.reserve(entries.size());
    for (const Entry& e : entries) keys.push_back(static_cast<std::uint32_t>(e.key) & kRankKeyMask);
    const auto packed = detail::packRows(keys, kRankKeyBits, kColumnBits);
    if (packed.slots > t.ranks.size()) throw std::logic_error("evaluator table outgrew its array");
    // Each row's start less the row's first key, so that offset + key is the slot.
    for (std::size_t r = 0; r < kRows; ++r) {
        t.rowOffset[r] = packed.rowStart[r] - (static_cast<std::uint32_t>(r) << kColumnBits);
    }
    t.ranks.fill(0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        t.ranks[t.rowOffset[keys[i] >> kColumnBits] + keys[i]] = classOf(t, entries[i].score);
    }
}

} // namespace

namespace detail {

// Rows are placed fullest first, each at the lowest start where all of its columns land on free
// slots. With keys spread evenly over the rows, the rows interleave tightly and the table is
// barely larger than the number of keys.
PackedRows packRows(std::span<const std::uint32_t> keys, int keyBits, int columnBits)
{
    const std::size_t rowCount = std::size_t{1} << (keyBits - columnBits);
    const std::uint32_t columnMask = (std::uint32_t{1} << columnBits) - 1;
    // Each row's columns, ascending.
    std::vector<std::vector<std::uint32_t>> rows(rowCount);
    for (std::uint32_t key : keys) rows[key >> columnBits].push_back(key & columnMask);
    for (auto& row : rows) std::sort(row.begin(), row.end());
    std::vector<std::size_t> order(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) order[r] = r;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].size() > rows[b].size(); });

    // Free slots as bits, so that 64 starts are tried at once: the bits of a 64-slot window
    // beginning at each column's slot, ANDed, mark the starts where every column is free.
    const std::size_t capacity = 2 * keys.size() + (std::size_t{1} << columnBits);
    std::vector<std::uint64_t> freeBits(capacity / 64 + 2, ~std::uint64_t{0});
    auto window = [&](std::size_t pos) {
        const std::size_t word = pos >> 6;
        const unsigned bit = pos & 63;
        const std::uint64_t low = freeBits[word] >> bit;
        return bit == 0 ? low : low | (freeBits[word + 1] << (64 - bit));
    };

    PackedRows packed;
    packed.rowStart.assign(rowCount, 0);
    std::size_t firstFree = 0; // every slot below it is taken
    for (std::size_t r : order) {
        const auto& row = rows[r];
        if (row.empty()) break;
        const std::uint32_t lowest = row.front();
        std::size_t base = firstFree > lowest ? firstFree - lowest : 0;
        std::size_t start = 0;
        for (;; base += 64) {
            if (base + columnMask + 64 >= capacity) throw std::logic_error("evaluator table does not build");
            std::uint64_t fits = ~std::uint64_t{0};
            for (std::size_t k = 0; k < row.size() && fits != 0; ++k) fits &= window(base + row[k]);
            if (fits != 0) {
                start = base + static_cast<std::size_t>(std::countr_zero(fits));
                break;
            }
        }
        packed.rowStart[r] = static_cast<std::uint32_t>(start);
        for (std::uint32_t column : row) {
            const std::size_t slot = start + column;
            freeBits[slot >> 6] &= ~(std::uint64_t{1} << (slot & 63));
            packed.slots = std::max(packed.slots, static_cast<std::uint32_t>(slot + 1));
        }
        while (freeBits[firstFree >> 6] == 0) firstFree = (firstFree | 63) + 1;
        while ((freeBits[firstFree >> 6] >> (firstFree & 63) & 1) == 0) ++firstFree;
    }
    return packed;
}

} // namespace detail

const Tables& tables()
{
    // On the heap: the tables are some 200 KB, too large for a thread's stack.
    static const std::unique_ptr<const Tables> instance = [] {
        auto t = std::make_unique<Tables>();
        build(*t);
        return t;
    }();
    return *instance;
}

} // namespace parlorix::evaluator
