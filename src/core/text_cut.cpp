#include "core/text_cut.hpp"

#include "core/utf8.hpp"

#include <algorithm>

namespace parlorix {

std::string cutToCharacters(std::string_view text, std::size_t limit, std::size_t maxBytes)
{
    const std::u32string points = utf8::decode(text);
    std::u32string_view rest(points);
    std::string out;
    std::size_t count = 0;
    while (!rest.empty() && count < limit) {
        const std::size_t len = std::min(rest.size(), std::max<std::size_t>(1, utf8::firstCharacterLength(rest)));
        std::size_t keep = std::min(len, kMaxCharacterPoints);
        // A shortened emoji chain must not end on a joiner, which would glue it to what follows.
        while (keep > 1 && rest[keep - 1] == 0x200D) {
            --keep;
        }
        const std::string character = utf8::encode(rest.substr(0, keep));
        if (out.size() + character.size() > maxBytes) {
            break;
        }
        out += character;
        rest.remove_prefix(len);
        ++count;
    }
    return out;
}

} // namespace parlorix
