/*
 * Checks felts, card backs and avatar frames against tables written out by hand: their raw values,
 * titles, unlock levels and colours, and the texts listing what opens between two levels. It also
 * checks the suit colours with and without four-colour mode. The first two tests expect English
 * texts, so they hold only while English is the language in use; the last one applies a German
 * table through its fixture.
 */
#include "profile/cosmetics.hpp"

#include "profile_test_support.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using Strings = std::vector<std::string>;
using CosmeticsLanguage = parlorix::testing::LanguageFixture;

TEST(Cosmetics, RawValuesTitlesAndUnlockLevels)
{
    struct Row {
        std::string raw, title;
        std::int64_t level;
    };
    // Rows are matched by position, so a family's order is checked too. The size check comes first
    // because the loop indexes both lists; when it fails it leaves only this lambda, and the next
    // family is still checked.
    auto check = [](const auto& all, const std::vector<Row>& rows, auto fromRaw) {
        ASSERT_EQ(std::size(all), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].raw);
            EXPECT_EQ(rawValue(all[i]), rows[i].raw);
            EXPECT_EQ(fromRaw(rows[i].raw), all[i]);
            EXPECT_EQ(title(all[i]), rows[i].title);
            EXPECT_EQ(unlockLevel(all[i]), rows[i].level);
        }
    };
    // A raw value is not its title in lower case: the felt "jade" shows as "Mint", while the card
    // back "jade" shows as "Jade".
    check(kAllFeltStyles,
          {{"jade", "Mint", 1}, {"midnight", "Midnight", 1}, {"burgundy", "Burgundy", 3},
           {"charcoal", "Charcoal", 6}, {"amethyst", "Amethyst", 10}, {"ember", "Ember", 15}},
          feltStyleFromRaw);
    check(kAllCardBackStyles,
          {{"lacquer", "Lacquer", 1}, {"jade", "Jade", 1}, {"midnight", "Midnight", 4},
           {"ink", "Ink", 8}, {"amethyst", "Amethyst", 12}},
          cardBackStyleFromRaw);
    check(kAllAvatarFrames,
          {{"none", "Plain", 1}, {"bronze", "Bronze", 2}, {"silver", "Silver", 5},
           {"gold", "Gold", 10}, {"jade", "Jade", 15}, {"ruby", "Ruby", 20}},
          avatarFrameFromRaw);

    // Lookup is exact: another case, a leading space, an empty text or a title ("mint") finds
    // nothing.
    for (const char* text : {"Jade", "mint", "", "JADE", " jade"}) {
        EXPECT_FALSE(feltStyleFromRaw(text)) << text;
    }
    EXPECT_FALSE(cardBackStyleFromRaw("Ink"));
    EXPECT_FALSE(avatarFrameFromRaw("plain"));
    static_assert(Unlockable<FeltStyle> && Unlockable<CardBackStyle> && Unlockable<AvatarFrame>);
}

TEST(Cosmetics, UnlocksBetweenLevels)
{
    struct Row {
        std::int64_t from, to;
        Strings items;
    };
    // The lower level is excluded and the upper included: 4 to 5 gives the Silver frame of level 5
    // but not the Midnight cards of level 4. Equal or reversed levels give an empty list.
    const Row rows[] = {
        {0, 1, {"Mint felt", "Midnight felt", "Lacquer cards", "Jade cards", "Plain frame"}},
        {1, 2, {"Bronze frame"}},
        {2, 3, {"Burgundy felt"}},
        {4, 5, {"Silver frame"}},
        {9, 10, {"Amethyst felt", "Gold frame"}},
        // Ordered by family, then by case, not by level; the whole range opens twelve items.
        {1, 20,
         {"Burgundy felt", "Charcoal felt", "Amethyst felt", "Ember felt", "Midnight cards",
          "Ink cards", "Amethyst cards", "Bronze frame", "Silver frame", "Gold frame",
          "Jade frame", "Ruby frame"}},
        {5, 5, {}},
        {6, 4, {}},
        {20, 40, {}},
        {-5, 0, {}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(unlocksBetween(row.from, row.to), row.items) << row.from << " to " << row.to;
    }
}

TEST(Cosmetics, ColoursOfFeltsFramesAndSuits)
{
    EXPECT_EQ(light(FeltStyle::jade), (SrgbColor{0.56, 0.89, 0.78}));
    EXPECT_EQ(mid(FeltStyle::burgundy), (SrgbColor{0.42, 0.08, 0.14}));
    EXPECT_EQ(dark(FeltStyle::ember), (SrgbColor{0.28, 0.12, 0.04}));

    EXPECT_TRUE(colors(AvatarFrame::none).empty());
    for (const AvatarFrame f : kAllAvatarFrames) {
        if (f != AvatarFrame::none) {
            EXPECT_EQ(colors(f).size(), 2u) << rawValue(f);
        }
    }
    EXPECT_EQ(colors(AvatarFrame::silver), (std::vector<SrgbColor>{SrgbColor::grey(0.96), SrgbColor::grey(0.55)}));

    // Only clubs and diamonds change in four-colour mode.
    for (const Suit s : kAllSuits) {
        const bool changes = s == Suit::clubs || s == Suit::diamonds;
        EXPECT_EQ(color(s, false) != color(s, true), changes) << rawValue(s);
    }
    EXPECT_EQ(color(Suit::hearts, true), (SrgbColor{0.80, 0.10, 0.14}));
    // Without four colours the two red suits share one colour.
    EXPECT_EQ(color(Suit::diamonds, false), color(Suit::hearts, false));
    EXPECT_EQ(color(Suit::diamonds, true), (SrgbColor{0.10, 0.36, 0.86}));
    EXPECT_EQ(color(Suit::spades, true), (SrgbColor{0.23, 0.13, 0.33}));
}

TEST_F(CosmeticsLanguage, UnlockTextsAreLocalizedAsOneUnit)
{
    // The pattern places the name, so "Burgund" comes after "Filz". "%@ frame" has no entry here,
    // so that text stays English.
    writeTable("de", R"({"Burgundy": "Burgund", "%@ felt": "Filz %@", "Bronze": "Bronze"})");
    applyLanguage(AppLanguage::de);
    EXPECT_EQ(unlocksBetween(1, 3), (Strings{"Filz Burgund", "Bronze frame"}));
}
