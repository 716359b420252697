#include "poker/hand_evaluator.hpp"

#include "poker/hand_rules.hpp"

#include <algorithm>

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
    std::vector<std::vector<std::size_t>> rows(rowCount);
    for (std::size_t i = 0; i < entries.size(); ++i) rows[spreadKey(entries[i].key) >> kColumnBits].push_back(i);
    std::vector<std::size_t> order(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) order[r] = r;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].size() > rows[b].size(); });

    t.rowOffset.assign(rowCount, 0);
    std::vector<bool> used(entries.size() + (std::size_t{1} << kColumnBits), false);
    std::size_t end = 0;
    std::size_t firstFree = 0; // every slot below it is taken
    for (std::size_t r : order) {
        const auto& members = rows[r];
        if (members.empty()) break;
        std::size_t lowest = columnMask;
        for (std::size_t i : members) lowest = std::min<std::size_t>(lowest, spreadKey(entries[i].key) & columnMask);
        for (std::size_t offset = firstFree > lowest ? firstFree - lowest : 0;; ++offset) {
            if (offset + columnMask + 1 > used.size()) used.resize(used.size() * 2, false);
            const bool fits = std::none_of(members.begin(), members.end(), [&](std::size_t i) {
                return used[offset + (spreadKey(entries[i].key) & columnMask)];
            });
            if (!fits) continue;
            t.rowOffset[r] = static_cast<std::uint32_t>(offset);
            for (std::size_t i : members) {
                const std::size_t slot = offset + (spreadKey(entries[i].key) & columnMask);
                used[slot] = true;
                end = std::max(end, slot + 1);
            }
            while (firstFree < used.size() && used[firstFree]) ++firstFree;
            break;
        }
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
