#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace parlorix {

// The most code points one character keeps. The longest emoji sequences (a couple with two
// skin tones) take ten; a letter with more combining marks, or a chain of joined emoji that no
// font draws as one picture, is no single character to a reader, so its excess is dropped
// rather than let one "character" carry any amount of text.
inline constexpr std::size_t kMaxCharacterPoints = 10;

// The first `limit` characters of a text, cut between whole characters: never inside a UTF-8
// sequence, nor between a letter and its combining marks or the parts of a joined emoji. Each
// character keeps at most kMaxCharacterPoints code points, and the cut also stops before the
// first character that would take the text past `maxBytes`.
std::string cutToCharacters(std::string_view text, std::size_t limit,
                            std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

} // namespace parlorix
