#include "core/atomic_file.hpp"
#include "core/localizer.hpp"
#include "poker/hand_value.hpp"
#include "support/language_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <utility>

using namespace parlorix;
using parlorix::testing::languageTable;
using parlorix::testing::translatedLanguages;

namespace {

// What a text asks of its values, as the formatter reads it: the set of (value number, kind)
// pairs, kind 'i' for an integer and '@' for a text. Unnumbered placeholders take the values in
// order; a translation may number them to put them in another order.
struct Placeholders {
    std::set<std::pair<std::size_t, char>> slots;
    std::vector<std::size_t> order; // the value numbers in the order the text shows them
    bool numbered = false;
    bool unnumbered = false;

    bool hasTwoOfOneKind() const
    {
        std::map<char, int> counts;
        for (const auto& [number, kind] : slots) ++counts[kind];
        return counts['i'] >= 2 || counts['@'] >= 2;
    }
};

Placeholders placeholdersOf(std::string_view s)
{
    Placeholders p;
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != '%') continue;
        if (s[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t position = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') position = position * 10 + (s[j++] - '0');
        const bool positional = j > i + 1 && j < s.size() && s[j] == '$' && position > 0;
        j = positional ? j + 1 : i + 1;
        char kind = 0;
        std::size_t len = 0;
        if (j < s.size() && s[j] == '@') {
            kind = '@';
            len = 1;
        } else {
            for (std::string_view c : {"lld", "lli", "llu", "ld", "li", "lu", "d", "i", "u"}) {
                if (s.substr(j, c.size()) == c) {
                    kind = 'i';
                    len = c.size();
                    break;
                }
            }
        }
        if (!kind) continue;
        (positional ? p.numbered : p.unnumbered) = true;
        p.slots.insert({positional ? position : ++next, kind});
        p.order.push_back(positional ? position : next);
        i = j + len - 1;
    }
    return p;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t';
}

} // namespace

TEST(LanguageTables, PlaceholderReaderAgreesWithTheFormatter)
{
    struct Case {
        const char* text;
        std::set<std::pair<std::size_t, char>> slots;
    };
    const Case cases[] = {
        {"%@ wins %lld", {{1, '@'}, {2, 'i'}}},
        {"%2$lld from %1$@", {{1, '@'}, {2, 'i'}}},
        {"100%% sure", {}},
        {"50% off", {}},
        {"%d and %ld", {{1, 'i'}, {2, 'i'}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeholdersOf(c.text).slots, c.slots) << c.text;
    }
    // Two texts with the same slots fill in the same values, whatever their order.
    EXPECT_EQ(formatText("%1$@ übernimmt den Platz von %2$@.", {std::string("Ann"), std::string("Bo")}),
              "Ann übernimmt den Platz von Bo.");
}

// Every translated text takes exactly the values its English key is given, each as the same
// kind, and keeps the spaces at its ends (some texts are joined to a number or a name).
TEST(LanguageTables, EveryEntryFillsTheSameValuesAsItsEnglishText)
{
    const auto codes = translatedLanguages();
    ASSERT_TRUE(std::find(codes.begin(), codes.end(), "de") != codes.end());
    for (const auto& code : codes) {
        SCOPED_TRACE(code);
        const Localizer::Table table = languageTable(code);
        ASSERT_GT(table.size(), 100u);
        for (const auto& [english, text] : table) {
            EXPECT_FALSE(text.empty()) << english;
            const Placeholders want = placeholdersOf(english);
            const Placeholders got = placeholdersOf(text);
            EXPECT_EQ(got.slots, want.slots) << english << " → " << text;
            // Mixing numbered and unnumbered placeholders makes the order hard to read.
            EXPECT_FALSE(got.numbered && got.unnumbered) << text;
            if (!english.empty() && !text.empty()) {
                EXPECT_EQ(isSpace(english.front()), isSpace(text.front())) << '"' << english << '"';
                EXPECT_EQ(isSpace(english.back()), isSpace(text.back())) << '"' << english << '"';
            }
            EXPECT_EQ(english.find("**") != std::string::npos, text.find("**") != std::string::npos) << english;
        }
    }
}

// The translations that put a text's values in another order than English, and the order each
// reads them in. A reader of the language checked each: "%1$@が%3$@で%2$lldを獲得" names
// the hand before the amount.
const std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> kReordered = {
    {{"ja", "%@ XP in all \u00B7 %lld to level %lld"}, {1, 3, 2}},
    {{"ko", "%@ XP in all \u00B7 %lld to level %lld"}, {1, 3, 2}},
    {{"ja", "%@ wins %lld with %@"}, {1, 3, 2}},
    {{"ko", "%@ wins %lld with %@"}, {1, 3, 2}},
    {{"ja", "You win %lld with %@"}, {2, 1}},
    {{"ko", "You win %lld with %@"}, {2, 1}},
    // "1戦0勝": the games played come before the games won.
    {{"ja", "%lld won of %lld  \u00B7  +%lld \u2605"}, {2, 1, 3}},
    {{"ja", "%lld won of %lld  \u00B7  %lld \u2605"}, {2, 1, 3}},
    {{"ja", "%lld won of %lld  \u00B7  +%lld pts"}, {2, 1, 3}},
    {{"ja", "%lld won of %lld  \u00B7  %lld pts"}, {2, 1, 3}},
};

// Languages that build a sentence in another order than English (the verb last, the measure
// before the thing): there a text with two values of one kind numbers them, so that whoever
// words it says which number is the level and which the XP still to go.
const std::set<std::string> kNumberingLanguages = {"ja", "ko", "zh-Hans", "zh-Hant"};

// The values of every text come in the order its language reads them: English order, or the
// order listed above. Kinds alone cannot tell two numbers apart; this catches a text reworded
// around its values without moving them, and a renumbering nobody meant.
TEST(LanguageTables, EveryTranslationFillsItsValuesInTheOrderItReadsThem)
{
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& code : translatedLanguages()) {
        SCOPED_TRACE(code);
        for (const auto& [english, text] : languageTable(code)) {
            const Placeholders want = placeholdersOf(english);
            if (want.order.size() < 2) continue;
            const Placeholders got = placeholdersOf(text);
            const auto listed = kReordered.find({code, english});
            if (listed != kReordered.end()) seen.insert(listed->first);
            EXPECT_EQ(got.order, listed != kReordered.end() ? listed->second : want.order)
                << english << " \u2192 " << text;
            if (kNumberingLanguages.contains(code) && want.hasTwoOfOneKind()) {
                EXPECT_TRUE(got.numbered) << "number the values: " << english << " \u2192 " << text;
            }
        }
    }
    // A listed order names a text that is still there.
    EXPECT_EQ(seen.size(), kReordered.size());
}

