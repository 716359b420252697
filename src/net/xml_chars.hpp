#pragma once

// The character-level rules of the XML read from a chat server.

#include <optional>
#include <string>
#include <string_view>

namespace parlorix {

// The blanks XML allows between markup.
inline bool xmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// Names are read more narrowly than XML allows: ASCII letters, digits, '-', '.', '_', one ':'
// and anything outside ASCII. Every name XMPP uses fits, and none holds a byte an XML parser
// treats as markup. (Inline: the guard asks it of nearly every byte of markup.)
inline bool xmlNameChar(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == ':' || c >= 0x80;
}
// A name of such characters, not starting with a digit, '-', '.' or ':', with at most one ':'
// between a prefix and a local name.
bool qualifiedXmlName(const std::string& name);
// The name without its prefix.
std::string_view xmlLocalName(std::string_view name);
// A code point XML allows in a document.
bool xmlChar(unsigned long c);
void appendUtf8(std::string& out, unsigned long c);
// The code point of a character or entity reference given without its '&' and ';' (the five
// predefined entities, decimal and hexadecimal references), or nothing when it is none.
std::optional<unsigned long> xmlReference(const std::string& name);

} // namespace parlorix
