#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parlorix {

// Bytes a name may take for each character it may have. Names travel in every picture of a
// table, many times over (seats, log lines), so their size is bounded in bytes as well as in
// characters: eight bytes a character keeps every letter, every CJK name and a name of emoji
// with skin tones whole, while a joined family emoji (25 bytes) fits only a few times.
inline constexpr std::size_t kNameBytesPerCharacter = 8;

// A name as people will see it, for a name or short text someone else chose: without the
// characters that show nothing (format and direction characters, invisible joiners, fillers,
// stray variation selectors), every run of blanks and control characters one space, no
// blanks at either end, cut to `characters` whole characters and to `bytes` bytes (by default
// kNameBytesPerCharacter a character). What shapes a character stays: the joiners inside an
// emoji sequence and between letters of scripts that join, a flag's tags, a variation selector
// after an emoji or an ideograph.
std::string cleanName(std::string_view text, std::size_t characters);
std::string cleanName(std::string_view text, std::size_t characters, std::size_t bytes);

// The form in which two names are the same name: cleaned, then folded in letter case, width
// and compatibility forms, and reduced to Unicode's confusable skeleton, so "Ana", "ANA",
// "Ａｎａ" and "Аna" with a Cyrillic A all give one form. Used only to compare, never shown.
std::string nameForm(std::string_view name);

bool sameName(std::string_view a, std::string_view b);

} // namespace parlorix
