#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace parlorix {

// How a language writes the digit groups of a whole number, as its locale data (CLDR) says:
// the separator between groups of three, and how many digits the number needs before it is
// grouped at all (Spanish writes "1000" but "10.000").
struct DigitGrouping {
    std::string_view separator;
    int minimumDigits = 4;
};

// The grouping of a language code of the tables ("de", "zh-Hant"); English's for any other.
DigitGrouping digitGrouping(std::string_view languageCode);

// `value` with its digits grouped, the sign in front: "-1,500".
std::string groupDigits(std::int64_t value, const DigitGrouping& grouping);

// An amount in the interface language of the moment ("1,500", "1.500", "1 500"), for the texts
// and chips that show amounts, so that an amount reads the same everywhere on the screen.
std::string groupedNumber(std::int64_t value);

} // namespace parlorix
