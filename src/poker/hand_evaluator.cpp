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

// Load factor of the rank table: high enough to stay small in cache, low enough to build fast.
constexpr double kLoad = 0.85;

struct Entry {
    std::uint64_t key;
    std::uint32_t score;
};

std::uint32_t bucketOf(std::uint64_t k)
{
    return static_cast<std::uint32_t>((k * kBucketMultiplier) >> (64 - kBucketBits));
}

std::uint32_t hashOf(std::uint64_t k)
{
    return static_cast<std::uint32_t>((k * kHashMultiplier) >> 32);
}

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

// Hash and displace: buckets are placed largest first, each trying displacements until all of
// its keys land on free slots.
void buildRankTable(Tables& t)
{
    const auto entries = rankEntries();
    const auto slots = static_cast<std::size_t>(static_cast<double>(entries.size()) / kLoad);
    const std::size_t bucketCount = std::size_t{1} << kBucketBits;
    std::vector<std::vector<std::size_t>> buckets(bucketCount);
    for (std::size_t i = 0; i < entries.size(); ++i) buckets[bucketOf(entries[i].key)].push_back(i);
    std::vector<std::size_t> order(bucketCount);
    for (std::size_t b = 0; b < bucketCount; ++b) order[b] = b;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

    t.displacement.assign(bucketCount, 0);
    t.ranks.assign(slots, 0);
    std::vector<bool> used(slots, false);
    std::vector<std::size_t> placed;
    auto slotOf = [&](std::uint64_t key, std::uint32_t displacement) {
        return static_cast<std::size_t>(
            (static_cast<std::uint64_t>(hashOf(key) ^ displacement) * slots) >> 32);
    };
    for (std::size_t b : order) {
        const auto& members = buckets[b];
        if (members.empty()) break;
        for (std::uint32_t trial = 0;; ++trial) {
            if (trial == (1u << 22)) throw std::logic_error("evaluator table does not build");
            const std::uint32_t displacement = trial * 0x9E3779B9u;
            placed.clear();
            bool fits = true;
            for (std::size_t i : members) {
                const std::size_t s = slotOf(entries[i].key, displacement);
                if (used[s] || std::find(placed.begin(), placed.end(), s) != placed.end()) {
                    fits = false;
                    break;
                }
                placed.push_back(s);
            }
            if (!fits) continue;
            t.displacement[b] = displacement;
            for (std::size_t j = 0; j < members.size(); ++j) {
                used[placed[j]] = true;
                t.ranks[placed[j]] = entries[members[j]].score;
            }
            break;
        }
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
