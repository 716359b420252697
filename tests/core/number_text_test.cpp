#include "core/localizer.hpp"
#include "core/number_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace parlorix;

// Amounts inside texts and on chips are grouped as the chosen language writes them, so
// "Rebuy %@" reads "Rebuy 1,000" in English and "Recave 1 000" in French; a negative one has the
// true minus sign.
TEST(NumberText, EveryLanguageGroupsItsOwnWay)
{
    const std::string thin = "\u202F"; // French: a narrow no-break space
    struct Case {
        const char* language;
        std::vector<std::string> shown; // for kAmounts, in order
    };
    const std::vector<std::int64_t> amounts{0, 999, 1000, 9999, 12345, 1234567, -1500, INT64_MIN};
    const std::vector<Case> cases{
        {"en", {"0", "999", "1,000", "9,999", "12,345", "1,234,567", "\u22121,500", "\u22129,223,372,036,854,775,808"}},
        {"de", {"0", "999", "1.000", "9.999", "12.345", "1.234.567", "\u22121.500", "\u22129.223.372.036.854.775.808"}},
        {"fr",
         {"0", "999", "1" + thin + "000", "9" + thin + "999", "12" + thin + "345",
          "1" + thin + "234" + thin + "567", "\u22121" + thin + "500",
          "\u22129" + thin + "223" + thin + "372" + thin + "036" + thin + "854" + thin + "775" + thin + "808"}},
        // Spanish leaves four digits whole and groups from five on.
        {"es", {"0", "999", "1000", "9999", "12.345", "1.234.567", "\u22121500", "\u22129.223.372.036.854.775.808"}},
        {"ja", {"0", "999", "1,000", "9,999", "12,345", "1,234,567", "\u22121,500", "\u22129,223,372,036,854,775,808"}},
        {"ko", {"0", "999", "1,000", "9,999", "12,345", "1,234,567", "\u22121,500", "\u22129,223,372,036,854,775,808"}},
        {"zh-Hans", {"0", "999", "1,000", "9,999", "12,345", "1,234,567", "\u22121,500", "\u22129,223,372,036,854,775,808"}},
        {"zh-Hant", {"0", "999", "1,000", "9,999", "12,345", "1,234,567", "\u22121,500", "\u22129,223,372,036,854,775,808"}},
        // A code without a table of its own reads as English.
        {"xx", {"0", "999", "1,000", "9,999", "12,345", "1,234,567", "\u22121,500", "\u22129,223,372,036,854,775,808"}},
    };
    for (const auto& c : cases) {
        Localizer::shared().setLanguage(c.language, {});
        std::vector<std::string> shown;
        for (const auto amount : amounts) shown.push_back(groupedNumber(amount));
        EXPECT_EQ(shown, c.shown) << c.language;
    }

    Localizer::shared().setLanguage("fr", {{"Rebuy %@", "Recave %@"}});
    EXPECT_EQ(Localizer::shared().format("Rebuy %@", {groupedNumber(1000)}), "Recave 1" + thin + "000");
    Localizer::shared().setLanguage("en", {});
    EXPECT_EQ(Localizer::shared().format("Rebuy %@", {groupedNumber(1000)}), "Rebuy 1,000");
}
