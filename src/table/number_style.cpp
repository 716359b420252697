/*
 * Holds one process-wide number style behind a function-local static, which starts with the
 * localized formatters and can be replaced through setCurrent.
 */
#include "table/number_style.hpp"

#include "core/number_text.hpp"

#include <utility>

namespace parlorix {

const NumberStyle& NumberStyle::english()
{
    static const NumberStyle style{
        [](std::int64_t v) { return parlorix::groupDigits(v, DigitGrouping{","}); },
        [](std::int64_t v) { return std::to_string(v) + "%"; },
    };
    return style;
}

namespace {

NumberStyle& installed()
{
    static NumberStyle style{[](std::int64_t v) { return groupedNumber(v); },
                             [](std::int64_t v) { return percentText(v); }};
    return style;
}

} // namespace

const NumberStyle& NumberStyle::current()
{
    return installed();
}

void NumberStyle::setCurrent(NumberStyle style)
{
    // Assigns into the same object that current() returns by reference, so references obtained
    // earlier show the new style too.
    installed() = std::move(style);
}

std::string NumberStyle::groupDigits(std::int64_t value, const std::string& separator)
{
    return parlorix::groupDigits(value, DigitGrouping{separator});
}

} // namespace parlorix
