/*
 * Recovers the values inside a finished English text by matching it against patterns, then hands
 * the pattern and those values to trf. localizeStored tries whole words first, then each pattern
 * through valuesIn, whose work is done by the recursive matchFrom. The first pattern that fits
 * decides the result, so a specific pattern must come before a broader one.
 */
#include "core/stored_text.hpp"

#include "core/localizer.hpp"

#include <algorithm>

namespace parlorix {

namespace {

// Compares the text up to the next placeholder, then calls itself on the rest. On failure values
// is left as it was on entry, since each attempt pops what it pushed.
bool matchFrom(std::string_view text, std::string_view pattern, std::vector<FormatArg>& values)
{
    const auto at = pattern.find('%');
    if (at == std::string_view::npos) return text == pattern;
    if (text.substr(0, at) != pattern.substr(0, at)) return false;
    text.remove_prefix(at);
    pattern.remove_prefix(at);
    if (pattern.starts_with("%lld")) {
        std::size_t digits = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
        const std::size_t sign = digits;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        // Eighteen digits always fit a long long, so stoll can't go out of range; a longer run
        // counts as no match.
        if (digits == sign || digits - sign > 18) return false;
        values.emplace_back(std::stoll(std::string(text.substr(0, digits))));
        if (matchFrom(text.substr(digits), pattern.substr(4), values)) return true;
        values.pop_back();
        return false;
    }
    if (pattern.starts_with("%@")) {
        // With "%@ calls %lld" and "Al calls 5", length 1 leaves "l calls 5", which fails on "
        // calls "; length 2 fits and gives "Al" and 5.
        for (std::size_t length = 1; length <= text.size(); ++length) {
            values.emplace_back(std::string(text.substr(0, length)));
            if (matchFrom(text.substr(length), pattern.substr(2), values)) return true;
            values.pop_back();
        }
        return false;
    }
    // Any other "%" stands for itself ("%%" for one).
    const std::size_t literal = pattern.starts_with("%%") ? 2 : 1;
    if (!text.starts_with('%')) return false;
    return matchFrom(text.substr(1), pattern.substr(literal), values);
}

bool isWord(std::string_view text, const StoredTextPatterns& known)
{
    return std::find(known.words.begin(), known.words.end(), text) != known.words.end();
}

} // namespace

std::optional<std::vector<FormatArg>> valuesIn(std::string_view text, std::string_view pattern)
{
    std::vector<FormatArg> values;
    if (!matchFrom(text, pattern, values)) return std::nullopt;
    return values;
}

std::string localizeStored(std::string_view stored, const StoredTextPatterns& known)
{
    if (isWord(stored, known)) return tr(stored);
    for (const std::string_view pattern : known.patterns) {
        auto values = valuesIn(stored, pattern);
        if (!values) continue;
        for (auto& value : *values) {
            if (const auto* text = std::get_if<std::string>(&value); text && isWord(*text, known)) {
                value = tr(*text);
            }
        }
        return trf(pattern, *values);
    }
    return std::string(stored);
}

} // namespace parlorix
