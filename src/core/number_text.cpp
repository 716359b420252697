/*
 * Formats numbers for a language in two layers. groupDigits does the plain grouping with an ASCII
 * hyphen, and localNumber adds the language's separator and the true minus sign. groupedNumber,
 * decimalText and percentText take the language from the shared Localizer at the time of the call,
 * so text built earlier keeps its old form after a language change.
 */
#include "core/number_text.hpp"

#include "core/localizer.hpp"

#include <cstdio>

namespace parlorix {

DigitGrouping digitGrouping(std::string_view languageCode)
{
    if (languageCode == "de") return {"."};
    // French groups with a narrow no-break space, so a number never breaks across lines.
    if (languageCode == "fr") return {"\u202F"};
    if (languageCode == "es") return {".", 5};
    // English, Japanese, Korean and both Chinese.
    return {","};
}

std::string groupDigits(std::int64_t value, const DigitGrouping& grouping)
{
    // Work on the magnitude as unsigned so the most negative value has a magnitude too.
    const bool negative = value < 0;
    // Unsigned subtraction wraps, so -1500 gives 1500, and the lowest int64 value gives
    // 9223372036854775808 without signed overflow.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = negative ? "-" : "";
    if (static_cast<int>(digits.size()) < grouping.minimumDigits) return out + digits;
    // The first group takes the leftover digits: 1234567 has seven, so it starts with "1", then
    // "234" and "567". With six digits the remainder is 0 and the first group must be a full
    // three, or the text would start with a separator.
    const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out += grouping.separator;
        out.append(digits, i, 3);
    }
    return out;
}

std::string localNumber(std::int64_t value, std::string_view languageCode)
{
    std::string text = groupDigits(value, digitGrouping(languageCode));
    // A negative value always has its one-byte hyphen at index 0, which is what gets replaced.
    if (value < 0) text.replace(0, 1, "\u2212");
    return text;
}

std::string groupedNumber(std::int64_t value)
{
    return localNumber(value, Localizer::shared().languageCode());
}

std::string_view unitSpace(std::string_view languageCode)
{
    if (languageCode == "fr") return "\u202F";
    if (languageCode == "de" || languageCode == "es") return "\u00A0";
    return "";
}

std::string decimalText(double value, int digits)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, value);
    std::string text = buf;
    const std::string& code = Localizer::shared().languageCode();
    // Only the decimal mark changes and the whole part is not grouped: 1234.5 with one digit
    // becomes "1234,5" in German. With zero digits there is no mark to replace.
    if (const auto point = text.find('.'); point != std::string::npos && (code == "de" || code == "fr" || code == "es")) {
        text[point] = ',';
    }
    if (!text.empty() && text[0] == '-') text.replace(0, 1, "\u2212");
    return text;
}

std::string percentText(std::int64_t percent)
{
    const std::string& code = Localizer::shared().languageCode();
    return localNumber(percent, code) + std::string(unitSpace(code)) + "%";
}

} // namespace parlorix
