#include "core/number_text.hpp"

#include "core/localizer.hpp"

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
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = negative ? "-" : "";
    if (static_cast<int>(digits.size()) < grouping.minimumDigits) return out + digits;
    const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out += grouping.separator;
        out.append(digits, i, 3);
    }
    return out;
}

std::string groupedNumber(std::int64_t value)
{
    return groupDigits(value, digitGrouping(Localizer::shared().languageCode()));
}

} // namespace parlorix
