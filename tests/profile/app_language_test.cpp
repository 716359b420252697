/*
 * These tests follow a language choice from its raw code to the text the user reads. Most of them
 * set locale variables through env_, write small JSON tables, call applyLanguage and then read the
 * result back from the shared Localizer. Because that Localizer is one object for the whole
 * process, several loops put a known language in place before each step. The last test compares
 * the tables built into the program with the source files.
 */
#include "profile/app_language.hpp"
#include "profile/translation_tables.hpp"
#include "core/atomic_file.hpp"
#include "core/localizer.hpp"

#include "profile_test_support.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::LanguageFixture;

TEST(AppLanguage, RawValuesAndNativeNames)
{
    struct Row {
        AppLanguage language;
        const char* raw;
        const char* native;
    };
    // A null native name marks the system choice, the one row that has no name of its own and
    // whose locale depends on the environment.
    const Row rows[] = {
        {AppLanguage::system, "system", nullptr}, {AppLanguage::en, "en", "English"},
        {AppLanguage::zhHans, "zh-Hans", "简体中文"}, {AppLanguage::zhHant, "zh-Hant", "繁體中文"},
        {AppLanguage::ja, "ja", "日本語"},          {AppLanguage::fr, "fr", "Français"},
        {AppLanguage::de, "de", "Deutsch"},         {AppLanguage::ko, "ko", "한국어"},
        {AppLanguage::es, "es", "Español"},
    };
    // The loop indexes both arrays with the same i, so a length mismatch has to end the test here.
    // Comparing by position also pins the order of kAllAppLanguages.
    ASSERT_EQ(std::size(rows), std::size(kAllAppLanguages));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].raw);
        EXPECT_EQ(kAllAppLanguages[i], rows[i].language);
        EXPECT_EQ(rawValue(rows[i].language), rows[i].raw);
        EXPECT_EQ(appLanguageFromRaw(rows[i].raw), rows[i].language);
        if (rows[i].native) {
            EXPECT_EQ(nativeName(rows[i].language), rows[i].native);
            EXPECT_EQ(locale(rows[i].language), rows[i].raw);
        } else {
            EXPECT_FALSE(nativeName(rows[i].language));
        }
    }
    // Matching is exact: case, underscores in place of hyphens, region suffixes and English names
    // all make the lookup come back empty.
    for (const char* text : {"", "EN", "English", "zh_Hans", "zh-hans", "de-DE", "System"}) {
        EXPECT_FALSE(appLanguageFromRaw(text)) << text;
    }
}

