#include "core/atomic_file.hpp"
#include "core/localizer.hpp"
#include "poker/bot_profile.hpp"
#include "profile/card_game.hpp"
#include "profile/cosmetics.hpp"
#include "profile/progress_store.hpp"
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
    for (const auto b : kAllBelts) out.push_back([b] { return title(b); });
    for (const auto& t : MissionTemplate::all()) out.push_back([id = t.id] { return MissionTemplate::title(id); });
    for (const auto& a : Achievement::all()) {
        out.push_back([id = a.id] { return Achievement::title(id); });
        out.push_back([id = a.id] { return Achievement::detail(id); });
    }
    return out;
}

// Every kind of toast, with every wording: level rises with and without a new belt,
// tournament finishes in and out of the money, missions, achievements and bonus claims.
std::vector<ProgressToast> everyToast()
{
    MemoryDefaults d;
    auto now = std::chrono::system_clock::from_time_t(978307200 + 9479 * 86400 + 43200);
    ProgressStore p(d, [&] { return now; });
    p.addXP(150);
    p.addXP(3000);
    for (const auto& [place, players] : {std::pair{1, 6}, {2, 6}, {3, 9}, {5, 9}}) {
        p.recordTournament(place, players, TournamentStructure::standard);
    }
    for (const auto kind : kAllMissionKinds) p.advanceMissions(kind, 100);
    for (const auto& a : Achievement::all()) p.unlock(a.id);
    p.unlockWithoutXP("x");
    p.claimDailyBonus();
    now += std::chrono::hours(24);
    p.claimDailyBonus();
    return p.toasts();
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
    const auto toasts = everyToast();
    EXPECT_GT(toasts.size(), 25u);
    for (const auto& toast : toasts) {
        for (const std::string& shown : {toast.title, toast.subtitle}) {
            EXPECT_TRUE(shown.starts_with("«") && shown.ends_with("»")) << shown;
        }
    }
    Localizer::shared().setLanguage("en", {});
}
