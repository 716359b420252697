#include "core/atomic_file.hpp"
#include "core/localizer.hpp"
#include "engine/difficulty.hpp"
#include "profile/card_game.hpp"
#include "profile/cosmetics.hpp"
#include "profile/settings_store.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace parlorix;

namespace {

Localizer::Table englishTable()
{
    const auto text = readFile(std::filesystem::path(PARLORIX_SOURCE_DIR) / "i18n" / "en.json");
    EXPECT_TRUE(text);
    auto table = Localizer::parseTable(text.value_or(""));
    EXPECT_TRUE(table);
    return table.value_or(Localizer::Table{});
}

// Every text the profile computes, each through the function that shows it.
std::vector<std::function<std::string()>> computedTexts(const SettingsStore& settings)
{
    std::vector<std::function<std::string()>> out;
    for (const auto d : kAllDifficulties) {
        out.push_back([d] { return title(d); });
        out.push_back([d] { return blurb(d); });
    }
    for (const auto s : SettingsStore::kAllSpeeds) out.push_back([s] { return title(s); });
    for (const auto f : kAllFeltStyles) out.push_back([f] { return title(f); });
    for (const auto c : kAllCardBackStyles) out.push_back([c] { return title(c); });
    for (const auto f : kAllAvatarFrames) out.push_back([f] { return title(f); });
    for (const auto k : kAllCardGameKinds) {
        out.push_back([k] { return title(k); });
        out.push_back([k] { return blurb(k); });
    }
    for (std::size_t i = 0; i < 12; ++i) {
        out.push_back([i] { return unlocksBetween(0, 20).at(i); });
    }
    out.push_back([&settings] { return settings.displayName(); });
    return out;
}

} // namespace

// The English table lists every text the program computes, each as its own translation, so
// a translator starts from its keys and English never falls back to another language.
TEST(EnglishTable, ListsEveryComputedTextAsItself)
{
    MemoryDefaults d;
    const SettingsStore settings(d); // built first: loading applies the system language
    const Localizer::Table table = englishTable();
    ASSERT_FALSE(table.empty());
    for (const auto& [key, value] : table) {
        EXPECT_EQ(key, value);
    }

    // Mark every translation: a computed text that comes back unmarked was not in the table.
    Localizer::Table marked;
    for (const auto& [key, value] : table) marked.emplace(key, "«" + value + "»");
    Localizer::shared().setLanguage("en", marked);
    for (const auto& text : computedTexts(settings)) {
        const std::string shown = text();
        EXPECT_TRUE(shown.starts_with("«") && shown.ends_with("»")) << shown;
    }
    Localizer::shared().setLanguage("en", {});
}
