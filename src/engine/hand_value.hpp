#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace parlorix {

// The nine poker hand categories, ordered by strength.
enum class HandCategory : std::uint8_t {
    highCard = 0,
    onePair = 1,
    twoPair = 2,
    threeOfAKind = 3,
    straight = 4,
    flush = 5,
    fullHouse = 6,
    fourOfAKind = 7,
    straightFlush = 8,
};

constexpr std::int64_t rawValue(HandCategory c) { return static_cast<std::int64_t>(c); }

// 0 to 8 give the category; any other number gives none.
constexpr std::optional<HandCategory> handCategoryFromRaw(std::int64_t raw)
{
    if (raw < 0 || raw > 8) {
        return std::nullopt;
    }
    return static_cast<HandCategory>(raw);
}

// A hand's strength as one comparable number: the category in bits 20-23, then up to five
// deciding ranks of four bits each (slot 1 in bits 16-19 … slot 5 in bits 0-3).
struct HandValue {
    std::uint32_t score = 0;

    std::optional<HandCategory> category() const { return handCategoryFromRaw((score >> 20) & 0xF); }

    // The low 24 bits: every score the evaluator makes comes back unchanged.
    static constexpr std::uint32_t standardScore(std::uint32_t score) { return score & 0xFFFFFFu; }

    // The fixed English description kept in stored data ("Pair of Sixes", "Royal Flush").
    static std::string englishName(std::uint32_t score)
    {
        const auto name = [](std::uint32_t rank) -> std::string {
            static const char* const kNames[] = {"Two",   "Three", "Four", "Five", "Six",
                                                 "Seven", "Eight", "Nine", "Ten",  "Jack",
                                                 "Queen", "King",  "Ace"};
            return kNames[rank >= 3 && rank <= 14 ? rank - 2 : 0];
        };
        const auto plural = [&](std::uint32_t rank) {
            const std::string n = name(rank);
            return n + (n == "Six" ? "es" : "s");
        };
        const std::uint32_t r1 = (score >> 16) & 0xF;
        const std::uint32_t r2 = (score >> 12) & 0xF;
        switch (static_cast<HandCategory>((score >> 20) & 0xF)) {
        case HandCategory::highCard: return name(r1) + "-high";
        case HandCategory::onePair: return "Pair of " + plural(r1);
        case HandCategory::twoPair: return plural(r1) + " and " + plural(r2);
        case HandCategory::threeOfAKind: return "Three " + plural(r1);
        case HandCategory::straight: return name(r1) + "-high Straight";
        case HandCategory::flush: return name(r1) + "-high Flush";
        case HandCategory::fullHouse: return plural(r1) + " full of " + plural(r2);
        case HandCategory::fourOfAKind: return "Four " + plural(r1);
        case HandCategory::straightFlush:
            return r1 == 14 ? std::string("Royal Flush") : name(r1) + "-high Straight Flush";
        }
        // Category bits above 8 come only from hand-made scores; name them as a high card.
        return name(r1) + "-high";
    }

    friend constexpr bool operator==(const HandValue&, const HandValue&) = default;
    friend constexpr auto operator<=>(const HandValue&, const HandValue&) = default;
};

} // namespace parlorix
