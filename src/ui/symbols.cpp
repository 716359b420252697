/*
 * Resolves a symbol name to a code point of the icon font or to vector path data drawn here. The
 * names sit in a table fixed at compile time, which a static assertion keeps sorted because
 * symbolGlyph finds them by binary search. A name that isn't there gives an empty result, and the
 * caller can then draw the separate placeholder path.
 */
#include "ui/symbols.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace parlorix {

namespace {

// Our own drawings, for meanings the icon font lacks.
constexpr const char* kCrown = "M3 17.5h18V20H3Z M3 6.5l4.6 4.3L12 3.5l4.4 7.3L21 6.5l-1.6 9.6H4.6Z";
// Four cubic curves join tips at 1.5 and 22.5 on both axes. Their control points lie close to the
// centre, which pulls the sides inward.
constexpr const char* kSparkle =
    "M12 1.5C12.9 8.4 15.6 11.1 22.5 12C15.6 12.9 12.9 15.6 12 22.5C11.1 15.6 8.4 12.9 1.5 12C8.4 11.1 "
    "11.1 8.4 12 1.5Z";
// The disc comes first and the star inside it is cut out by the even-odd fill. An SVG arc that
// ends exactly where it starts draws nothing, so each full circle here stops 0.001 short and Z
// closes the gap.
constexpr const char* kStarCircleFill =
    "M12 1.5a10.5 10.5 0 1 0 0.001 0Z M12 5.6l1.9 4.1 4.4 0.5-3.3 3 0.9 4.4L12 15.4 8.1 17.6 9 13.2 "
    "5.7 10.2l4.4-0.5Z";
// A right chevron cut out of a filled circle: the font has no such glyph, and its nearest one
// points up.
constexpr const char* kChevronRightCircleFill =
    "M12 1.5a10.5 10.5 0 1 0 0.001 0Z M9.6 7.3l1.6-1.6 6.3 6.3-6.3 6.3-1.6-1.6 4.7-4.7Z";
// Three nested shapes under the even-odd rule: the area between radius 10.5 and 8.6 is filled, the
// inner disc is empty, and the star, enclosed three times, is filled again.
constexpr const char* kStarCircle =
    "M12 1.5a10.5 10.5 0 1 0 0.001 0Z M12 3.4a8.6 8.6 0 1 1-0.001 0Z M12 5.6l1.9 4.1 4.4 0.5-3.3 3 "
    "0.9 4.4L12 15.4 8.1 17.6 9 13.2 5.7 10.2l4.4-0.5Z";
// One outline mirrored about x = 12: the control points at 8.2 and 15.8 are a pair, for example.
// Moving a point on one side needs the same move on the other.
constexpr const char* kSpade =
    "M12 2C8.2 6.9 3 9.4 3 13.6c0 3.1 3.5 4.6 6.6 2.5L8.4 21.5h7.2l-1.2-5.4c3.1 2.1 6.6 0.6 6.6-2.5C21 "
    "9.4 15.8 6.9 12 2Z";
// Eyes and nose are subpaths inside the head's outline, so the even-odd fill leaves them as holes.
constexpr const char* kCat =
    "M3.6 3.2l5 4.1c2.2-0.8 4.6-0.8 6.8 0l5-4.1-0.4 9.2c0.2 5.3-3.4 8.5-8 8.5s-8.2-3.2-8-8.5Z "
    "M8.9 11.2a1.3 1.7 0 1 0 0.001 0Z M15.1 11.2a1.3 1.7 0 1 0 0.001 0Z M10.6 15.2h2.8L12 16.8Z";
// The ears are separate shapes beside the head with a narrow gap. They must not overlap it, since
// the even-odd fill would turn the shared area into a hole.
constexpr const char* kDog =
    "M7.4 4.6c3-1.4 6.2-1.4 9.2 0 1.3 2.8 1.7 6 1.4 9.2-0.4 4.3-3 6.9-6 6.9s-5.6-2.6-6-6.9c-0.3-3.2 "
    "0.1-6.4 1.4-9.2Z M6.2 5.2C3.6 5.4 2 7.6 2.2 10.6c0.1 2.4 1.2 3.8 2.6 4C4.4 11.2 4.9 7.9 6.2 5.2Z "
    "M17.8 5.2c2.6 0.2 4.2 2.4 4 5.4-0.1 2.4-1.2 3.8-2.6 4 0.4-3.4-0.1-6.7-1.4-9.4Z "
    "M9.5 10.2a1.2 1.2 0 1 0 0.001 0Z M14.5 10.2a1.2 1.2 0 1 0 0.001 0Z "
    "M10.2 14.6h3.6c0 1.2-0.8 2-1.8 2s-1.8-0.8-1.8-2Z";
// The hexagon lies within the shell and becomes a hole. The legs start at y = 16.2, one unit below
// the shell's edge at 15.2, so they stay separate shapes.
constexpr const char* kTortoise =
    "M3.5 15.2C4 10.2 7.4 7 12 7s8 3.2 8.5 8.2Z M9.6 10.4h4.8l1.4 2.6-1.4 2.2H9.6L8.2 13Z "
    "M22.4 11.6a1.9 1.9 0 1 0-0.001 0Z M5.6 16.2h3.2v3.3H5.6Z M15.2 16.2h3.2v3.3h-3.2Z "
    "M3.4 15.9L1.2 17.6l2.9-0.1Z";
// The small circle inside the body is cut out as the eye.
constexpr const char* kFish =
    "M2.5 12c3.4-4.6 8.2-5.8 12.4-3.2L21 5.2l-1.6 6.8 1.6 6.8-6.1-3.6C10.7 17.8 5.9 16.6 2.5 12Z "
    "M7.4 10.2a1.2 1.2 0 1 0 0.001 0Z";
// Two circles around (12, 12) with radius 9 and 6.8 leave a ring 2.2 units wide. It has no entry
// in kTable, so a lookup never returns it.
constexpr const char* kPlaceholder =
    "M12 3a9 9 0 1 0 0.001 0Z M12 5.2a6.8 6.8 0 1 1-0.001 0Z";

// One row of the table. It holds only views and pointers to string literals, so the whole table
// can be a compile-time constant and nothing needs freeing.
struct Entry {
    std::string_view name;
    // Each row sets either the code point or the path and leaves the other zero or null. Rows may
    // share a glyph, as "crown" and "crown.fill" do, so a glyph doesn't lead back to one name.
    SymbolGlyph glyph;
};

// Sorted by name for the binary search below.
constexpr std::array kTable = std::to_array<Entry>({
    {"21.circle.fill", {0xe41d, nullptr}},
    {"arrow.counterclockwise", {0xe042, nullptr}},
    {"arrow.down", {0xe5db, nullptr}},
    {"arrow.left", {0xe5c4, nullptr}},
    {"arrow.left.arrow.right", {0xe8d4, nullptr}},
    {"arrow.right", {0xe5c8, nullptr}},
    {"arrow.up", {0xe5d8, nullptr}},
    {"arrow.up.circle.fill", {0xf182, nullptr}},
    {"arrow.up.forward.circle.fill", {0xf1e1, nullptr}},
    {"arrow.uturn.backward", {0xe166, nullptr}},
    {"backward.end.fill", {0xe045, nullptr}},
    {"backward.fill", {0xe020, nullptr}},
    {"bird.fill", {0xe00b, nullptr}},
    {"bolt.fill", {0xea0b, nullptr}},
    {"bolt.heart.fill", {0xe87d, nullptr}},
    {"book.fill", {0xea19, nullptr}},
    {"calendar", {0xe935, nullptr}},
    {"cat.fill", {0, kCat}},
    {"chair", {0xefed, nullptr}},
    {"chair.fill", {0xefed, nullptr}},
    {"chart.bar.fill", {0xe26b, nullptr}},
    {"checkmark", {0xe5ca, nullptr}},
    {"checkmark.circle.fill", {0xe86c, nullptr}},
    {"checkmark.seal.fill", {0xef76, nullptr}},
    {"chevron.down", {0xe5cf, nullptr}},
    {"chevron.left", {0xe5cb, nullptr}},
    {"chevron.right", {0xe5cc, nullptr}},
    {"chevron.right.circle.fill", {0, kChevronRightCircleFill}},
    {"chevron.up", {0xe5ce, nullptr}},
    {"circle", {0xe836, nullptr}},
    {"clock", {0xe192, nullptr}},
    {"clock.badge.exclamationmark", {0xe190, nullptr}},
    {"clock.fill", {0xe8b5, nullptr}},
    {"cpu", {0xe322, nullptr}},
    {"crown", {0, kCrown}},
    {"crown.fill", {0, kCrown}},
    {"dog.fill", {0, kDog}},
    {"dollarsign.circle.fill", {0xf041, nullptr}},
    {"dot.radiowaves.left.and.right", {0xe1e2, nullptr}},
    {"drop.fill", {0xe798, nullptr}},
    {"drop.triangle.fill", {0xe891, nullptr}},
    {"equal.circle.fill", {0xe25d, nullptr}},
    {"exclamationmark.circle.fill", {0xe000, nullptr}},
    {"exclamationmark.triangle", {0xe8b2, nullptr}},
    {"exclamationmark.triangle.fill", {0xe002, nullptr}},
    {"eye.fill", {0xe8f4, nullptr}},
    {"eye.slash.fill", {0xe8f5, nullptr}},
    {"face.smiling", {0xe7f2, nullptr}},
    {"figure.martial.arts", {0xeae9, nullptr}},
    {"figure.walk", {0xe536, nullptr}},
    {"film", {0xe02c, nullptr}},
    {"fish.fill", {0, kFish}},
    {"flag.checkered", {0xf06e, nullptr}},
    {"flame.circle.fill", {0xe80e, nullptr}},
    {"flame.fill", {0xef55, nullptr}},
    {"forward.end.fill", {0xe044, nullptr}},
    {"forward.fill", {0xe01f, nullptr}},
    {"gamecontroller.fill", {0xea28, nullptr}},
    {"gearshape.fill", {0xe8b8, nullptr}},
    {"gift.fill", {0xe8f6, nullptr}},
    {"hand.raised.fill", {0xe925, nullptr}},
    {"hand.thumbsup.fill", {0xe8dc, nullptr}},
    {"hare.fill", {0xe799, nullptr}},
    {"house.fill", {0xe88a, nullptr}},
    {"info.circle", {0xe88f, nullptr}},
    {"ladybug.fill", {0xe868, nullptr}},
    {"leaf.fill", {0xea35, nullptr}},
    {"lightbulb.fill", {0xe0f0, nullptr}},
    {"list.bullet", {0xe241, nullptr}},
    {"lock.fill", {0xe897, nullptr}},
    {"magnifyingglass", {0xe8b6, nullptr}},
    {"medal.fill", {0xea3f, nullptr}},
    {"minus", {0xe15b, nullptr}},
    {"moon.stars.fill", {0xea46, nullptr}},
    {"mountain.2.fill", {0xe564, nullptr}},
    {"paintpalette.fill", {0xe40a, nullptr}},
    {"pause.fill", {0xe034, nullptr}},
    {"pawprint.fill", {0xe91d, nullptr}},
    {"person.2.fill", {0xe7ef, nullptr}},
    {"person.3.fill", {0xf233, nullptr}},
    {"person.badge.plus", {0xe7fe, nullptr}},
    {"person.fill", {0xe7fd, nullptr}},
    {"play.fill", {0xe037, nullptr}},
    {"plus", {0xe145, nullptr}},
    {"plus.circle.fill", {0xe147, nullptr}},
    {"questionmark", {0xeb8b, nullptr}},
    {"rectangle.on.rectangle", {0xe14d, nullptr}},
    {"rectangle.on.rectangle.angled", {0xe3e0, nullptr}},
    {"rectangle.portrait.on.rectangle.portrait.fill", {0xe3e0, nullptr}},
    {"rectangle.stack.fill", {0xe53b, nullptr}},
    {"shield.fill", {0xe9e0, nullptr}},
    {"shuffle", {0xe043, nullptr}},
    {"sparkle", {0, kSparkle}},
    {"speedometer", {0xe9e4, nullptr}},
    {"square.and.arrow.up", {0xe6b8, nullptr}},
    {"square.grid.2x2.fill", {0xe9b0, nullptr}},
    {"square.grid.3x3.fill", {0xe3ec, nullptr}},
    {"square.grid.4x3.fill", {0xe5c3, nullptr}},
    {"star", {0xe83a, nullptr}},
    {"star.circle", {0, kStarCircle}},
    {"star.circle.fill", {0, kStarCircleFill}},
    {"star.fill", {0xe838, nullptr}},
    {"star.slash", {0xf06f, nullptr}},
    {"suit.spade.fill", {0, kSpade}},
    {"tortoise.fill", {0, kTortoise}},
    {"tray.full.fill", {0xe97f, nullptr}},
    {"trophy.fill", {0xea23, nullptr}},
    {"xmark", {0xe5cd, nullptr}},
    {"xmark.circle.fill", {0xe5c9, nullptr}},
    {"xmark.octagon.fill", {0xe160, nullptr}},
});

// Compares each name with the one before it, strictly, so a duplicate fails as well as a wrong
// order. The order is by character code: a dot sorts before digits and letters, and a name sorts
// before its own extensions, as in "star", "star.circle", "star.circle.fill".
constexpr bool sorted()
{
    for (std::size_t i = 1; i < kTable.size(); ++i) {
        if (!(kTable[i - 1].name < kTable[i].name)) return false;
    }
    return true;
}
// On an unsorted table the binary search could miss names that are present, and nothing would
// report it at run time. Here a misplaced row stops the build.
static_assert(sorted(), "symbol table must stay sorted by name");

} // namespace

// Matches the full name exactly, with no fallback from "x.fill" to "x". The glyph is returned by
// value and its path points to a literal, so the result doesn't depend on how long the caller's
// name lives.
std::optional<SymbolGlyph> symbolGlyph(std::string_view name)
{
    // Gives the first row whose name is not less than the one sought, which need not be a match:
    // "star.c" lands on "star.circle".
    const auto it = std::lower_bound(kTable.begin(), kTable.end(), name,
                                     [](const Entry& e, std::string_view n) { return e.name < n; });
    // The end test has to come first, because a name sorting after the last row, such as "zebra",
    // leaves no row to read. The comparison then rejects near misses.
    if (it == kTable.end() || it->name != name) return std::nullopt;
    return it->glyph;
}

// The pointer refers to a string literal and stays valid for the whole run.
const char* placeholderSymbolPath()
{
    return kPlaceholder;
}

} // namespace parlorix
