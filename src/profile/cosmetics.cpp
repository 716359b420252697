/*
 * Answers questions about the cosmetic items from three constant tables, one per family, and picks
 * suit and frame colours by switch. An enum value is used directly as a row number, and fromRaw
 * turns a row number back into an enum value, so each table must list its rows in the enum's
 * declaration order. unlocksBetween walks the kAll arrays of the header and filters them by the
 * table levels, which ties a new item to three places: the enum, its kAll array and its table row.
 */
#include "profile/cosmetics.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"

#include <array>

namespace parlorix {

namespace {

struct FeltRow {
    std::string_view raw;
    std::string_view title;
    std::int64_t level;
    SrgbColor light, mid, dark;
};

// Row order is the order of FeltStyle. Swapping two rows still compiles but gives both felts the
// other's raw text, title, level and colours. The raw text is what settings store, so changing it
// makes feltStyleFromRaw reject a saved choice. The titles are untranslated source text, since a
// constexpr table is built before any language is known; title() passes them to tr on each call.
constexpr std::array<FeltRow, 6> kFelts{{
    {"jade", trNoop("Mint"), 1, {0.56, 0.89, 0.78}, {0.36, 0.70, 0.64}, {0.22, 0.46, 0.50}},
    {"midnight", trNoop("Midnight"), 1, {0.14, 0.34, 0.64}, {0.08, 0.21, 0.45}, {0.04, 0.10, 0.25}},
    {"burgundy", trNoop("Burgundy"), 3, {0.62, 0.14, 0.20}, {0.42, 0.08, 0.14}, {0.22, 0.04, 0.08}},
    {"charcoal", trNoop("Charcoal"), 6, {0.36, 0.38, 0.40}, {0.21, 0.22, 0.24}, {0.09, 0.10, 0.11}},
    {"amethyst", trNoop("Amethyst"), 10, {0.46, 0.24, 0.66}, {0.30, 0.14, 0.48}, {0.15, 0.07, 0.26}},
    {"ember", trNoop("Ember"), 15, {0.78, 0.40, 0.14}, {0.55, 0.26, 0.08}, {0.28, 0.12, 0.04}},
}};

struct ItemRow {
    std::string_view raw;
    std::string_view title;
    std::int64_t level;
};

constexpr std::array<ItemRow, 5> kCardBacks{{
    {"lacquer", trNoop("Lacquer"), 1},
    {"jade", trNoop("Jade"), 1},
    {"midnight", trNoop("Midnight"), 4},
    {"ink", trNoop("Ink"), 8},
    {"amethyst", trNoop("Amethyst"), 12},
}};

constexpr std::array<ItemRow, 6> kFrames{{
    {"none", trNoop("Plain"), 1},
    {"bronze", trNoop("Bronze"), 2},
    {"silver", trNoop("Silver"), 5},
    {"gold", trNoop("Gold"), 10},
    {"jade", trNoop("Jade"), 15},
    {"ruby", trNoop("Ruby"), 20},
}};

// Scans the rows for an exact match and casts the row number to E; an unknown text gives nullopt.
// E is named by the caller and not checked against the table, so the two must belong together:
// "jade" is row 0 of kFelts, row 1 of kCardBacks and row 4 of kFrames.
template <typename E, typename Rows>
std::optional<E> fromRaw(const Rows& rows, std::string_view raw)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].raw == raw) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

// The value must be a declared case, as the result indexes a table without a bounds check.
template <typename E>
std::size_t index(E v)
{
    return static_cast<std::size_t>(v);
}

template <typename E, std::size_t N>
void appendUnlocks(std::vector<std::string>& out, const E (&all)[N], std::string_view format,
                   std::int64_t oldLevel, std::int64_t newLevel)
{
    for (const E v : all) {
        const std::int64_t level = unlockLevel(v);
        // The lower bound is exclusive because items at oldLevel were already open. Going from 9
        // to 10 adds the amethyst felt and the gold frame, both level 10, but not the jade frame
        // at 15. An equal or lower newLevel adds nothing.
        if (oldLevel < level && level <= newLevel) {
            out.push_back(trf(format, {title(v)}));
        }
    }
}

} // namespace

