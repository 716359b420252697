// The typography of each table, as its readers set type: the punctuation of Japanese and
// Chinese, the spaces between a number and its unit, Han beside Latin letters, particles.
#include "core/atomic_file.hpp"
#include "core/localizer.hpp"
#include "core/utf8.hpp"
#include "poker/hand_value.hpp"
#include "support/language_tables.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

using namespace parlorix;
using parlorix::testing::languageTable;

namespace {

bool isHan(char32_t c)
{
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

bool isLatinOrDigit(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A placeholder's text stands for a number: "%lld", "%2$lld". Texts are checked with each
// number placeholder read as the digit it becomes.
std::string withNumbersAsDigits(std::string text)
{
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '$')) ++end;
        if (text.compare(end, 3, "lld") == 0) text.replace(at, end + 3 - at, 1, '5');
    }
    return text;
}

// Each filled text ("%@", "%2$@") read as a digit, for the texts that fill in an amount the
// program wrote out itself.
std::string withTextsAsDigits(std::string text)
{
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '$')) ++end;
        if (end < text.size() && text[end] == '@') text.replace(at, end + 1 - at, 1, '5');
    }
    return text;
}

bool isJapanese(char32_t c)
{
    return (c >= 0x3000 && c <= 0x30FF) || isHan(c) || (c >= 0xFF01 && c <= 0xFF5E);
}

// Where Han and a Latin letter or digit touch without the space Chinese sets between them.
std::vector<std::string> tightHanLatin(const std::string& text)
{
    std::vector<std::string> found;
    const std::u32string s = utf8::decode(withNumbersAsDigits(text));
    for (std::size_t i = 1; i < s.size(); ++i) {
        if ((isHan(s[i - 1]) && isLatinOrDigit(s[i])) || (isLatinOrDigit(s[i - 1]) && isHan(s[i]))) {
            found.push_back(utf8::encode(s.substr(i - 1, 2)));
        }
    }
    return found;
}

} // namespace

// Japanese and Chinese write the colon and the brackets full width (：（）) and set no space
// around them; the ASCII ": " and " (" of English look loose and sit low in a CJK line. Korean
// sets Latin punctuation with spaces, as its readers write it. A colon inside a word
// ("host:port", "主机:端口", "chat.example.org:5222") is not punctuation.
TEST(LanguageTypography, JapaneseAndChineseUseFullWidthColonsAndBrackets)
{
    for (const std::string code : {"ja", "zh-Hans", "zh-Hant"}) {
        SCOPED_TRACE(code);
        for (const auto& [english, text] : languageTable(code)) {
            EXPECT_EQ(text.find_first_of("()"), std::string::npos) << text;
            for (std::size_t at = text.find(':'); at != std::string::npos; at = text.find(':', at + 1)) {
                const bool wordAfter = at + 1 < text.size() && text[at + 1] != ' ' && text[at + 1] != '\n';
                EXPECT_TRUE(wordAfter) << "ASCII colon: " << text;
            }
        }
    }
}

// Japanese writes a level with its number, one word: レベル5, never レベル 5 in one text and
// レベル5 in the next.
TEST(LanguageTypography, JapaneseWritesTheLevelWithItsNumber)
{
    for (const auto& [english, text] : languageTable("ja")) {
        const std::string shown = withNumbersAsDigits(text);
        EXPECT_EQ(shown.find("レベル "), std::string::npos) << text;
    }
}

// Japanese sets no space inside a line of Japanese ("ヒント：オン", "ターボ・シット&ゴー", not
// "ヒント オン"), and a number and its ★ are one word ("各15★", "+2★"), the same in every
// text. After a full-width ！ or ？ the dot of a list keeps its space ("21！ · +2★").
TEST(LanguageTypography, JapaneseSetsNoSpaceInsideAWordOrBetweenWords)
{
    for (const auto& [english, text] : languageTable("ja")) {
        const std::u32string s = utf8::decode(withTextsAsDigits(withNumbersAsDigits(text)));
        for (std::size_t i = 1; i + 1 < s.size(); ++i) {
            if (s[i] != U' ') continue;
            EXPECT_FALSE(isJapanese(s[i - 1]) && isJapanese(s[i + 1])) << text;
            EXPECT_FALSE(s[i - 1] >= U'0' && s[i - 1] <= U'9' && s[i + 1] == U'\u2605') << text;
        }
        EXPECT_EQ(text.find("\uFF01\u00B7"), std::string::npos) << text;
        EXPECT_EQ(text.find("\uFF1F\u00B7"), std::string::npos) << text;
    }
}

