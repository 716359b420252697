#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parlorix::utf8 {

// Code points of a UTF-8 text; a malformed byte reads as U+FFFD, so any input decodes.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);

// The length in code points of the first user-perceived character of text: a base with its
// combining marks, variation selectors, emoji modifiers, tags and zero-width-joined parts.
std::size_t firstCharacterLength(std::u32string_view text);

// Upper case of one code point for the scripts our players' names use (Latin, Greek,
// Cyrillic); may give two code points (ß becomes SS). Anything else is unchanged.
std::u32string upper(char32_t c);

} // namespace parlorix::utf8