std::string_view rawValue(FeltStyle v) { return kFelts[index(v)].raw; }
std::string_view rawValue(CardBackStyle v) { return kCardBacks[index(v)].raw; }
std::string_view rawValue(AvatarFrame v) { return kFrames[index(v)].raw; }

std::optional<FeltStyle> feltStyleFromRaw(std::string_view raw)
{
    return fromRaw<FeltStyle>(kFelts, raw);
}
std::optional<CardBackStyle> cardBackStyleFromRaw(std::string_view raw)
{
    return fromRaw<CardBackStyle>(kCardBacks, raw);
}
std::optional<AvatarFrame> avatarFrameFromRaw(std::string_view raw)
{
    return fromRaw<AvatarFrame>(kFrames, raw);
}

std::string title(FeltStyle v) { return tr(kFelts[index(v)].title); }
std::string title(CardBackStyle v) { return tr(kCardBacks[index(v)].title); }
std::string title(AvatarFrame v) { return tr(kFrames[index(v)].title); }

std::int64_t unlockLevel(FeltStyle v) { return kFelts[index(v)].level; }
std::int64_t unlockLevel(CardBackStyle v) { return kCardBacks[index(v)].level; }
std::int64_t unlockLevel(AvatarFrame v) { return kFrames[index(v)].level; }

SrgbColor light(FeltStyle v) { return kFelts[index(v)].light; }
SrgbColor mid(FeltStyle v) { return kFelts[index(v)].mid; }
SrgbColor dark(FeltStyle v) { return kFelts[index(v)].dark; }

std::vector<SrgbColor> colors(AvatarFrame v)
{
    // Without a default label, compilers can warn when a new frame lacks a case; the return after
    // the switch covers values outside the enum.
    switch (v) {
    case AvatarFrame::none: return {};
    case AvatarFrame::bronze: return {{0.86, 0.58, 0.34}, {0.48, 0.28, 0.14}};
    case AvatarFrame::silver: return {SrgbColor::grey(0.96), SrgbColor::grey(0.55)};
    case AvatarFrame::gold: return {{1.00, 0.96, 0.75}, {1.00, 0.72, 0.64}};
    case AvatarFrame::jade: return {{0.55, 1.00, 0.80}, {0.08, 0.50, 0.38}};
    case AvatarFrame::ruby: return {{1.00, 0.55, 0.55}, {0.62, 0.06, 0.14}};
    }
    return {};
}

SrgbColor color(Suit suit, bool fourColor)
{
    // Shared by hearts and two-colour diamonds, so the two red suits print identically in that
    // mode.
    constexpr SrgbColor red{0.80, 0.10, 0.14};
    switch (suit) {
    case Suit::clubs: return fourColor ? SrgbColor{0.05, 0.52, 0.24} : SrgbColor{0.04, 0.36, 0.19};
    case Suit::diamonds: return fourColor ? SrgbColor{0.10, 0.36, 0.86} : red;
    case Suit::hearts: return red;
    case Suit::spades: return {0.23, 0.13, 0.33};
    }
    return red;
}

std::vector<std::string> unlocksBetween(std::int64_t oldLevel, std::int64_t newLevel)
{
    std::vector<std::string> out;
    // A rise from 1 to 3 yields the burgundy felt (3) and then the bronze frame (2): the list is
    // grouped by family, not sorted by level.
    appendUnlocks(out, kAllFeltStyles, trNoop("%@ felt"), oldLevel, newLevel);
    appendUnlocks(out, kAllCardBackStyles, trNoop("%@ cards"), oldLevel, newLevel);
    appendUnlocks(out, kAllAvatarFrames, trNoop("%@ frame"), oldLevel, newLevel);
    return out;
}

} // namespace parlorix
