#include "core/atomic_file.hpp"
#include "core/localizer.hpp"
#include "poker/hand_value.hpp"
#include "support/language_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <utility>

using namespace parlorix;
using parlorix::testing::translatedLanguages;

namespace {

Localizer::Table tableOf(const std::string& code)
{
    const auto text = readFile(std::filesystem::path(PARLORIX_SOURCE_DIR) / "i18n" / (code + ".json"));
    EXPECT_TRUE(text) << code;
    auto table = Localizer::parseTable(text.value_or(""));
    EXPECT_TRUE(table) << code;
    return table.value_or(Localizer::Table{});
}

// What a text asks of its values, as the formatter reads it: the set of (value number, kind)
// pairs, kind 'i' for an integer and '@' for a text. Unnumbered placeholders take the values in
// order; a translation may number them to put them in another order.
struct Placeholders {
    std::set<std::pair<std::size_t, char>> slots;
    bool numbered = false;
    bool unnumbered = false;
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
        const Localizer::Table table = tableOf(code);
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

// Every English text has its translation in every table, so a player who picks a language
// never meets English.
TEST(LanguageTables, EveryTableTranslatesEveryEnglishText)
{
    const Localizer::Table english = tableOf("en");
    ASSERT_FALSE(english.empty());
    for (const auto& code : translatedLanguages()) {
        const Localizer::Table table = tableOf(code);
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
    Localizer::shared().setLanguage("fr", tableOf("fr"));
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
            HandValue::rankPhrase("A pair of %@", rank, true),
        };
        const std::vector<std::string> expected{
            "Paire " + of,
            "Brelan " + of,
            "Carré " + of,
            "Full aux " + name + " par les " + plurals[static_cast<std::size_t>(other - 2)],
            "Paire " + of + " servie",
            "Une paire " + of,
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
