/*
 * Checks how packed hand scores become text, in English and through a language table. The English
 * name is the stored form. localizedName translates from a score, while localizeStoredName has the
 * English text alone to work from, so it must recognise what englishName can produce. Language
 * guards install the tables that the translated checks read.
 */
#include "poker/hand_value.hpp"
#include "localizer_guard.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

namespace {

// Packs the category above bit 20 and the ranks into four-bit slots from bit 16 down: a pair of
// sixes with A 9 2 is 0x16E920. The span points into the list's own array, which lives until the
// end of the caller's full expression, so it can be read during the call but must not be kept.
std::uint32_t scoreOf(HandCategory category, std::initializer_list<int> ranks)
{
    return makeScore(category, std::span<const int>(ranks.begin(), ranks.size()));
}

} // namespace

TEST(HandNames, EnglishFormsOfEveryCategory)
{
    struct Case {
        std::uint32_t score;
        const char* name;
    };
    const std::vector<Case> cases = {
        {scoreOf(HandCategory::highCard, {13, 9, 5, 3, 2}), "King-high"},
        {scoreOf(HandCategory::onePair, {6, 14, 9, 2}), "Pair of Sixes"},
        {scoreOf(HandCategory::onePair, {2, 14, 9, 3}), "Pair of Twos"},
        {scoreOf(HandCategory::twoPair, {10, 3, 2}), "Tens and Threes"},
        {scoreOf(HandCategory::threeOfAKind, {11, 5, 4}), "Three Jacks"},
        {scoreOf(HandCategory::straight, {5}), "Five-high Straight"},
        {scoreOf(HandCategory::flush, {12, 8, 7, 4, 2}), "Queen-high Flush"},
        {scoreOf(HandCategory::fullHouse, {6, 14}), "Sixes full of Aces"},
        {scoreOf(HandCategory::fourOfAKind, {8, 13}), "Four Eights"},
        {scoreOf(HandCategory::straightFlush, {13}), "King-high Straight Flush"},
        {scoreOf(HandCategory::straightFlush, {14}), "Royal Flush"},
        // Slot values that are not ranks read as two; an unknown category has no name.
        {scoreOf(HandCategory::onePair, {0}), "Pair of Twos"},
        {scoreOf(HandCategory::highCard, {15}), "Two-high"},
        {0xA00000u, ""},
    };
    for (const auto& c : cases) {
        // In hex, a failing score shows one digit for the category and one for each rank. No table
        // is installed here, so the localized name has to equal the English one.
        EXPECT_EQ(HandValue::englishName(c.score), c.name) << std::hex << c.score;
        EXPECT_EQ(HandValue::localizedName(c.score), c.name) << std::hex << c.score;
    }
    // A number outside 2 to 14 falls back to two, below the range as well as above it.
    EXPECT_EQ(HandValue::rankName(1), "Two");
    EXPECT_EQ(HandValue::rankPluralName(6), "Sixes");
    EXPECT_EQ(HandValue::rankPluralName(99), "Twos");
}

TEST(HandNames, LocalizedFormsUseTheLanguageTable)
{
    test_support::LanguageGuard german("de", {{"Pair of %@", "Paar %@"},
                                         {"Aces", "Asse"},
                                         {"Ace", "Ass"},
                                         {"Five", "Fünf"},
                                         {"%@-high Straight", "Straße bis %@"},
                                         {"%@ full of %@", "Full House, %@ und %@"},
                                         {"Kings", "Könige"},
                                         {"Royal Flush", "Royal Flush!"},
                                         {"Full House", "Volles Haus"}});
    EXPECT_EQ(HandValue::localizedName(scoreOf(HandCategory::onePair, {14, 9, 5, 2})), "Paar Asse");
    EXPECT_EQ(HandValue::localizedName(scoreOf(HandCategory::fullHouse, {13, 14})),
              "Full House, Könige und Asse");
    EXPECT_EQ(HandValue::localizedName(scoreOf(HandCategory::straightFlush, {14})), "Royal Flush!");
    // The table has no entry for Four %@, so the pattern stays English while the rank is still
    // translated: the two are looked up apart, and each falls back by itself.
    EXPECT_EQ(HandValue::localizedName(scoreOf(HandCategory::fourOfAKind, {14, 2})), "Four Asse");
    // The category title has its own key, separate from the pattern that names a full house by its
    // ranks.
    EXPECT_EQ(title(HandCategory::fullHouse), "Volles Haus");
    // Stored names stay English and are translated when shown.
    EXPECT_EQ(HandValue::englishName(scoreOf(HandCategory::onePair, {14, 9, 5, 2})), "Pair of Aces");
    EXPECT_EQ(HandValue::localizeStoredName("Pair of Aces"), "Paar Asse");
    EXPECT_EQ(HandValue::localizeStoredName("Five-high Straight"), "Straße bis Fünf");
    EXPECT_EQ(HandValue::localizeStoredName(""), "");
    // Ones is not a rank name, so the text is not recognised and comes back unchanged.
    EXPECT_EQ(HandValue::localizeStoredName("Pair of Ones"), "Pair of Ones");
}

TEST(HandNames, EveryEnglishNameIsAStoredName)
{
    // Patterns marked in the table show whether a stored name was recognised.
    Localizer::Table marked;
    // The ranks themselves have no entry and stay English, so a recognised Pair of Sixes comes
    // back as <Pair of Sixes>, and an unrecognised one would come back without the brackets.
    for (const char* p : {"%@-high", "Pair of %@", "%@ and %@", "Three %@", "%@-high Straight",
                          "%@-high Flush", "%@ full of %@", "Four %@", "%@-high Straight Flush",
                          "Royal Flush"}) {
        marked[p] = std::string("<") + p + ">";
    }
    // Names a language may translate whole are looked up whole.
    for (const char* p : {"Pair of Aces", "Three Aces", "Four Aces"}) {
        marked[p] = std::string("<") + p + ">";
    }
    test_support::LanguageGuard guard("xx", marked);
    int names = 0;
    for (HandCategory c : kAllHandCategories) {
        for (int r1 = 2; r1 <= 14; ++r1) {
            for (int r2 = 2; r2 <= 14; ++r2) {
                // Names with one rank need a single pass, so r2 stays at 2 for them. Two pair puts
                // the higher rank first, a full house needs two different ranks, and a straight is
                // at least five-high because the ace can count low.
                const bool twoRanks = c == HandCategory::twoPair || c == HandCategory::fullHouse;
                if (!twoRanks && r2 != 2) continue;
                if (c == HandCategory::twoPair && r2 >= r1) continue;
                if (c == HandCategory::fullHouse && r2 == r1) continue;
                if ((c == HandCategory::straight || c == HandCategory::straightFlush) && r1 < 5) continue;
                const auto english = HandValue::englishName(scoreOf(c, {r1, r2}));
                EXPECT_EQ(HandValue::localizeStoredName(english), "<" + english + ">") << english;
                ++names;
            }
        }
    }
    // Five categories with one of 13 ranks give 65, two pair 13 * 12 / 2 = 78, full houses 13 * 12
    // = 156 and the two kinds of straight 10 each: 319 names. The total guards against a filter
    // above that skips too much.
    EXPECT_EQ(names, 13 * 5 + 78 + 156 + 10 * 2);
}
