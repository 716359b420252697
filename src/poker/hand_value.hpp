#pragma once

#include "core/json_support.hpp"
#include "cards/card.hpp"

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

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

inline constexpr HandCategory kAllHandCategories[] = {
    HandCategory::highCard,     HandCategory::onePair,   HandCategory::twoPair,
    HandCategory::threeOfAKind, HandCategory::straight,  HandCategory::flush,
    HandCategory::fullHouse,    HandCategory::fourOfAKind, HandCategory::straightFlush};

constexpr int rawValue(HandCategory c) { return static_cast<int>(c); }
// 0 to 8 give the category; anything else gives none.
std::optional<HandCategory> handCategoryFromRaw(std::int64_t raw);
// The category's name in the interface language ("Full House").
std::string title(HandCategory c);

struct HandPick;

// The strength of the best five-card hand in five to seven cards as one comparable number:
// bits 20-23 the category, then five 4-bit deciding ranks from bits 16-19 down to 0-3. A higher
// score is a better hand and equal scores split.
struct HandValue {
    std::uint32_t score = 0;

    HandCategory category() const { return static_cast<HandCategory>((score >> 20) & 0xF); }

    // Scores five to seven standard cards (ranks 2 to 14).
    static HandValue evaluate(std::span<const Card> cards);
    // The five cards that make the best score, in input order; fewer than six cards come back
    // unchanged.
    static std::vector<Card> bestFive(std::span<const Card> cards);

    // Enumerates five-card picks from `start` in lexicographic order of positions; a pick
    // replaces `best` only when strictly better, so the earliest of equal picks stays.
    static void searchBestFive(std::size_t start, std::vector<std::size_t>& pick,
                               std::optional<HandPick>& best, std::span<const Card> cards);

    static std::uint32_t standardScore(std::uint32_t score) { return score & 0xFFFFFF; }

    // Fixed English description, the form in which a best hand is stored ("Kings full of Nines").
    static std::string englishName(std::uint32_t score);
    // The same description in the interface language.
    static std::string localizedName(std::uint32_t score);
    // "Two" … "Ace" and "Twos" … "Aces" in the interface language; ranks outside 3 to 14 read as two.
    static std::string rankName(std::int64_t rank);
    static std::string rankPluralName(std::int64_t rank);
    // The name of two hole cards before the board makes a hand: "Pocket Aces", "Ace-King
    // suited", "Ten-Nine offsuit"; empty unless exactly two cards. English for storage, or in the
    // interface language.
    static std::string englishStartingName(std::span<const Card> hole);
    static std::string localizedStartingName(std::span<const Card> hole);
    // `englishPattern` ("Pair of %@") filled with a rank's name ("Aces" when `plural`), in the
    // interface language; where a language words the phrase for a rank its own way ("Une paire
    // d'As"), its table has the whole English phrase.
    static std::string rankPhrase(std::string_view englishPattern, std::int64_t rank, bool plural);
    // A stored English name (a made hand's or two hole cards') in the interface language; any
    // other text comes back unchanged.
    static std::string localizeStoredName(std::string_view english);

    friend constexpr bool operator==(HandValue, HandValue) = default;
    friend constexpr auto operator<=>(HandValue a, HandValue b) { return a.score <=> b.score; }
};

// A five-card pick: its value and the positions of its cards in the input.
struct HandPick {
    HandValue value;
    std::vector<std::size_t> positions;
};

// Builds a score from a category and up to five deciding ranks (missing ones are 0).
std::uint32_t makeScore(HandCategory category, std::span<const int> ranks);

Json toJson(HandValue v);
HandValue handValueFromJson(const Json& j);

} // namespace parlorix

template <>
struct std::hash<parlorix::HandValue> {
    std::size_t operator()(parlorix::HandValue v) const noexcept
    {
        return std::hash<std::uint32_t>{}(v.score);
    }
};
