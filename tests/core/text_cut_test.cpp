#include "core/text_cut.hpp"

#include <gtest/gtest.h>

namespace parlorix {
namespace {

TEST(TextCut, CutsAtWholeCharacters)
{
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"Annabelle-Marguerite-Ro", 20, "Annabelle-Marguerite"},
        {"short", 20, "short"},
        {"", 20, ""},
        // Two-byte letters: a byte cut at 20 would split the tenth letter.
        {"ééééééééééééééééééééééé", 20, "éééééééééééééééééééé"},
        // A letter with a combining accent counts as one character and stays whole.
        {"abcde\u0301f", 5, "abcde\u0301"},
        // A flag is two code points and a family is joined with zero-width joiners.
        {"\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7", 1, "\U0001F1EF\U0001F1F5"},
        {"x\U0001F468\u200D\U0001F469\u200D\U0001F467y", 2, "x\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"漢字かな交じり文の名前です長い長い長い長い長い", 20, "漢字かな交じり文の名前です長い長い長い長"},
        // The longest emoji sequence, a couple with two skin tones, is ten code points, whole.
        {"\U0001F469\U0001F3FB\u200D\u2764\uFE0F\u200D\U0001F48B\u200D\U0001F468\U0001F3FCz", 1,
         "\U0001F469\U0001F3FB\u200D\u2764\uFE0F\u200D\U0001F48B\u200D\U0001F468\U0001F3FC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutToCharacters(c.text, c.limit), c.expected) << c.text;
    }
}

// A "character" made of a letter and endless combining marks, or of an endless chain of
// joined emoji, keeps only its first code points (never a trailing joiner), so twenty
// characters stay a few hundred bytes whatever they were made of.
TEST(TextCut, OneCharacterNeverCarriesMoreThanTenCodePoints)
{
    std::string marks = "e";
    for (int i = 0; i < 50'000; ++i) marks += "\u0301";
    std::string chain = "\U0001F468";
    for (int i = 0; i < 20'000; ++i) chain += "\u200D\U0001F468";
    std::string many;
    for (int i = 0; i < 30; ++i) many += marks.substr(0, 1 + 2 * 40) + chain.substr(0, 4 + 7 * 30);

    std::string tenMarks = "e";
    for (int i = 0; i < 9; ++i) tenMarks += "\u0301";
    EXPECT_EQ(cutToCharacters(marks + "x", 2), tenMarks + "x");
    // Ten code points would end on a joiner: the chain stops at the fifth man.
    EXPECT_EQ(cutToCharacters(chain, 20), chain.substr(0, 4 + 7 * 4));
    const std::string cut = cutToCharacters(many, 20);
    EXPECT_LE(cut.size(), 20u * 10 * 4);
    EXPECT_EQ(cut, cutToCharacters(cut, 20)); // a second cut changes nothing
}

TEST(TextCut, StopsBeforeTheCharacterThatPassesTheBytes)
{
    EXPECT_EQ(cutToCharacters("abcdef", 20, 4), "abcd");
    // "é" is two bytes: the third would end at byte 6.
    EXPECT_EQ(cutToCharacters("ééé", 20, 5), "éé");
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467"; // 18 bytes
    EXPECT_EQ(cutToCharacters(family + family, 20, 30), family);
    EXPECT_EQ(cutToCharacters(family, 20, 17), "");
}

} // namespace
} // namespace parlorix
