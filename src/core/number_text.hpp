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

// A whole number as the language of `languageCode` shows it: grouped, and a negative one with
// the true minus sign (U+2212), not the hyphen ("−1,500").
std::string localNumber(std::int64_t value, std::string_view languageCode);

// An amount in the interface language of the moment ("1,500", "1.500", "1 500", "−1,500"), for
// the texts and chips that show amounts, so that an amount reads the same everywhere on the
// screen. Every whole number filled into a looked-up text takes this form too.
std::string groupedNumber(std::int64_t value);

// What stands between a number and the unit after it in a language: French a narrow no-break
// space, German and Spanish a no-break space ("52 %", "5 s"); none in the others ("52%").
std::string_view unitSpace(std::string_view languageCode);

// `value` rounded to `digits` decimals with the decimal mark of the interface language of the
// moment: "1.5" in English, "1,5" in German, French and Spanish.
std::string decimalText(double value, int digits);

// A whole percentage as the interface language of the moment writes it: "52%", "52 %".
std::string percentText(std::int64_t percent);

} // namespace parlorix
