#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// The interface language the player picks: the system's own choice or one of eight languages.
// Stored as its raw text ("system", "en", "zh-Hans", ...).
enum class AppLanguage : std::uint8_t { system, en, zhHans, zhHant, ja, fr, de, ko, es };

inline constexpr AppLanguage kAllAppLanguages[] = {
    AppLanguage::system, AppLanguage::en, AppLanguage::zhHans, AppLanguage::zhHant, AppLanguage::ja,
    AppLanguage::fr,     AppLanguage::de, AppLanguage::ko,     AppLanguage::es};

std::string_view rawValue(AppLanguage language);
// Exactly one of the nine raw texts gives its language; anything else gives none.
std::optional<AppLanguage> appLanguageFromRaw(std::string_view raw);

// The language's own name for itself ("Deutsch"), never translated; none for `system`.
std::optional<std::string_view> nativeName(AppLanguage language);

// The locale the screens draw in: the language's code, or for `system` the system's current
// locale name (as the environment gives it, e.g. "de_DE").
std::string locale(AppLanguage language);

// Makes a language current: installs its table (i18n/<code>.json) in the process-wide
// Localizer. `system`, or a language whose table is missing or unreadable, takes the table of
// the first of the system's preferred languages that has one, and plain English when none has.
void applyLanguage(AppLanguage language);

// The folder holding the tables, one "<code>.json" per language: one JSON object from each
// English text to its translation. Empty (the default) means the tables of i18n/ built into
// the program, so it finds them wherever it is installed; tests point it at their own folder.
const std::filesystem::path& translationDirectory();
void setTranslationDirectory(std::filesystem::path directory);

// The table codes of the system's preferred languages, best first: the entries of LANGUAGE,
// then the locale of LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8" → "de", "zh_TW" → "zh-Hant").
// Empty when none is set (or only "C").
std::vector<std::string> systemLanguageCodes();

} // namespace parlorix