// French sets : ; ! ? and the inside of « » apart with a narrow no-break space (U+202F), and
// groups the digits of an amount with it too; a plain or wide space would break the line or
// look loose. A colon between two words ("hôte:port") is not punctuation.
TEST(LanguageTables, FrenchPunctuationAndDigitGroupsUseTheNarrowNoBreakSpace)
{
    const std::string narrow = "\u202F";
    const auto before = [&](const std::string& text, std::size_t at) {
        return at >= narrow.size() && text.compare(at - narrow.size(), narrow.size(), narrow) == 0;
    };
    const auto isBlank = [](char c) { return c == ' ' || c == '\n'; };
    for (const auto& [english, text] : languageTable("fr")) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ';' || c == '!' || c == '?') {
                EXPECT_TRUE(before(text, i)) << '"' << text << "\" before " << c;
            } else if (c == ':' && (i == 0 || isBlank(text[i - 1]) || i + 1 == text.size() || isBlank(text[i + 1]))) {
                EXPECT_TRUE(before(text, i)) << '"' << text << "\" before :";
            } else if (c >= '0' && c <= '9' && i + 3 < text.size()) {
                // "1 500": a digit, a space of any kind but the narrow one, three digits.
                const bool plain = text[i + 1] == ' ';
                const bool wide = text.compare(i + 1, 2, "\u00A0") == 0;
                const std::size_t after = i + 1 + (plain ? 1 : 2);
                if ((plain || wide) && after + 3 <= text.size() &&
                    std::all_of(text.begin() + after, text.begin() + after + 3, [](char d) { return d >= '0' && d <= '9'; })) {
                    ADD_FAILURE() << '"' << text << "\" groups digits with a breaking or wide space";
                }
            }
        }
        for (std::size_t at = text.find("\u00AB"); at != std::string::npos; at = text.find("\u00AB", at + 1)) {
            EXPECT_EQ(text.compare(at + 2, narrow.size(), narrow), 0) << text;
        }
        for (std::size_t at = text.find("\u00BB"); at != std::string::npos; at = text.find("\u00BB", at + 1)) {
            EXPECT_TRUE(before(text, at)) << text;
        }
    }
}

// Japanese ends a sentence with the full-width ！ and ？, never the narrow ASCII marks.
TEST(LanguageTables, JapaneseUsesFullWidthExclamationAndQuestionMarks)
{
    for (const auto& [english, text] : languageTable("ja")) {
        EXPECT_EQ(text.find_first_of("!?"), std::string::npos) << text;
    }
}

