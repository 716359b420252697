/*
 * Decides which names, code points and references are accepted, and writes code points as UTF-8.
 * The functions share no state. What xmlReference returns has passed xmlChar, so it can go
 * straight to appendUtf8, which checks nothing itself.
 */
#include "net/xml_chars.hpp"

#include <algorithm>

namespace parlorix {

// Looks only at the ends and the colons; the characters must already have passed xmlNameChar.
// "a:b" passes, "a:b:c" and "a:" do not.
bool qualifiedXmlName(const std::string& name)
{
    if (name.empty() || name.back() == ':') {
        return false;
    }
    const char first = name.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '.' || first == ':') {
        return false;
    }
    return std::count(name.begin(), name.end(), ':') <= 1;
}

// The result points into the caller's text and lasts no longer than it.
std::string_view xmlLocalName(std::string_view name)
{
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool xmlChar(unsigned long c)
{
    // The gap from 0xD800 to 0xDFFF leaves out the surrogates.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

void appendUtf8(std::string& out, unsigned long c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // 0x20AC becomes E2 82 AC: four bits, then six and six.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<unsigned long> xmlReference(const std::string& name)
{
    if (name == "lt") {
        return '<';
    }
    if (name == "gt") {
        return '>';
    }
    if (name == "amp") {
        return '&';
    }
    if (name == "apos") {
        return '\'';
    }
    if (name == "quot") {
        return '"';
    }
    if (name.size() < 2 || name[0] != '#') {
        return std::nullopt;
    }
    // Only a small 'x' marks hexadecimal; in "#X41" the 'X' fails as a digit.
    const bool hex = name[1] == 'x';
    const std::size_t from = hex ? 2 : 1;
    if (from == name.size()) {
        return std::nullopt;
    }
    unsigned long value = 0;
    for (std::size_t i = from; i < name.size(); ++i) {
        const char c = name[i];
        unsigned long digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned long>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned long>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned long>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * (hex ? 16 : 10) + digit;
        // Tested after each digit, so value cannot overflow however many digits come.
        if (value > 0x10FFFF) {
            return std::nullopt;
        }
    }
    // "#x41" gives 4 * 16 + 1 = 65, while "#0" gives nothing.
    return xmlChar(value) ? std::optional<unsigned long>(value) : std::nullopt;
}

} // namespace parlorix
