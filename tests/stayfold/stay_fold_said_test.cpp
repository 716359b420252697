#include "core/atomic_file.hpp"
#include "core/localizer.hpp"
#include "stayfold/stay_fold_session.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace parlorix;

// A seat's last word travels between peers as a key and is shown in the viewer's language; the
// key is read back from the shown label. In every language the program carries, each label
// must read back as its own key, so two words never share one translation.
TEST(StayFoldSaid, EveryLanguageReadsEachLabelBackAsItsKey)
{
    std::size_t languages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PARLORIX_SOURCE_DIR) / "i18n")) {
        if (entry.path().extension() != ".json") continue;
        const auto text = readFile(entry.path());
        ASSERT_TRUE(text);
        const auto table = Localizer::parseTable(*text);
        ASSERT_TRUE(table) << entry.path();
        ++languages;
        Localizer::shared().setLanguage(entry.path().stem().string(), *table);
        for (const char* key : {"stay", "fold", "bold", "allin", "folded"}) {
            const auto label = StayFoldSession::saidLabel(std::string(key));
            ASSERT_TRUE(label) << key;
            EXPECT_EQ(StayFoldSession::saidKey(label), key) << entry.path().stem() << ": " << *label;
        }
    }
    Localizer::shared().setLanguage("en", {});
    EXPECT_GE(languages, 2u);
}