// French, German and Spanish set a no-break space between a number and its unit ("5 s",
// "3 min", "+30 XP", "120 Pkt."), French the narrow one it also groups digits with; "5s" is
// English, and a plain space lets the line break between the number and its unit.
TEST(LanguageTypography, UnitsStandApartFromTheirNumberWithANoBreakSpace)
{
    const std::vector<std::pair<std::string, std::string>> languages = {
        {"fr", "\u202F"}, {"de", "\u00A0"}, {"es", "\u00A0"}};
    const std::vector<std::string> units = {"s", "min", "Min.", "Sek.", "XP", "Pkt.", "pts"};
    for (const auto& [code, space] : languages) {
        SCOPED_TRACE(code);
        for (const auto& [english, text] : languageTable(code)) {
            // A filled text before XP is an amount the program wrote out ("1,500 XP in all").
            const std::string shown = withTextsAsDigits(withNumbersAsDigits(text));
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (shown[i] < '0' || shown[i] > '9') continue;
                for (const std::string& unit : units) {
                    for (const std::string& gap : {std::string(), std::string(" "), space}) {
                        const std::size_t at = i + 1 + gap.size();
                        if (shown.compare(i + 1, gap.size(), gap) != 0 || shown.compare(at, unit.size(), unit) != 0) continue;
                        const char after = at + unit.size() < shown.size() ? shown[at + unit.size()] : ' ';
                        if (std::isalpha(static_cast<unsigned char>(after))) continue; // a word, not a unit
                        EXPECT_EQ(gap, space) << text;
                    }
                }
            }
        }
    }
}

// Chinese sets a space between Han and a Latin letter or a digit, and none between Han
// characters: in every text, and in every hand name, whose rank letters come from a value.
TEST(LanguageTypography, ChineseSpacesLatinAndDigitsFromHan)
{
    for (const std::string code : {"zh-Hans", "zh-Hant"}) {
        SCOPED_TRACE(code);
        const Localizer::Table table = languageTable(code);
        for (const auto& [english, text] : table) {
            EXPECT_EQ(tightHanLatin(text), std::vector<std::string>{}) << text;
        }
        Localizer::shared().setLanguage(code, table);
        for (int category = 0; category <= 8; ++category) {
            for (int rank = 2; rank <= 14; ++rank) {
                const int ranks[] = {rank, rank == 2 ? 3 : 2};
                const std::string name =
                    HandValue::localizedName(makeScore(static_cast<HandCategory>(category), std::span<const int>(ranks, 2)));
                EXPECT_EQ(tightHanLatin(name), std::vector<std::string>{}) << name;
            }
        }
    }
    Localizer::shared().setLanguage("en", {});
}

// A negative figure takes the true minus (U+2212), as the program writes every number it fills
// in: "−15点" beside a filled "−1,200", never the shorter ASCII hyphen. A hyphen between two
// ranks ("J-10") or two values joins them and stays.
TEST(LanguageTypography, NegativeFiguresTakeTheTrueMinus)
{
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '@'; };
    for (const auto& code : parlorix::testing::translatedLanguages()) {
        SCOPED_TRACE(code);
        for (const auto& [english, text] : languageTable(code)) {
            const std::string shown = withNumbersAsDigits(text);
            for (std::size_t at = shown.find('-'); at != std::string::npos; at = shown.find('-', at + 1)) {
                const bool figureAfter = at + 1 < shown.size() && shown[at + 1] >= '0' && shown[at + 1] <= '9';
                const bool joinsAWord = at > 0 && isWordChar(shown[at - 1]);
                EXPECT_FALSE(figureAfter && !joinsAWord) << text;
            }
        }
    }
}

// A value filled into a Chinese text may be a name or a time ("Ana", "1:30"): it stands apart
// from Han as a Latin word does ("Ana 的牌桌", "在 1:30 后"). Only the values that are always
// Chinese words themselves (a colour, a place) may touch Han; they are listed here.
TEST(LanguageTypography, ChineseSpacesAFilledNameOrTimeFromHan)
{
    const std::set<std::string> hanValues = {
        "%@ felt", "%@ cards", "%@ frame", "%@ belt", "%@ avatar frame", "Level %lld: %@ belt!",
        "Level %lld, %@ belt", "%@ Sit & Go", "You finished %@", "You finish %@", "%@ finishes %@"};
    for (const std::string code : {"zh-Hans", "zh-Hant"}) {
        SCOPED_TRACE(code);
        for (const auto& [english, text] : languageTable(code)) {
            if (hanValues.contains(english)) continue;
            std::string filled = text;
            for (std::size_t at = filled.find('%'); at != std::string::npos; at = filled.find('%', at + 1)) {
                std::size_t end = at + 1;
                while (end < filled.size() && ((filled[end] >= '0' && filled[end] <= '9') || filled[end] == '$')) ++end;
                if (end < filled.size() && filled[end] == '@') filled.replace(at, end + 1 - at, "Ana");
            }
            EXPECT_EQ(tightHanLatin(filled), std::vector<std::string>{}) << text;
        }
    }
}
