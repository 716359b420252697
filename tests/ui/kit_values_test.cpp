/*
 * Checks the values behind the UI kit without opening a window: colours, confetti, chips, avatars,
 * scaling, outlines, symbols, help texts and the resting place of a notice. Most tests walk a
 * table of inputs and expected results and stream the input into the message, so a failing row
 * names itself. The expected numbers are worked results of the functions, so changing a constant
 * or a rounding rule in the kit shows up here as a changed row. The tests share no state and can
 * run in any order.
 */
#include "profile/cosmetics.hpp"
#include "ui/avatar.hpp"
#include "ui/chips.hpp"
#include "ui/confetti.hpp"
#include "ui/game_scale.hpp"
#include "ui/help_sections.hpp"
#include "ui/notice_place.hpp"
#include "ui/palette.hpp"
#include "ui/shape_path.hpp"
#include "ui/symbols.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace parlorix;

TEST(Palette, OpacityMultipliesAndPanelRules)
{
    EXPECT_DOUBLE_EQ(Palette::gold.at(0.3).a, 0.3);
    // at() scales the alpha a colour already has instead of replacing it: 0.4 × 0.55 = 0.22.
    EXPECT_NEAR((Color{0, 0, 0, 0.4}.at(0.55).a), 0.22, 1e-12);
    EXPECT_EQ(Palette::plumShade.a, 0.38);
    // Equal in value, still two names; near-equal pairs differ in the third decimal.
    EXPECT_EQ(Palette::pink, Palette::rose);
    EXPECT_NE(Palette::plum, Palette::suitPlum);
    EXPECT_NE(Palette::mint, Palette::jadeLight);

    struct Case {
        double requested, corner;
    };
    // 18 is the smallest corner a panel gets; larger requests pass through unchanged, so 12
    // becomes 18 and 22 stays 22.
    for (const Case c : {Case{12, 18}, Case{14, 18}, Case{16, 18}, Case{18, 18}, Case{20, 20}, Case{22, 22}}) {
        EXPECT_EQ(panelCornerRadius(c.requested), c.corner) << c.requested;
    }
    // The lower border keeps 0.55 of the alpha it is given, so a colour that is already faint gets
    // fainter: 0.4 gives 0.22 and 0.1 gives 0.055.
    EXPECT_NEAR(panelBorderBottom(Palette::lavender).a, 0.55, 1e-12);
    EXPECT_NEAR(panelBorderBottom(Palette::gold.at(0.4)).a, 0.22, 1e-12);
    EXPECT_NEAR(panelBorderBottom(kWhite.at(0.1)).a, 0.055, 1e-12);
    EXPECT_EQ(panelBorderTop(), kWhite.at(0.65));
    EXPECT_EQ(Palette::goldGradient().stops, (std::vector<Color>{Palette::cream, Palette::gold, Palette::apricot}));
    // The text form carries eight digits in lower case, so a switch to six digits or to capitals
    // fails here.
    EXPECT_EQ(Palette::plum.hex(), "#ff3a2154");
}

// The profile's cosmetic colours are the palette's named colours where they share a meaning.
TEST(Palette, SuitAndFeltColoursAgreeWithThePalette)
{
    struct Case {
        Suit suit;
        bool four;
        Color color;
    };
    // The four-colour flag changes only clubs and diamonds; hearts and spades keep the same colour
    // in both halves of the table.
    const Case cases[] = {
        {Suit::clubs, false, Palette::suitGreen},       {Suit::diamonds, false, Palette::cardRed},
        {Suit::hearts, false, Palette::cardRed},        {Suit::spades, false, Palette::suitPlum},
        {Suit::clubs, true, Color{0.05, 0.52, 0.24}},   {Suit::diamonds, true, Color{0.10, 0.36, 0.86}},
        {Suit::hearts, true, Palette::cardRed},         {Suit::spades, true, Palette::suitPlum},
    };
    for (const auto& c : cases) {
        // The profile has a colour type of its own, and fromSrgb turns it into the kit's Color
        // before the two are compared.
        EXPECT_EQ(fromSrgb(color(c.suit, c.four)), c.color) << rawValue(c.suit) << c.four;
    }
    EXPECT_EQ(fromSrgb(light(FeltStyle::jade)), Palette::jadeLight);
    EXPECT_EQ(fromSrgb(mid(FeltStyle::jade)), Palette::jadeMid);
    EXPECT_EQ(fromSrgb(dark(FeltStyle::jade)), Palette::jadeDark);
    EXPECT_EQ(fromSrgb(dark(FeltStyle::ember)), (Color{0.28, 0.12, 0.04}));
}

