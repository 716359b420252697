#include "table/number_style.hpp"

#include <utility>

namespace parlorix {

const NumberStyle& NumberStyle::english()
{
    static const NumberStyle style{
        [](std::int64_t v) { return groupDigits(v, ","); },
        [](std::int64_t v) { return std::to_string(v) + "%"; },
    };
    return style;
}

namespace {

NumberStyle& installed()
{
    static NumberStyle style = NumberStyle::english();
    return style;
}

} // namespace

const NumberStyle& NumberStyle::current()
{
    return installed();
}

void NumberStyle::setCurrent(NumberStyle style)
{
    installed() = std::move(style);
}

std::string NumberStyle::groupDigits(std::int64_t value, const std::string& separator)
{
    // Work on the magnitude as unsigned so the most negative value has a magnitude too.
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out += separator;
        out.append(digits, i, 3);
    }
    return negative ? "-" + out : out;
}

} // namespace parlorix
