#pragma once

#include <optional>
#include <string_view>

namespace parlorix {

// The language tables of i18n/, built into the program: the text of "<code>.json", or nothing
// when there is no table for that code.
std::optional<std::string_view> bundledTranslationTable(std::string_view code);

} // namespace parlorix
