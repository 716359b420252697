/*
 * Converts between UTF-8 bytes and code points, and finds character boundaries and capitals on the
 * decoded form. decode replaces malformed input instead of failing, so encoding its result gives
 * well-formed UTF-8, though not always the original bytes. firstCharacterLength and upper work on
 * code points, so UTF-8 text has to go through decode before them.
 */
#include "core/utf8.hpp"

namespace parlorix::utf8 {

std::u32string decode(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < text.size()) {
        const unsigned char b = byte(i);
        // A len left at 0 marks a byte that can't start a sequence, such as a stray continuation
        // byte.
        int len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            len = 1, cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2, cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, cp = b & 0x07;
        }
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= text.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char c = byte(i + static_cast<std::size_t>(k));
            if ((c & 0xC0) != 0x80) {
                ok = false;
            } else {
                // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
                cp = (cp << 6) | (c & 0x3F);
            }
        }
        // Rejects overlong forms, values above the Unicode range and surrogates; C0 80, for
        // example, would otherwise decode to 0.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
            ok = false;
        }
        if (ok) {
            out.push_back(cp);
            i += static_cast<std::size_t>(len);
        } else {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character after a broken sequence survives: E2
            // 41 gives U+FFFD and then 'A'.
            ++i;
        }
    }
    return out;
}

std::string encode(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {

// The joiner 0x200D is absent because firstCharacterLength has to take it together with the code
// point after it.
bool extends(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || c == 0x200C;
}

bool regionalIndicator(char32_t c)
{
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

} // namespace

std::size_t firstCharacterLength(std::u32string_view text)
{
    if (text.empty()) return 0;
    std::size_t n = 1;
    // A flag is a pair of regional indicators.
    if (regionalIndicator(text[0]) && text.size() > 1 && regionalIndicator(text[1])) {
        n = 2;
    }
    while (n < text.size()) {
        if (extends(text[n])) {
            ++n;
        } else if (text[n] == 0x200D && n + 1 < text.size()) {
            // The joined code point is taken whatever it is; a joiner at the very end of the text
            // is not counted in.
            n += 2;
        } else {
            break;
        }
    }
    return n;
}

std::u32string upper(char32_t c)
{
    if (c >= U'a' && c <= U'z') return std::u32string(1, c - 0x20);
    if (c == 0xDF) return U"SS";
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return std::u32string(1, c - 0x20);
    if (c == 0xFF) return std::u32string(1, 0x178);
    if (c >= 0x100 && c <= 0x17F) {
        // These return early because the parity rule below would give wrong letters, such as 0x130
        // for 0x131.
        if (c == 0x131) return U"I";
        if (c == 0x17F) return U"S";
        if (c == 0x149) return U"\u02BCN";
        // In these two ranges the capital is the odd code point, elsewhere the even one: 0x13A
        // becomes 0x139, 0x101 becomes 0x100.
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x130 || c == 0x138) return std::u32string(1, c);
        if (oddPairs) return std::u32string(1, (c % 2 == 0) ? c - 1 : c);
        return std::u32string(1, (c % 2 == 1) ? c - 1 : c);
    }
    // Final sigma shares its capital with 0x3C3; subtracting 0x20 would give the unassigned 0x3A2.
    if (c == 0x3C2) return std::u32string(1, 0x3A3);
    if (c >= 0x3B1 && c <= 0x3C9) return std::u32string(1, c - 0x20);
    if (c >= 0x430 && c <= 0x44F) return std::u32string(1, c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return std::u32string(1, c - 0x50);
    return std::u32string(1, c);
}

} // namespace parlorix::utf8