TEST(Confetti, GridCountsAndWorkedCells)
{
    // The count is fixed by the size alone; the random-looking shift of a piece inside its cell
    // does not add or drop cells.
    const auto pieces = confettiPieces(800, 600);
    ASSERT_EQ(pieces.size(), 154u); // 14 columns × 11 rows
    const auto& first = pieces[0];
    // Subtracting 10, where the first cell starts, leaves the bare shift of the piece.
    EXPECT_NEAR(first.x - 10, -3.966, 5e-4);
    EXPECT_NEAR(first.y - 10, -17.396, 5e-4);
    EXPECT_EQ(first.kind, 4);
    EXPECT_EQ(first.colorIndex, 3);
    EXPECT_NEAR(first.size, 5.810, 5e-4);
    // The font size is about 2.4 times the piece's size: 5.810 gives 13.943 before rounding of the
    // inputs.
    EXPECT_NEAR(first.fontSize(), 13.943, 5e-4);
    const auto& second = pieces[1];
    EXPECT_EQ(second.kind, 1);
    EXPECT_EQ(second.colorIndex, 0);
    EXPECT_NEAR(second.size, 5.653, 5e-4);
    EXPECT_NEAR(second.x, 64.980, 5e-4);
    EXPECT_NEAR(second.y, 8.846, 5e-4);

    // The same size gives the same picture; adding rows keeps the rows above.
    const auto again = confettiPieces(800, 600);
    // Pieces run row by row: the second one lies to the right of the first. Extra rows therefore
    // go to the end of the list, and index i still means the same cell in the taller picture.
    // Filling column by column would break this comparison.
    const auto taller = confettiPieces(800, 700);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].x, again[i].x);
        EXPECT_EQ(pieces[i].size, taller[i].size);
    }
    // Cells start at 10 and stay below 800 + 64 = 864. A shift of at most 18 either way gives the
    // limits: 10 - 18 = -8 and 864 + 18 = 882.
    for (const auto& p : pieces) {
        EXPECT_GE(p.x, -8);
        EXPECT_LT(p.x, 800 + 82);
        EXPECT_GE(p.size, 4);
        EXPECT_LE(p.size, 8);
    }
}

TEST(Confetti, DegenerateSizes)
{
    EXPECT_TRUE(confettiPieces(100, -54).empty()); // h + 64 is not above 10
    EXPECT_TRUE(confettiPieces(-54, 100).empty());
    // An empty area still has one cell, because 0 + 64 is above the starting 10 in both
    // directions.
    EXPECT_EQ(confettiPieces(0, 0).size(), 1u);
}

