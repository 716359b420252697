#pragma once

#include "core/json_support.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

enum class Suit : std::uint8_t { clubs = 0, diamonds = 1, hearts = 2, spades = 3 };

inline constexpr Suit kAllSuits[] = {Suit::clubs, Suit::diamonds, Suit::hearts, Suit::spades};

constexpr int rawValue(Suit s) { return static_cast<int>(s); }
// 0 to 3 give the suit; anything else gives none.
std::optional<Suit> suitFromRaw(std::int64_t raw);
constexpr bool isRed(Suit s) { return s == Suit::diamonds || s == Suit::hearts; }
// "♣", "♦", "♥", "♠".
std::string_view suitSymbol(Suit s);

struct Card {
    // 2-10 pips, 11 jack, 12 queen, 13 king, 14 ace, 15 small joker, 16 big joker.
    std::int64_t rank = 2;
    Suit suit = Suit::clubs;

    static constexpr std::int64_t jack = 11, queen = 12, king = 13, ace = 14, smallJoker = 15,
                                  bigJoker = 16;

    // rank + 15 × suit: unique among the 52 standard cards.
    constexpr std::int64_t id() const { return rank + 15 * rawValue(suit); }

    static std::string rankLabel(std::int64_t rank);
    static std::string label(std::int64_t rank, Suit suit);
    std::string label() const { return label(rank, suit); }
    // "Ah", "10♥", "th", "09c"; jokers cannot be parsed.
    static std::optional<Card> parse(std::string_view text);
    // Space-separated cards; pieces that are not cards are dropped.
    static std::vector<Card> parseList(std::string_view text);

    friend constexpr bool operator==(const Card&, const Card&) = default;
};

// The deck deals from the end of its list.
struct Deck {
    std::vector<Card> cards;

    // The 52 cards: clubs, diamonds, hearts, spades, ranks 2 to 14 ascending in each.
    static const std::vector<Card>& standardCards();

    friend bool operator==(const Deck&, const Deck&) = default;
};

Json toJson(Suit s);
Suit suitFromJson(const Json& j);
Json toJson(const Card& c);
Card cardFromJson(const Json& j);
Json toJson(const std::vector<Card>& cards);
std::vector<Card> cardsFromJson(const Json& j);

} // namespace parlorix

template <>
struct std::hash<parlorix::Card> {
    std::size_t operator()(const parlorix::Card& c) const noexcept
    {
        return std::hash<std::int64_t>{}(c.id());
    }
};