TEST_F(LanguageFixture, SystemLanguageComesFromTheEnvironment)
{
    using Codes = std::vector<std::string>;
    struct Row {
        const char* language;
        const char* lcAll;
        const char* lang;
        Codes codes;
    };
    // LANGUAGE entries come first, in order, followed by the locale from LC_ALL or, without it,
    // LANG. A code already listed is not repeated: "ja:de" with de_DE gives ja, de, while
    // "it_IT:en_GB:de" with fr_FR gives it, en, de, fr. C and POSIX add nothing, and neither does
    // an empty entry, as ":" shows.
    const Row rows[] = {
        {nullptr, nullptr, nullptr, {}},
        {nullptr, nullptr, "de_DE.UTF-8", {"de"}},
        {nullptr, nullptr, "C", {}},
        {nullptr, nullptr, "POSIX", {}},
        {nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", {"fr"}},
        {"ja:de", nullptr, "de_DE.UTF-8", {"ja", "de"}},
        {"it_IT:en_GB:de", nullptr, "fr_FR", {"it", "en", "de", "fr"}},
        {":", nullptr, "ko_KR", {"ko"}},
        {nullptr, nullptr, "zh_TW.UTF-8", {"zh-Hant"}},
        {nullptr, nullptr, "zh_HK", {"zh-Hant"}},
        {nullptr, nullptr, "zh_CN.GB2312", {"zh-Hans"}},
        {nullptr, nullptr, "es_ES@euro", {"es"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lang ? row.lang : "none");
        // A null pointer has to become nullopt before it reaches std::string, which can't be built
        // from null.
        env_.set("LANGUAGE", row.language ? std::optional<std::string>(row.language) : std::nullopt);
        env_.set("LC_ALL", row.lcAll ? std::optional<std::string>(row.lcAll) : std::nullopt);
        env_.set("LANG", row.lang ? std::optional<std::string>(row.lang) : std::nullopt);
        EXPECT_EQ(systemLanguageCodes(), row.codes);
    }
    // The last row left LANGUAGE and LC_ALL at nullopt, so LANG alone decides. Unlike the language
    // codes, the locale keeps its region: de_DE, not de.
    env_.set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(locale(AppLanguage::system), "de_DE");
}

// The System choice with every table present: the environment's locale picks the table.
TEST_F(LanguageFixture, SystemChoiceMapsTheLocaleToItsTable)
{
    // Each table translates "Slow" into its own code, so the translated text itself tells which
    // table is installed.
    for (const char* code : {"en", "de", "fr", "es", "ja", "ko", "zh-Hans", "zh-Hant"}) {
        writeTable(code, std::string(R"({"Slow": ")") + code + "\"}");
    }
    struct Row {
        const char* lang;
        const char* table;
    };
    // For Chinese a script named in the locale outranks the region: zh_Hans_HK is simplified
    // although zh_HK is traditional. Languages without a table here, such as Italian or Russian,
    // end in English.
    const Row rows[] = {
        {"zh_CN.UTF-8", "zh-Hans"}, {"zh_SG", "zh-Hans"},         {"zh", "zh-Hans"},
        {"zh_Hans_HK", "zh-Hans"},  {"zh_TW.UTF-8", "zh-Hant"},   {"zh_HK", "zh-Hant"},
        {"zh_MO", "zh-Hant"},       {"zh_Hant", "zh-Hant"},       {"zh-Hant-TW", "zh-Hant"},
        {"ja_JP.UTF-8", "ja"},      {"ko_KR.UTF-8", "ko"},        {"fr_FR.UTF-8", "fr"},
        {"fr_CA", "fr"},            {"fr_BE@euro", "fr"},         {"es_ES", "es"},
        {"es_MX.UTF-8", "es"},      {"de_DE.UTF-8", "de"},        {"de_AT", "de"},
        {"de_CH.UTF-8", "de"},      {"en_GB.UTF-8", "en"},        {"it_IT.UTF-8", "en"},
        {"pt_BR", "en"},            {"ru_RU.UTF-8", "en"},        {"C.UTF-8", "en"},
        {"POSIX", "en"},            {"", "en"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lang);
        env_.set("LANG", std::string(row.lang));
        // Starting from a code no row expects means a result left over from the previous row can't
        // pass as this one's.
        Localizer::shared().setLanguage("xx", {});
        applyLanguage(AppLanguage::system);
        EXPECT_EQ(Localizer::shared().languageCode(), row.table);
        if (std::string_view(row.table) != "en") {
            EXPECT_EQ(tr("Slow"), row.table);
        }
    }
}

TEST_F(LanguageFixture, ApplyingALanguageInstallsItsTable)
{
    writeTable("de", R"({"Slow": "Langsam", "Hand %lld": "Hand Nr. %lld"})");
    writeTable("fr", R"({"Slow": "Lent"})");

    applyLanguage(AppLanguage::de);
    EXPECT_EQ(Localizer::shared().languageCode(), "de");
    EXPECT_EQ(tr("Slow"), "Langsam");
    // The lookup uses the text with its placeholder still in it; the number goes into the
    // translated pattern afterwards.
    EXPECT_EQ(trf("Hand %lld", {7LL}), "Hand Nr. 7");
    EXPECT_EQ(tr("Fast"), "Fast"); // missing translation shows English

    applyLanguage(AppLanguage::fr);
    EXPECT_EQ(tr("Slow"), "Lent");

    // Back to the system, which prefers a language without a table: English.
    env_.set("LANG", "it_IT.UTF-8");
    applyLanguage(AppLanguage::system);
    // Falling back to English must also drop the French table, or "Slow" would still read "Lent".
    EXPECT_EQ(tr("Slow"), "Slow");
    EXPECT_EQ(trf("Hand %lld", {7LL}), "Hand 7");
}

// Three ways to fail are covered: fr has no file, ja is not JSON, and ko is valid JSON but an
// array instead of an object.
TEST_F(LanguageFixture, AMissingOrUnreadableTableFallsBackToTheSystemLanguage)
{
    writeTable("de", R"({"Slow": "Langsam"})");
    writeTable("ja", "not json at all");
    writeTable("ko", R"(["Slow", "느리게"])");
    env_.set("LANG", "de_DE.UTF-8");

    for (const AppLanguage language : {AppLanguage::fr, AppLanguage::ja, AppLanguage::ko}) {
        SCOPED_TRACE(std::string(rawValue(language)));
        // Without this reset, the German table installed by the first pass would satisfy the
        // checks of the later ones.
        Localizer::shared().setLanguage("en", {});
        applyLanguage(language);
        EXPECT_EQ(Localizer::shared().languageCode(), "de");
        EXPECT_EQ(tr("Slow"), "Langsam");
    }

    // With no usable table for the choice and no locale to fall back on, English is the last
    // resort.
    env_.set("LANG", std::nullopt);
    applyLanguage(AppLanguage::fr);
    EXPECT_EQ(Localizer::shared().languageCode(), "en");
    EXPECT_EQ(tr("Slow"), "Slow");

    // The system's first preference without a table gives way to the next that has one.
    env_.set("LANGUAGE", "it:de");
    applyLanguage(AppLanguage::system);
    EXPECT_EQ(Localizer::shared().languageCode(), "de");
    // The same preference list now gives Italian, so a table added between two calls is picked up
    // by the next applyLanguage.
    writeTable("it", R"({"Slow": "Lento"})");
    applyLanguage(AppLanguage::system);
    EXPECT_EQ(tr("Slow"), "Lento");
}

TEST_F(LanguageFixture, TheProgramCarriesEveryTableOfTheSourceTree)
{
    // Built in, the tables do not depend on where the program runs from.
    std::size_t tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PARLORIX_SOURCE_DIR) / "i18n")) {
        if (entry.path().extension() != ".json") continue;
        ++tables;
        // The file name without .json is the language code, so zh-Hans.json is looked up as
        // zh-Hans.
        const std::string code = entry.path().stem().string();
        EXPECT_EQ(bundledTranslationTable(code), readFile(entry.path())) << code;
    }
    // An empty folder would skip the loop and check nothing, so at least one table must have been
    // compared.
    EXPECT_GT(tables, 0u);
    EXPECT_FALSE(bundledTranslationTable("xx"));
    EXPECT_FALSE(bundledTranslationTable(""));

    // With no folder chosen, a language's table comes from inside the program.
    writeTable("en", R"({"Fold": "Folded from a folder"})");
    applyLanguage(AppLanguage::en);
    EXPECT_EQ(tr("Fold"), "Folded from a folder");
    // An empty path clears the chosen folder. The earlier check showed a folder's table winning
    // over the built-in one, so this must come before the built-in text is compared.
    setTranslationDirectory({});
    applyLanguage(AppLanguage::en);
    EXPECT_EQ(Localizer::shared().languageCode(), "en");
    const auto builtIn = Localizer::parseTable(*bundledTranslationTable("en"));
    ASSERT_TRUE(builtIn);
    for (const auto& [english, text] : *builtIn) {
        // Entries with empty text are left out, so this loop makes no demand on what tr returns
        // for them.
        if (!text.empty()) {
            EXPECT_EQ(tr(english), text) << english;
        }
    }
}
