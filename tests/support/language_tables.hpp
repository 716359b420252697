#pragma once

#include "core/atomic_file.hpp"
#include "core/localizer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace parlorix::testing {

// The languages whose tables are present in i18n/, English aside, in order. A table that lands
// is checked from then on; one not written yet is simply not checked.
inline std::vector<std::string> translatedLanguages()
{
    std::vector<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PARLORIX_SOURCE_DIR) / "i18n")) {
        if (entry.path().extension() == ".json" && entry.path().stem() != "en") {
            codes.push_back(entry.path().stem().string());
        }
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The bundled table of one language as the source tree has it. A table that is missing or does
// not parse fails the test and gives an empty table.
inline Localizer::Table languageTable(const std::string& code)
{
    const auto text = readFile(std::filesystem::path(PARLORIX_SOURCE_DIR) / "i18n" / (code + ".json"));
    EXPECT_TRUE(text) << code;
    auto table = Localizer::parseTable(text.value_or(""));
    EXPECT_TRUE(table) << code;
    return table.value_or(Localizer::Table{});
}

} // namespace parlorix::testing
