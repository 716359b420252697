#include "core/text_cut.hpp"

#include "core/utf8.hpp"

#include <algorithm>

namespace parlorix {

std::string cutToCharacters(std::string_view text, std::size_t limit)
{
    const std::u32string points = utf8::decode(text);
    std::u32string_view rest(points);
    std::size_t taken = 0;
    std::size_t count = 0;
    while (!rest.empty() && count < limit) {
        const std::size_t len = std::max<std::size_t>(1, utf8::firstCharacterLength(rest));
        taken += std::min(len, rest.size());
        rest.remove_prefix(std::min(len, rest.size()));
        ++count;
    }
    return utf8::encode(std::u32string_view(points).substr(0, taken));
}

std::string lowerCased(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

} // namespace parlorix