// One word for one thing: each game word reads as the language's glossary (i18n/glossary) has
// it, never as a second word for the same thing that a text slipped in. Each row is a word the
// glossary does not use and the one it does.
TEST(LanguageTables, EachGameWordIsTheGlossarysOwn)
{
    struct Avoided {
        const char* code;
        const char* word;
        const char* glossary;
    };
    const Avoided rows[] = {
        {"ja", "\u53CB\u3060\u3061", "\u30D5\u30EC\u30F3\u30C9"},                    // 友だち → フレンド
        {"ja", "\u30B3\u30F3\u30D4\u30E5\u30FC\u30BF\u30FC\u30D7\u30EC\u30A4\u30E4\u30FC",
         "\u30B3\u30F3\u30D4\u30E5\u30FC\u30BF\u30FC"},                               // コンピュータープレイヤー → コンピューター
        {"ja", "\u4ECA\u65E5\u306E\u914D\u308A", "\u30C7\u30A4\u30EA\u30FC\u30C7\u30A3\u30FC\u30EB"}, // 今日の配り → デイリーディール
        {"de", "Schieben", "Checken"}, // the 2048 cards still slide: "um sie zu schieben"
        {"de", "schiebst", "checkst"},
        {"de", "schiebt", "checkt"},
        {"de", "Zuguhr", "Bedenkzeit"},
        {"de", "Wetten", "Eins\u00E4tze"},
        {"de", "Telefon", "Handy"},
        {"zh-Hans", "\u4F60\u7684\u670B\u53CB", "\u597D\u53CB"}, // 你的朋友 → 好友
        {"zh-Hant", "\u4F60\u7684\u670B\u53CB", "\u597D\u53CB"},
    };
    for (const Avoided& row : rows) {
        for (const auto& [english, text] : languageTable(row.code)) {
            EXPECT_EQ(text.find(row.word), std::string::npos)
                << row.code << ": \"" << text << "\" says " << row.word << ", the glossary " << row.glossary;
        }
    }
}

// Every English text has its translation in every table, so a player who picks a language
// never meets English.
TEST(LanguageTables, EveryTableTranslatesEveryEnglishText)
{
    const Localizer::Table english = languageTable("en");
    ASSERT_FALSE(english.empty());
    for (const auto& code : translatedLanguages()) {
        const Localizer::Table table = languageTable(code);
        std::ostringstream missing;
        std::size_t count = 0;
        for (const auto& [key, value] : english) {
            if (!table.contains(key)) {
                ++count;
                missing << "\n  \"" << key << '"';
            }
        }
        // A new English text needs its translation in every table of i18n/ in the same change.
        EXPECT_EQ(count, 0u) << count << " English texts have no translation in i18n/" << code
                             << ".json:" << missing.str();
    }
}

// Hand names are built from a pattern and a rank's name, and French elides "de" before "As":
// every rank, in every name made with "de", reads as a French player writes it.
TEST(LanguageTables, FrenchHandNamesForEveryRank)
{
    Localizer::shared().setLanguage("fr", languageTable("fr"));
    const auto score = [](HandCategory category, std::initializer_list<int> ranks) {
        return makeScore(category, std::span<const int>(ranks.begin(), ranks.size()));
    };
    const std::vector<std::string> plurals{"Deux", "Trois", "Quatre", "Cinq", "Six",   "Sept", "Huit",
                                           "Neuf", "Dix",   "Valets", "Dames", "Rois", "As"};
    for (int rank = 2; rank <= 14; ++rank) {
        const std::string& name = plurals[static_cast<std::size_t>(rank - 2)];
        const std::string of = rank == 14 ? "d'" + name : "de " + name;
        const int other = rank == 2 ? 3 : 2;
        const Card hole[] = {{rank, Suit::clubs}, {rank, Suit::hearts}};
        const std::vector<std::string> names{
            HandValue::localizedName(score(HandCategory::onePair, {rank})),
            HandValue::localizedName(score(HandCategory::threeOfAKind, {rank})),
            HandValue::localizedName(score(HandCategory::fourOfAKind, {rank})),
            HandValue::localizedName(score(HandCategory::fullHouse, {rank, other})),
            HandValue::localizedStartingName(hole),
            HandValue::rankPhrase("Pair of %@", rank, true),
        };
        const std::vector<std::string> expected{
            "Paire " + of,
            "Brelan " + of,
            "Carré " + of,
            "Full aux " + name + " par les " + plurals[static_cast<std::size_t>(other - 2)],
            "Paire " + of + " servie",
            "Paire " + of,
        };
        EXPECT_EQ(names, expected) << rank;
        // A name stored in English reads the same once shown.
        EXPECT_EQ(HandValue::localizeStoredName(HandValue::englishName(score(HandCategory::onePair, {rank}))),
                  "Paire " + of);
    }
    EXPECT_EQ(HandValue::localizedName(score(HandCategory::fullHouse, {8, 14})), "Full aux Huit par les As");
    EXPECT_EQ(HandValue::localizedName(score(HandCategory::highCard, {14})), "Hauteur As");
    EXPECT_EQ(HandValue::localizeStoredName("Pocket Aces"), "Paire d'As servie");
    Localizer::shared().setLanguage("en", {});
}
