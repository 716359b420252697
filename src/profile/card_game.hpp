#pragma once

#include "core/json_support.hpp"
#include "profile/srgb_color.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace parlorix {

// The card games besides poker. Also the key of each game's record, the game of a friends'
// card table and the kind of a solitaire game. Stored as its raw text.
enum class CardGameKind : std::uint8_t { blackjack, solitaire, freecell, spider, twenty48, stayFold };

inline constexpr CardGameKind kAllCardGameKinds[] = {
    CardGameKind::blackjack, CardGameKind::solitaire, CardGameKind::freecell,
    CardGameKind::spider,    CardGameKind::twenty48,  CardGameKind::stayFold};

std::string_view rawValue(CardGameKind kind);
std::optional<CardGameKind> cardGameKindFromRaw(std::string_view raw);
// Localized title ("21", "Solitaire") and one-line description.
std::string title(CardGameKind kind);
std::string blurb(CardGameKind kind);
// The kinds a friends' card table can be hosted for: 21 and Stay or Fold.
bool isHostable(CardGameKind kind);

Json toJson(CardGameKind kind);
CardGameKind cardGameKindFromJson(const Json& j);

// A game's running tally.
struct CardGameRecord {
    std::int64_t played = 0;
    std::int64_t won = 0;
    std::int64_t points = 0;     // the running sum of the game's results
    std::int64_t bestPoints = 0; // the best single result

    // The usual way a game counts one result: played + 1, won + 1 on a win, points + result,
    // bestPoints raised to the result when that is higher.
    CardGameRecord counting(bool win, std::int64_t result) const;

    friend bool operator==(const CardGameRecord&, const CardGameRecord&) = default;
};

Json toJson(const CardGameRecord& r);
// Lenient: a missing or null member reads as 0; a member with a non-integer value fails.
CardGameRecord cardGameRecordFromJson(const Json& j);

// The short message 21, Stay or Fold and the game chrome show over a table. Every banner made
// gets its own identifier, so showing the same text again counts as a new banner.
struct GameBanner {
    std::string id;
    std::string text; // already translated
    std::string icon; // symbol name
    SrgbColor tint;

    GameBanner(std::string text, std::string icon, SrgbColor tint);

    friend bool operator==(const GameBanner&, const GameBanner&) = default;
};

} // namespace parlorix
