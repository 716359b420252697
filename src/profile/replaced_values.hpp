#pragma once

#include "core/defaults.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace parlorix {

// Stored values a store could not use (another version's data, a hand edit) and so will
// overwrite with its own at its next save. Before that save each is kept under its key with
// ".bad" appended, so nothing is lost silently.
class ReplacedValues {
public:
    void keep(std::string_view key, Defaults::Value raw);

    // Typed reads of single values: an absent key gives the fallback; a present value the
    // domain cannot convert gives the fallback too and is kept.
    bool readBool(const Defaults& d, std::string_view key, bool fallback);
    std::int64_t readInteger(const Defaults& d, std::string_view key, std::int64_t fallback);
    std::optional<std::string> readText(const Defaults& d, std::string_view key);
    // Writes the kept values beside their keys, once; later saves write nothing more.
    void writeBackups(Defaults& d);

    static std::string backupKey(std::string_view key) { return std::string(key) + ".bad"; }

private:
    std::vector<std::pair<std::string, Defaults::Value>> values_;
};

} // namespace parlorix
