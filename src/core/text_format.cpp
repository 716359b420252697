/*
 * Scans a format once and builds the text piece by piece: i marks the start of the current piece,
 * while j moves past an optional position to the conversion. integerConversion measures that
 * conversion and render turns the chosen argument into text. The letters only decide how much of
 * the format to skip; an argument prints by its own type.
 */
#include "core/text_format.hpp"

namespace parlorix {

namespace {

std::string render(const FormatArg& arg)
{
    if (const auto* i = std::get_if<long long>(&arg)) {
        return std::to_string(*i);
    }
    return std::get<std::string>(arg);
}

// Length of an integer conversion at s (after '%' and an optional position): "lld", "ld",
// "li", "d", "i", "lli", "llu", "lu", "u"; 0 if none.
std::size_t integerConversion(std::string_view s)
{
    for (std::string_view c : {"lld", "lli", "llu", "ld", "li", "lu", "d", "i", "u"}) {
        if (s.substr(0, c.size()) == c) {
            return c.size();
        }
    }
    return 0;
}

} // namespace

std::string formatText(std::string_view format, const std::vector<FormatArg>& args)
{
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t nextArg = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        if (format[j] == '%') {
            out += '%';
            i = j + 1;
            continue;
        }
        // Optional position "N$".
        std::size_t position = 0;
        std::size_t k = j;
        // At most three digits are read, and position 0 is not accepted, so "%0$@" is kept as
        // written.
        while (k < format.size() && format[k] >= '0' && format[k] <= '9' && k - j < 3) {
            position = position * 10 + static_cast<std::size_t>(format[k] - '0');
            ++k;
        }
        bool positional = false;
        if (k > j && k < format.size() && format[k] == '$' && position > 0) {
            positional = true;
            j = k + 1;
        }
        std::size_t len = 0;
        if (j < format.size() && format[j] == '@') {
            len = 1;
        } else {
            len = integerConversion(format.substr(j));
        }
        // Only the '%' is copied here; the loop then goes on with the character right after it.
        if (len == 0) {
            out += c; // not a placeholder: keep as written
            ++i;
            continue;
        }
        // Numbered placeholders leave nextArg alone: in "%2$@ %@" the second one takes the first
        // argument.
        const std::size_t index = positional ? position - 1 : nextArg++;
        if (index < args.size()) {
            out += render(args[index]);
        }
        i = j + len;
    }
    return out;
}

} // namespace parlorix
