#pragma once

#include "cards/card.hpp"
#include "profile/srgb_color.hpp"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// The three families of cosmetic items that open as the player rises in level. Each is stored
// in the settings as its raw text, which equals the case name. Lists of them (screens, the
// unlock list) always follow the declaration order.

enum class FeltStyle : std::uint8_t { jade, midnight, burgundy, charcoal, amethyst, ember };
enum class CardBackStyle : std::uint8_t { lacquer, jade, midnight, ink, amethyst };
enum class AvatarFrame : std::uint8_t { none, bronze, silver, gold, jade, ruby };

inline constexpr FeltStyle kAllFeltStyles[] = {FeltStyle::jade,     FeltStyle::midnight,
                                               FeltStyle::burgundy, FeltStyle::charcoal,
                                               FeltStyle::amethyst, FeltStyle::ember};
inline constexpr CardBackStyle kAllCardBackStyles[] = {CardBackStyle::lacquer, CardBackStyle::jade,
                                                       CardBackStyle::midnight, CardBackStyle::ink,
                                                       CardBackStyle::amethyst};
inline constexpr AvatarFrame kAllAvatarFrames[] = {AvatarFrame::none, AvatarFrame::bronze,
                                                   AvatarFrame::silver, AvatarFrame::gold,
                                                   AvatarFrame::jade, AvatarFrame::ruby};

std::string_view rawValue(FeltStyle v);
std::string_view rawValue(CardBackStyle v);
std::string_view rawValue(AvatarFrame v);

// The case whose raw text equals the text exactly (case-sensitive), or none.
std::optional<FeltStyle> feltStyleFromRaw(std::string_view raw);
std::optional<CardBackStyle> cardBackStyleFromRaw(std::string_view raw);
std::optional<AvatarFrame> avatarFrameFromRaw(std::string_view raw);

// Localized display names ("Mint" for the jade felt, "Plain" for no frame).
std::string title(FeltStyle v);
std::string title(CardBackStyle v);
std::string title(AvatarFrame v);

// The player level from which the item may be chosen (1 or more).
std::int64_t unlockLevel(FeltStyle v);
std::int64_t unlockLevel(CardBackStyle v);
std::int64_t unlockLevel(AvatarFrame v);

// What a screen needs to list an item with its lock.
template <typename T>
concept Unlockable = requires(T v) {
    { title(v) } -> std::convertible_to<std::string>;
    { unlockLevel(v) } -> std::convertible_to<std::int64_t>;
};

// The stops of the felt's radial gradient, centre outwards.
SrgbColor light(FeltStyle v);
SrgbColor mid(FeltStyle v);
SrgbColor dark(FeltStyle v);

// The two colours of the frame's ring; empty for `none`.
std::vector<SrgbColor> colors(AvatarFrame v);

// The print colour of a suit on a card face; four-colour mode changes clubs and diamonds only.
SrgbColor color(Suit suit, bool fourColor);

// The localized names ("Burgundy felt", "Ink cards", "Gold frame") of the items whose unlock
// level L satisfies oldLevel < L ≤ newLevel: felts, then card backs, then frames, each family
// in declaration order.
std::vector<std::string> unlocksBetween(std::int64_t oldLevel, std::int64_t newLevel);

} // namespace parlorix
