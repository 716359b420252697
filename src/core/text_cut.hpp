#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parlorix {

// The first `limit` characters of a text, cut between whole characters: never inside a UTF-8
// sequence, nor between a letter and its combining marks or the parts of a joined emoji.
std::string cutToCharacters(std::string_view text, std::size_t limit);

// A text with ASCII letters in lower case; seat names compare this way, so "bob" is not told
// apart from "Bob" at a table.
std::string lowerCased(std::string_view text);

} // namespace parlorix
