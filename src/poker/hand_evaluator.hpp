#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace parlorix::evaluator {

// The fast seven-card evaluator behind HandValue::evaluate and the equity estimate. A set of
// cards is two sums, so a simulation adds the cards it deals to a partial set instead of
// re-reading a card list:
// - `key`: bits 0-24 the sum of each card's rank multiplier (chosen so that every multiset of at
//   most seven ranks, four of a kind at most, has its own sum), bits 32-47 one 4-bit card
//   counter per suit;
// - `mask`: one bit per card, 16 bits per suit.
// Cards are numbered 0-51 in the order of Deck::standardCards (suit × 13 + rank − 2).
struct CardSet {
    std::uint64_t key = 0;
    std::uint64_t mask = 0;

    CardSet& operator+=(const CardSet& other)
    {
        key += other.key;
        mask += other.mask;
        return *this;
    }
    friend CardSet operator+(CardSet a, const CardSet& b) { return a += b; }
};

inline constexpr std::uint64_t kRankKeyMask = (std::uint64_t{1} << 25) - 1;

struct Tables {
    std::array<CardSet, 52> cards;
    // Scores of flushes and straight flushes by the 13-bit rank mask of the flush suit.
    std::vector<std::uint32_t> flush;
    // Scores of every other hand by its rank key, through a perfect hash of two lookups: the key
    // times an odd constant (a one-to-one map on 25-bit numbers that spreads the keys evenly)
    // splits into a row and a column; the row's offset plus the column is the slot in `ranks`.
    // The rows were packed into `ranks` so that no two keys share a slot; the offsets are small
    // enough to stay in the first-level cache, and there is no multiplication after a load.
    std::vector<std::uint32_t> rowOffset;
    std::vector<std::uint32_t> ranks;
};

inline constexpr int kRankKeyBits = 25;
inline constexpr int kColumnBits = 12;
inline constexpr std::uint32_t kSpreadMultiplier = 0x9E3779B1u;

// The rank key's place in the spread 25-bit space: the row is its high bits, the column its low.
inline std::uint32_t spreadKey(std::uint64_t rankKey)
{
    return (static_cast<std::uint32_t>(rankKey) * kSpreadMultiplier) & ((std::uint32_t{1} << kRankKeyBits) - 1);
}

// Built once, on first use.
const Tables& tables();

inline CardSet card(int index) { return tables().cards[static_cast<std::size_t>(index)]; }

// Valid for five to seven different cards.
inline std::uint32_t score(const Tables& t, const CardSet& set)
{
    // Each suit counter starts at 3 so that five or more cards of a suit set its top bit.
    const std::uint64_t flushBits = ((set.key >> 32) + 0x3333) & 0x8888;
    if (flushBits != 0) [[unlikely]] {
        const int suit = std::countr_zero(flushBits) >> 2;
        return t.flush[(set.mask >> (16 * suit)) & 0x1FFF];
    }
    // The rank key fills bits 0-24 and bits 25-31 are clear, so the low 32 bits are the key.
    const std::uint32_t x = spreadKey(set.key);
    return t.ranks[t.rowOffset[x >> kColumnBits] + (x & ((std::uint32_t{1} << kColumnBits) - 1))];
}

inline std::uint32_t score(const CardSet& set) { return score(tables(), set); }

} // namespace parlorix::evaluator
