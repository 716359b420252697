/*
 * Chooses the interface language and loads its texts into the shared Localizer. applyLanguage
 * tries the table of the chosen language; failing that, or for the system choice, it goes through
 * the codes systemLanguageCodes reads from the environment and ends with an empty English table.
 * loadTable reads the folder setting each time, so setTranslationDirectory has to be called before
 * applyLanguage to affect it.
 */
#include "profile/app_language.hpp"

#include "core/atomic_file.hpp"
#include "core/localizer.hpp"
#include "profile/translation_tables.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace parlorix {

namespace {

struct LanguageRow {
    AppLanguage language;
    std::string_view raw;
    std::string_view native;
};

// The rows must stand in the order of the enum, since languageRow uses the enum value as the
// index: de has value 6 and finds the seventh row.
constexpr std::array<LanguageRow, 9> kRows{{
    {AppLanguage::system, "system", ""},
    {AppLanguage::en, "en", "English"},
    {AppLanguage::zhHans, "zh-Hans", "简体中文"},
    {AppLanguage::zhHant, "zh-Hant", "繁體中文"},
    {AppLanguage::ja, "ja", "日本語"},
    {AppLanguage::fr, "fr", "Français"},
    {AppLanguage::de, "de", "Deutsch"},
    {AppLanguage::ko, "ko", "한국어"},
    {AppLanguage::es, "es", "Español"},
}};

const LanguageRow& languageRow(AppLanguage language)
{
    return kRows[static_cast<std::size_t>(language)];
}

// Empty: the tables built into the program.
std::filesystem::path& directoryStorage()
{
    static std::filesystem::path directory;
    return directory;
}

std::string environmentLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset: with LC_ALL="" and LANG=de_DE the
        // result is "de_DE".
        if (value && *value) {
            return value;
        }
    }
    return {};
}

// "de_DE.UTF-8@euro" → "de_DE"
std::string stripEncoding(std::string_view name)
{
    const auto cut = name.find_first_of(".@");
    return std::string(name.substr(0, cut));
}

// Turns a locale name into a table code, without checking that such a table exists. The encoding
// goes first, so "C.UTF-8" is seen as "C" and gives none.
std::optional<std::string> codeForLocale(std::string_view name)
{
    const std::string base = stripEncoding(name);
    if (base.empty() || base == "C" || base == "POSIX") {
        return std::nullopt;
    }
    const std::string lang = base.substr(0, base.find_first_of("_-"));
    if (lang == "zh") {
        // Traditional characters are written in Taiwan, Hong Kong and Macau, or where the
        // locale names the script ("zh_Hant_HK"); everywhere else Chinese is Simplified.
        std::string_view rest = std::string_view(base).substr(2);
        // After "zh", rest is empty or starts at a separator. Each round drops the separator and
        // looks at one part, and the first known part decides: "zh_Hant_HK" stops at Hant,
        // "zh_Hans_HK" at Hans before HK is seen, and "zh_CN" runs out.
        while (!rest.empty()) {
            rest.remove_prefix(1);
            const std::string_view part = rest.substr(0, rest.find_first_of("_-"));
            if (part == "TW" || part == "HK" || part == "MO" || part == "Hant") {
                return "zh-Hant";
            }
            if (part == "Hans") {
                return "zh-Hans";
            }
            rest.remove_prefix(part.size());
        }
        return "zh-Hans";
    }
    return lang;
}

// A missing table and one that does not parse both give none, so callers can go on to the next
// language. Once a folder is set, the built-in tables are not consulted.
std::optional<Localizer::Table> loadTable(std::string_view code)
{
    if (translationDirectory().empty()) {
        const auto bundled = bundledTranslationTable(code);
        return bundled ? Localizer::parseTable(*bundled) : std::nullopt;
    }
    const auto text = readFile(translationDirectory() / (std::string(code) + ".json"));
    if (!text) {
        return std::nullopt;
    }
    return Localizer::parseTable(*text);
}

void applySystemLanguage()
{
    for (const auto& code : systemLanguageCodes()) {
        if (auto table = loadTable(code)) {
            Localizer::shared().setLanguage(code, std::move(*table));
            return;
        }
    }
    // The keys are the English texts themselves, so an empty table is enough for English.
    Localizer::shared().setLanguage("en", {});
}

} // namespace

std::string_view rawValue(AppLanguage language)
{
    return languageRow(language).raw;
}

std::optional<AppLanguage> appLanguageFromRaw(std::string_view raw)
{
    for (const auto& r : kRows) {
        if (r.raw == raw) {
            return r.language;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> nativeName(AppLanguage language)
{
    if (language == AppLanguage::system) {
        return std::nullopt;
    }
    return languageRow(language).native;
}

// For the system choice the region is kept, "de_DE" where the table code would be "de". LANGUAGE
// is not consulted here, so this locale can differ from the language of the texts.
std::string locale(AppLanguage language)
{
    if (language == AppLanguage::system) {
        const std::string name = stripEncoding(environmentLocale());
        return name.empty() ? std::string("en") : name;
    }
    return std::string(rawValue(language));
}

std::vector<std::string> systemLanguageCodes()
{
    std::vector<std::string> codes;
    // Keeps the first place of a repeated code: "de_AT:de:fr" gives de, fr.
    const auto add = [&](std::string_view name) {
        auto code = codeForLocale(name);
        if (code && std::find(codes.begin(), codes.end(), *code) == codes.end()) {
            codes.push_back(std::move(*code));
        }
    };
    // LANGUAGE is a colon-separated list of preferences, best first.
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view rest(list);
        // The last entry has no colon, so it must be added before the loop breaks. An empty entry,
        // as in "de::fr", gives no code and drops out.
        for (auto colon = rest.find(':'); ; colon = rest.find(':')) {
            add(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    add(environmentLocale());
    return codes;
}

void applyLanguage(AppLanguage language)
{
    if (language != AppLanguage::system) {
        const auto code = rawValue(language);
        if (auto table = loadTable(code)) {
            Localizer::shared().setLanguage(std::string(code), std::move(*table));
            return;
        }
    }
    // Reached for the system choice and also when the chosen language's table could not be loaded.
    applySystemLanguage();
}

const std::filesystem::path& translationDirectory()
{
    return directoryStorage();
}

// The table already installed stays in use until a language is applied again.
void setTranslationDirectory(std::filesystem::path directory)
{
    directoryStorage() = std::move(directory);
}

} // namespace parlorix
