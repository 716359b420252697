#include "poker/hand_evaluator.hpp"

#include "poker/hand_rules.hpp"

#include <algorithm>
#include <stdexcept>

namespace parlorix::evaluator {

namespace {

// Found by a greedy search for the smallest increasing multipliers whose sums over every
// multiset of at most seven ranks (each at most four times) are all different; the largest sum
// (four aces and three kings) stays below 2^25.
constexpr std::uint64_t kRankMultiplier[13] = {1,      5,      24,     112,     521,     2247,   9244,
                                               30823,  103066, 250154, 667453,  1526359, 3453520};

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
                    key += kRankMultiplier[r];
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

// Row displacement: the rows (keys grouped by the high bits of their spread form) are placed
// fullest first, each at the lowest offset where all of its columns land on free slots. The
// spread keys fall evenly over the rows, so the rows interleave tightly and `ranks` is barely
// larger than the number of keys.
void buildRankTable(Tables& t)
{
    const auto entries = rankEntries();
    constexpr std::size_t rowCount = std::size_t{1} << (kRankKeyBits - kColumnBits);
    constexpr std::uint32_t columnMask = (std::uint32_t{1} << kColumnBits) - 1;
    // Each row's columns, ascending, with the entry each belongs to.
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> rows(rowCount);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::uint32_t x = spreadKey(entries[i].key);
        rows[x >> kColumnBits].emplace_back(x & columnMask, static_cast<std::uint32_t>(i));
    }
    for (auto& row : rows) std::sort(row.begin(), row.end());
    std::vector<std::size_t> order(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) order[r] = r;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].size() > rows[b].size(); });

    // Free slots as bits, so that 64 offsets are tried at once: the bits of a 64-slot window
    // starting at each column's slot, ANDed, mark the offsets where every column is free.
    const std::size_t capacity = 2 * entries.size() + (std::size_t{1} << kColumnBits);
    std::vector<std::uint64_t> freeBits(capacity / 64 + 2, ~std::uint64_t{0});
    auto window = [&](std::size_t pos) {
        const std::size_t word = pos >> 6;
        const unsigned bit = pos & 63;
        const std::uint64_t low = freeBits[word] >> bit;
        return bit == 0 ? low : low | (freeBits[word + 1] << (64 - bit));
    };

    t.rowOffset.assign(rowCount, 0);
    std::uint32_t end = 0;
    std::size_t firstFree = 0; // every slot below it is taken
    for (std::size_t r : order) {
        const auto& row = rows[r];
        if (row.empty()) break;
        const std::uint32_t lowest = row.front().first;
        std::size_t base = firstFree > lowest ? firstFree - lowest : 0;
        std::size_t offset = 0;
        for (;; base += 64) {
            if (base + columnMask + 64 >= capacity) throw std::logic_error("evaluator table does not build");
            std::uint64_t fits = ~std::uint64_t{0};
            for (std::size_t k = 0; k < row.size() && fits != 0; ++k) fits &= window(base + row[k].first);
            if (fits != 0) {
                offset = base + static_cast<std::size_t>(std::countr_zero(fits));
                break;
            }
        }
        t.rowOffset[r] = static_cast<std::uint32_t>(offset);
        for (const auto& c : row) {
            const std::size_t slot = offset + c.first;
            freeBits[slot >> 6] &= ~(std::uint64_t{1} << (slot & 63));
            end = std::max(end, static_cast<std::uint32_t>(slot + 1));
        }
        while (freeBits[firstFree >> 6] == 0) firstFree = (firstFree | 63) + 1;
        while ((freeBits[firstFree >> 6] >> (firstFree & 63) & 1) == 0) ++firstFree;
    }
    t.ranks.assign(end, 0);
    for (const Entry& e : entries) {
        const std::uint32_t x = spreadKey(e.key);
        t.ranks[t.rowOffset[x >> kColumnBits] + (x & columnMask)] = e.score;
    }
}

void buildFlushTable(Tables& t)
{
    t.flush.assign(1 << 13, 0);
    std::vector<Card> cards;
    for (unsigned m = 0; m < (1u << 13); ++m) {
        const int n = std::popcount(m);
        if (n < 5 || n > 7) continue;
        cards.clear();
        for (int r = 0; r < 13; ++r) {
            if (m & (1u << r)) cards.push_back(Card{r + 2, Suit::hearts});
        }
        t.flush[m] = hand_rules::score(cards);
    }
}

Tables build()
{
    Tables t;
    for (int i = 0; i < 52; ++i) {
        const int suit = i / 13, rank = i % 13;
        t.cards[static_cast<std::size_t>(i)] =
            CardSet{kRankMultiplier[rank] | (std::uint64_t{1} << (32 + 4 * suit)),
                    std::uint64_t{1} << (16 * suit + rank)};
    }
    buildFlushTable(t);
    buildRankTable(t);
    return t;
}

} // namespace

const Tables& tables()
{
    static const Tables instance = build();
    return instance;
}

} // namespace parlorix::evaluator
