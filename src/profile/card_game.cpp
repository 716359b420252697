/*
 * Describes the card games besides poker and keeps their tallies. Names, texts and raw values come
 * from one table indexed by the enum, and the JSON functions store a kind as its raw text. Records
 * are plain values: counting gives an updated copy, and the JSON pair writes and reads them.
 */
#include "profile/card_game.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "profile/lenient_json.hpp"
#include "profile/saturating.hpp"
#include "profile/uuid.hpp"

#include <array>

namespace parlorix {

namespace {

struct KindRow {
    std::string_view raw;
    std::string_view title;
    std::string_view blurb;
};

// Rows must follow the order of CardGameKind, as both the lookup by kind and the search by raw
// text rely on it. Changing a raw text would make kinds already stored under the old one
// unreadable.
constexpr std::array<KindRow, 6> kKinds{{
    {"blackjack", trNoop("21"),
     trNoop("Get closer to 21 than the dealer. One star a round, Hit, Stand or Go big. A natural 21 pays 2 ★.")},
    {"solitaire", trNoop("Solitaire"),
     trNoop("Klondike. Draw one or three, undo, hints, and deals that can always be won.")},
    {"freecell", trNoop("FreeCell"),
     trNoop("Eight columns and four free cells. Nearly every deal can be won with careful play.")},
    {"spider", trNoop("Spider"), trNoop("Build whole suits from king to ace. One, two or four suits.")},
    {"twenty48", trNoop("2048"), trNoop("Slide the cards. Two of a kind make the next one up. Reach 2048.")},
    {"stayFold", trNoop("Stay or Fold"), trNoop("Casual Texas Hold'em with stars. Stay or fold at every card.")},
}};

const KindRow& kindRow(CardGameKind kind)
{
    return kKinds[static_cast<std::size_t>(kind)];
}


} // namespace

std::string_view rawValue(CardGameKind kind)
{
    return kindRow(kind).raw;
}

std::optional<CardGameKind> cardGameKindFromRaw(std::string_view raw)
{
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (kKinds[i].raw == raw) {
            return static_cast<CardGameKind>(i);
        }
    }
    return std::nullopt;
}

std::string title(CardGameKind kind)
{
    return tr(kindRow(kind).title);
}

std::string blurb(CardGameKind kind)
{
    return tr(kindRow(kind).blurb);
}

bool isHostable(CardGameKind kind)
{
    return kind == CardGameKind::blackjack || kind == CardGameKind::stayFold;
}

Json toJson(CardGameKind kind)
{
    return std::string(rawValue(kind));
}

// An unknown text throws; there is no default kind to fall back on.
CardGameKind cardGameKindFromJson(const Json& j)
{
    const auto kind = cardGameKindFromRaw(json::text(j));
    if (!kind) {
        throw DecodeError("unknown card game kind");
    }
    return *kind;
}

// The record itself is unchanged, so the caller has to store the result. The sums stop at the
// limits of the integer type instead of wrapping.
CardGameRecord CardGameRecord::counting(bool win, std::int64_t result) const
{
    CardGameRecord r = *this;
    r.played = saturatingAdd(r.played, 1);
    if (win) {
        r.won = saturatingAdd(r.won, 1);
    }
    r.points = saturatingAdd(r.points, result);
    // bestPoints starts at 0, so losses never show in it: a first result of -3 gives points -3 and
    // bestPoints 0.
    if (result > r.bestPoints) {
        r.bestPoints = result;
    }
    return r;
}

Json toJson(const CardGameRecord& r)
{
    return Json{{"played", r.played}, {"won", r.won}, {"points", r.points}, {"bestPoints", r.bestPoints}};
}

CardGameRecord cardGameRecordFromJson(const Json& j)
{
    json::requireObject(j);
    CardGameRecord r;
    readIfPresent(j, "played", r.played);
    readIfPresent(j, "won", r.won);
    readIfPresent(j, "points", r.points);
    readIfPresent(j, "bestPoints", r.bestPoints);
    return r;
}

// Equality compares the id too, so two banners built from the same text differ, while a copy
// equals its source.
GameBanner::GameBanner(std::string text, std::string icon, SrgbColor tint)
    : id(newUuid()), text(std::move(text)), icon(std::move(icon)), tint(tint)
{
}

} // namespace parlorix
