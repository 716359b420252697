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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutToCharacters(c.text, c.limit), c.expected) << c.text;
    }
}

} // namespace
} // namespace parlorix
