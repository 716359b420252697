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
    // Scores of every other hand by a perfect hash of the rank key: the key picks a bucket and a
    // 32-bit hash; the bucket's displacement, mixed into that hash, picks a slot.
    std::vector<std::uint32_t> displacement;
    std::vector<std::uint32_t> ranks;
};

inline constexpr int kBucketBits = 14;
inline constexpr std::uint64_t kBucketMultiplier = 0x9E3779B97F4A7C15ull;
inline constexpr std::uint64_t kHashMultiplier = 0xC2B2AE3D27D4EB4Full;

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
    const std::uint64_t k = set.key & kRankKeyMask;
    const std::uint32_t bucket = static_cast<std::uint32_t>((k * kBucketMultiplier) >> (64 - kBucketBits));
    const std::uint32_t h = static_cast<std::uint32_t>((k * kHashMultiplier) >> 32);
    const std::uint32_t mixed = h ^ t.displacement[bucket];
    const auto slot = static_cast<std::size_t>(
        (static_cast<std::uint64_t>(mixed) * t.ranks.size()) >> 32);
    return t.ranks[slot];
}

inline std::uint32_t score(const CardSet& set) { return score(tables(), set); }

} // namespace parlorix::evaluator
