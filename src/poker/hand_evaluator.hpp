#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace parlorix::evaluator {

// The fast seven-card evaluator behind HandValue::evaluate and the equity estimate. A set of
// cards is two sums, so a simulation adds the cards it deals to a partial set instead of
// re-reading a card list:
// - `key`: bits 0-15 one 4-bit counter per suit; bits 39-63 the rank key, the sum of each card's
//   rank multiplier modulo 2^25 (the carries fall off the top of the word), different for every
//   multiset of at most seven ranks (four of a kind at most);
// - `mask`: one bit per card, 16 bits per suit.
// A set starts empty (`CardSet{}`), and each suit counter of the empty set starts at 3, so that
// the fifth card of a suit sets the counter's top bit: one AND tells whether a set holds a flush.
// The cards of `Tables::card` carry no such start, so a set is the empty set plus cards; two
// sets that each began empty must not be added together (cards, or sums of cards alone, may).
// Cards are numbered 0-51 in the order of Deck::standardCards (suit × 13 + rank − 2).
inline constexpr std::uint64_t kEmptySuitCounters = 0x3333;
inline constexpr std::uint64_t kFlushBits = 0x8888;

struct CardSet {
    std::uint64_t key = kEmptySuitCounters;
    std::uint64_t mask = 0;

    CardSet& operator+=(const CardSet& other)
    {
        key += other.key;
        mask += other.mask;
        return *this;
    }
    friend CardSet operator+(CardSet a, const CardSet& b) { return a += b; }
};

inline constexpr int kRankKeyBits = 25;
inline constexpr int kRankKeyShift = 64 - kRankKeyBits;
inline constexpr std::uint32_t kRankKeyMask = (std::uint32_t{1} << kRankKeyBits) - 1;
inline constexpr int kColumnBits = 12;
inline constexpr std::size_t kRows = std::size_t{1} << (kRankKeyBits - kColumnBits);
// What the row packing of the .cpp fills for its keys (checked when the tables are built).
inline constexpr std::size_t kRankSlots = 82247;

// The 7,462 different five-card hands numbered from 1 (seven-five-high) to 7,462 (royal flush) in
// the order of their scores: equal classes are equal scores. As 16-bit values both lookup tables
// stay small enough for the second-level cache; a class becomes a score through `classScore`.
inline constexpr std::size_t kHandClasses = 7462;

// Fixed-size arrays rather than vectors, so that a lookup is one load from the tables' address
// and no load of a data pointer first.
struct Tables {
    // Each card's part of a set, kept as two arrays of 8-byte words so that a card number
    // reaches its word in one scaled address.
    std::array<std::uint64_t, 52> cardKey;
    std::array<std::uint64_t, 52> cardMask;
    // Classes of every hand without a flush by its 25-bit rank key, through a perfect hash of
    // two lookups: the key's high bits pick a row, and the row's offset plus the whole key is
    // the slot in `ranks` (each offset already takes away its row's first key, in 32-bit
    // wrapping arithmetic). The rank multipliers are spread over the 25-bit space (see the
    // .cpp), so the keys fall evenly over the rows, which interleave tightly: `ranks` is barely
    // larger than the number of keys. With the rank key at the top of the word, the row and the
    // key are each one shift of it: no mask and no multiplication.
    alignas(64) std::array<std::uint32_t, kRows> rowOffset;
    alignas(64) std::array<std::uint16_t, kRankSlots> ranks;
    // Classes of flushes and straight flushes by the 13-bit rank mask of the flush suit.
    alignas(64) std::array<std::uint16_t, 1 << 13> flush;
    // Score of each class; [0] is unused.
    alignas(64) std::array<std::uint32_t, kHandClasses + 1> classScore;

    CardSet card(std::size_t index) const { return CardSet{cardKey[index], cardMask[index]}; }
};

// Built once, on first use.
const Tables& tables();

// The class of a set of five to seven different cards: for comparing hands, higher is better.
inline std::uint16_t handClass(const Tables& t, const CardSet& set)
{
    if ((set.key & kFlushBits) != 0) [[unlikely]] {
        // At most one suit holds five of seven cards; its counter's top bit is bit 3 + 4 × suit.
        // (Written apart from the test above so that the test stays a plain TEST.)
        const int shift = std::countr_zero((set.key >> 3) & 0x1111) * 4;
        return t.flush[(set.mask >> shift) & 0x1FFF];
    }
    const auto rankKey = static_cast<std::uint32_t>(set.key >> kRankKeyShift);
    return t.ranks[t.rowOffset[set.key >> (kRankKeyShift + kColumnBits)] + rankKey];
}

// The HandValue score of a set of five to seven different cards.
inline std::uint32_t score(const Tables& t, const CardSet& set) { return t.classScore[handClass(t, set)]; }

inline std::uint32_t score(const CardSet& set) { return score(tables(), set); }

namespace detail {

// Found by a greedy search for the smallest increasing multipliers whose sums over every
// multiset of at most seven ranks (each at most four times) are all different; the largest sum
// (four aces and three kings) stays below 2^25. A card's rank multiplier in a key is its plain
// one times `kSpreadConstant`, modulo 2^25 (see the .cpp).
inline constexpr std::uint64_t kPlainRankMultiplier[13] = {1,      5,      24,      112,     521,
                                                           2247,   9244,   30823,   103066,  250154,
                                                           667453, 1526359, 3453520};
inline constexpr std::uint64_t kSpreadConstant = 0x9E3779B1u;

// Row displacement for a perfect hash of keys below 2^keyBits: the keys are grouped into rows by
// their high bits (all but the low columnBits), and each row gets an offset so that offset +
// column is a different slot for every key.
struct PackedRows {
    std::vector<std::uint32_t> rowStart; // one per row
    std::uint32_t slots = 0;             // the table's length
};
// The keys must be different.
PackedRows packRows(std::span<const std::uint32_t> keys, int keyBits, int columnBits);

} // namespace detail

} // namespace parlorix::evaluator