TEST(Chips, BreakdownTable)
{
    struct Case {
        std::int64_t amount;
        int maxCount;
        std::vector<std::int64_t> chips;
    };
    // The largest chips are taken first until the amount or maxCount runs out. 3999 gives three
    // 1000s, one 500 and four 100s; a 25 is the ninth chip, and the remaining 74 is dropped. A
    // positive amount with no room for chips still yields a single 1, while zero and negative
    // amounts yield none.
    const Case cases[] = {
        {1250, 9, {1000, 100, 100, 25, 25}},
        {3999, 9, {1000, 1000, 1000, 500, 100, 100, 100, 100, 25}},
        {20000, 9, std::vector<std::int64_t>(9, 1000)},
        {7, 0, {1}},
        {0, 9, {}},
        {-5, 9, {}},
        {31, 9, {25, 5, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChipStack::breakdown(c.amount, c.maxCount), c.chips) << c.amount;
    }
}

TEST(Chips, ColumnsKeepThreeDenominationsAndDrawAtMostSix)
{
    using C = ChipStack::Column;
    EXPECT_EQ(ChipStack::columns(1250), (std::vector<C>{{1000, 1}, {100, 2}, {25, 2}}));
    // The breakdown of 3999 holds four denominations, and the smallest, the lone 25, gets no
    // column.
    EXPECT_EQ(ChipStack::columns(3999), (std::vector<C>{{1000, 3}, {500, 1}, {100, 4}}));
    const auto big = ChipStack::columns(20000);
    ASSERT_EQ(big.size(), 1u);
    // The count keeps all nine chips of the breakdown; only drawn() is capped at six, so the two
    // must not be mixed up.
    EXPECT_EQ(big[0].count, 9);
    EXPECT_EQ(big[0].drawn(), 6);
    EXPECT_TRUE(ChipStack::columns(0).empty());
}

TEST(Chips, ColoursOfUnlistedValuesAreThoseOfOne)
{
    // 2 is not a chip value, so it takes the colours of the 1 chip rather than failing.
    EXPECT_EQ(ChipView::colors(2).face, ChipView::colors(1).face);
    EXPECT_EQ(ChipView::colors(2).accent, (Color{0.2, 0.3, 0.7}));
    EXPECT_EQ(ChipView::colors(100).accent, Palette::gold);
    EXPECT_EQ(ChipView::colors(1000).face, (Color{0.93, 0.72, 0.22}));
}

TEST(Avatar, HashesHuesAndAnimals)
{
    // These hashes decide which look a name gets. Changing the hash would give existing names
    // another animal or hue, so its exact results are pinned, including the one for an empty name.
    EXPECT_EQ(avatarHash(""), 129763);
    EXPECT_EQ(avatarHash("abc"), 919011);
    EXPECT_NE(avatarHash("Ann"), avatarHash("ann"));
    EXPECT_STREQ(avatarAnimal(""), "flame.fill");
    EXPECT_STREQ(avatarAnimal("abc"), "ladybug.fill");
    EXPECT_EQ(avatarGradient(""), avatarGradientOfHue(0.75));
    EXPECT_EQ(avatarGradient("abc"), avatarGradientOfHue(0.75));
    struct Case {
        std::int64_t setting;
        std::size_t index;
    };
    // The setting wraps round eight hues, below zero as well: 9 gives 1 and -1 gives 7. A plain %
    // in C++ would leave -1 negative, which is no valid index.
    for (const Case c : {Case{0, 0}, Case{9, 1}, Case{7, 7}, Case{-1, 7}, Case{-8, 0}}) {
        EXPECT_EQ(avatarHueIndex(c.setting), c.index) << c.setting;
    }
    // Light at the top-left, dark at the bottom-right, fully opaque.
    const auto g = avatarGradientOfHue(0.0);
    EXPECT_NEAR(g.light.r, 0.78, 1e-9);
    EXPECT_NEAR(g.light.g, 0.78 * 0.45, 1e-9);
    EXPECT_NEAR(g.dark.r, 0.45, 1e-9);
    EXPECT_EQ(g.dark.a, 1);
}

TEST(Avatar, InitialsTable)
{
    struct Case {
        const char* name;
        const char* initials;
    };
    // The first characters of the first two words are taken, and "?" stands in when there is no
    // word. Only the space separates words, so repeated spaces are skipped but a leading tab
    // counts as a character. The ß literal is written in two pieces because the "a" after \x9F
    // would otherwise be read as another hex digit.
    const Case cases[] = {
        {"Ada Lovelace", "AL"},
        {"  mary  ann smith ", "MA"},
        {"Pip", "P"},
        {"", "?"},
        {"    ", "?"},
        {"Ann Lee", "AL"},
        {"3po droid", "3D"},
        {"\tTab", "\t"},
        {"\xC3\x9F" "ara", "SS"},                       // ß upper-cases to two letters
        {"\xC3\xA9lodie \xC3\xB8ye", "\xC3\x89\xC3\x98"}, // é, ø
        {"e\xCC\x81mile", "E\xCC\x81"},                  // e + combining acute stays one character
        {"\xF0\x9F\x98\x80 smile", "\xF0\x9F\x98\x80S"}, // an emoji is kept whole
        {"\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\x98"}, // иван → И
    };
    for (const auto& c : cases) {
        EXPECT_EQ(avatarInitials(c.name), c.initials) << '"' << c.name << '"';
    }
}

TEST(GameScale, RuleTable)
{
    struct Case {
        double w, h, scale;
    };
    // The rows fit the smaller of width / 440 and height / 780, held between 1 and 2.4. 880 × 1000
    // gives min(2, 1.282) = 1.282, and 2000 × 4000 would give 4.5 but stops at 2.4. Zero, negative
    // and NaN sizes give 1, so a layout that has no size yet is not scaled to nothing.
    const Case cases[] = {
        {440, 780, 1},      {880, 1000, 1000.0 / 780}, {1200, 780, 1}, {2000, 4000, 2.4},
        {300, 500, 1},      {0, 780, 1},               {440, 0, 1},    {-5, -5, 1},
        {NAN, 780, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(gameScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
    }
    // The content takes its full width of 440 if the window has it, otherwise the window's width.
    EXPECT_EQ(gameContentWidth(1200, 440), 440);
    EXPECT_EQ(gameContentWidth(400, 440), 400);
}

TEST(ShapePath, ContinuousCornersStayInsideTheBox)
{
    const std::string p = continuousRectPath(0, 0, 100, 50, 18);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.substr(0, 9), "M23.040 0"); // 1.28 × 18 along the top edge
    // The top right corner ends on the right edge, the same 23.040 down as the path starts along
    // the top.
    EXPECT_NE(p.find("100.000 23.040"), std::string::npos);
    // A capsule's ends become round: no corner reaches past half the height.
    const std::string capsule = continuousRectPath(0, 0, 100, 20, 10);
    // 1.28 × 10 = 12.8 would pass the middle of a side 20 high, so the reach is cut to 10.
    EXPECT_EQ(capsule.substr(0, 9), "M10.000 0");
    EXPECT_TRUE(continuousRectPath(0, 0, 0, 10, 4).empty());
}

TEST(Symbols, KnownNamesUnknownNamesAndPaths)
{
    for (const char* name : {"gift.fill", "lock.fill", "trophy.fill", "eye.fill", "eye.slash.fill", "pause.fill",
                             "play.fill", "speedometer", "film", "chair.fill", "chevron.left", "questionmark",
                             "clock.fill", "crown.fill", "shield.fill", "sparkle", "star.circle.fill",
                             "star.circle", "exclamationmark.circle.fill", "checkmark.seal.fill", "person.2.fill",
                             "chevron.up", "chevron.down", "xmark", "face.smiling"}) {
        const auto g = symbolGlyph(name);
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(g.has_value()) << name;
        EXPECT_TRUE(g->codepoint != 0 || g->path != nullptr) << name;
    }
    // Avatars ask for their animals by these names, so an entry added to avatarAnimals needs a
    // glyph too.
    for (const char* animal : avatarAnimals) {
        EXPECT_TRUE(symbolGlyph(animal).has_value()) << animal;
    }
    // A name that looks like a file path is merely an unknown name and gets no glyph; the
    // placeholder path exists for such cases.
    EXPECT_FALSE(symbolGlyph("../../etc/passwd").has_value());
    EXPECT_FALSE(symbolGlyph("").has_value());
    EXPECT_NE(placeholderSymbolPath(), nullptr);
}

TEST(HelpSections, EachKindHasItsOwnList)
{
    struct Case {
        const char* kind;
        std::size_t count;
        const char* title;
    };
    const Case cases[] = {{"blackjack", 4, "21"}, {"freecell", 4, "FreeCell"},  {"spider", 5, "Spider"},
                          {"twenty48", 5, "2048"}, {"solitaire", 6, "Solitaire"}, {"stayFold", 6, "Stay or Fold"}};
    for (const auto& c : cases) {
        EXPECT_EQ(helpSections(c.kind).size(), c.count) << c.kind;
        EXPECT_EQ(helpTitle(c.kind), c.title);
    }
    // A kind without a sheet gives an empty list, not another game's rules.
    EXPECT_TRUE(helpSections("poker").empty());
    EXPECT_FALSE(helpTitleIsTranslated("twenty48"));
    const auto& round = helpSections("blackjack")[1];
    EXPECT_EQ(round.title, "A round");
    EXPECT_EQ(round.lines.size(), 5u);
    // Only the five marked phrases of the 21 sheet carry bold marks.
    int marks = 0;
    for (const char* kind : {"blackjack", "solitaire", "freecell", "spider", "twenty48", "stayFold"}) {
        for (const auto& s : helpSections(kind)) {
            for (const auto& line : s.lines) {
                // Going on from at + 2 steps over the mark just counted; with at + 1, four stars
                // in a row would count as three marks instead of two.
                for (std::size_t at = line.find("**"); at != std::string::npos; at = line.find("**", at + 2)) ++marks;
            }
        }
    }
    // Five phrases, each with an opening and a closing mark.
    EXPECT_EQ(marks, 10);
}

TEST(NoticePlace, RestsHighestAndNearestTheMiddleClearOfSeats)
{
    // A 1000 × 300 band at the top of a window; the notice is 400 × 50, gap 8.
    const NoticeRect area{0, 70, 1000, 300};
    const NoticeRect topSeat{560, 60, 80, 120};   // just right of the middle
    const NoticeRect dealer{470, 40, 60, 60};      // the middle
    const NoticeRect leftSeat{20, 100, 80, 100};
    struct Case {
        const char* what;
        std::vector<NoticeRect> clear;
        NoticeRect expected;
    };
    // The centred x is (1000 - 400) / 2 = 300. Left of topSeat it is 560 - 8 - 400 = 152; on the
    // right, 648 + 400 would pass 1000. Left of the dealer it is 470 - 8 - 400 = 62. With leftSeat
    // there as well the top line is full, so the notice drops to 40 + 60 + 8 = 108, where it is
    // clear of the dealer and 152 works again.
    const Case cases[] = {
        {"nothing there: the top middle", {}, {300, 70, 400, 50}},
        {"a seat right of the middle: beside it on the same line, on the side with room", {topSeat}, {152, 70, 400, 50}},
        {"the dealer in the middle and a seat right of it: left of the dealer", {dealer, topSeat}, {62, 70, 400, 50}},
        {"no room on the top line: just below the dealer, beside the seat", {dealer, topSeat, leftSeat}, {152, 108, 400, 50}},
        {"the line full: just below what fills it", {{0, 60, 1000, 40}}, {300, 108, 400, 50}},
        {"nowhere at all: the top middle as ever", {{0, 0, 1000, 400}}, {300, 70, 400, 50}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(noticePlace(400, 50, area, c.clear), c.expected) << c.what;
    }
    // A notice wider than the area keeps the area's left edge.
    EXPECT_EQ(noticePlace(1200, 50, area, {}), (NoticeRect{0, 70, 1200, 50}));
}

// A notice that rests somewhere may stay there while it is inside its area and clear of
// everything by the gap; a place found by noticePlace always fits.
TEST(NoticePlace, ARestingNoticeFitsWhileItsPlaceIsClear)
{
    const NoticeRect area{0, 70, 1000, 300};
    const NoticeRect beside{652, 70, 400 - 52, 50}; // right of a seat ending at 644
    const NoticeRect seat{560, 60, 80, 120};
    struct Case {
        const char* what;
        NoticeRect at;
        std::vector<NoticeRect> clear;
        bool fits;
    };
    // The seat ends at 560 + 80 = 640. A notice at 652 is 12 away and fits, ending exactly at the
    // area's right edge of 1000; one at 645 is only 5 away, less than the gap of 8.
    const Case cases[] = {
        {"nothing near", {300, 70, 400, 50}, {}, true},
        {"beside a seat, more than the gap away", beside, {seat}, true},
        {"closer than the gap", {645, 70, 300, 50}, {seat}, false},
        {"on the seat", {500, 70, 400, 50}, {seat}, false},
        {"out over the area's right end", {700, 70, 400, 50}, {}, false},
        {"above the area (under the top bars)", {300, 20, 400, 50}, {}, false},
        {"half a point out, from rounding", {-0.4, 70, 400, 50}, {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(noticeFits(c.at, area, c.clear), c.fits) << c.what;
    }
    // Both functions must agree on the edge: 152 + 400 = 552 leaves exactly 8 to the seat at 560,
    // so a distance equal to the gap has to count as clear. Otherwise a notice would be moved from
    // the place it was just given.
    for (const auto& clear : std::vector<std::vector<NoticeRect>>{{}, {seat}, {seat, {470, 40, 60, 60}}}) {
        EXPECT_TRUE(noticeFits(noticePlace(400, 50, area, clear), area, clear));
    }
}
