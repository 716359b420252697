#pragma once

#include "core/text_format.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// Whether `count` takes the singular form in a language of the tables: English, German and
// Spanish for one alone, French for zero and one; Japanese, Korean and Chinese have one form for
// every count, their tables' translation of the plural key.
bool takesSingular(std::string_view languageCode, long long count);

// A text that counts something, written in English for a count of one (`one`, "%lld hand") and
// for any other count (`other`, "%lld hands"); both are keys. The interface language's rule
// picks the form for `count`, then the values are filled as by trf.
std::string trn(long long count, std::string_view one, std::string_view other, const std::vector<FormatArg>& args);

// Sentences one after another as the interface language writes them: after a space in most
// languages, right after the full stop in Japanese and Chinese ("。").
std::string sentencesText(const std::vector<std::string>& sentences);

// Items listed as the interface language writes a list: "a, b, c"; Japanese and Chinese with 、.
std::string listText(const std::vector<std::string>& items);

} // namespace parlorix
