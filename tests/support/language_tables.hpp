#pragma once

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

} // namespace parlorix::testing
