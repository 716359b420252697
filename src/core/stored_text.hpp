#pragma once

#include "core/text_format.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// Texts kept for later (a hand's captions and summary, a game's title) are stored in English
// and shown in the language of the moment, so switching languages leaves no old language
// behind. A stored text is read back against the English patterns it can have been made from
// ("%@ calls %lld"): the first that fits gives its translation, filled with the same values.
struct StoredTextPatterns {
    // Patterns with "%lld" and "%@" placeholders (unnumbered), tried in order.
    std::span<const std::string_view> patterns;
    // Texts translated where they stand alone or as a value of a pattern ("Someone", "Turbo").
    std::span<const std::string_view> words;
};

// The values of `text` when it is `pattern` filled in: "%lld" takes an optionally signed run of
// digits, "%@" any text of at least one character (the shortest that lets the rest fit).
std::optional<std::vector<FormatArg>> valuesIn(std::string_view text, std::string_view pattern);

// The stored English text in the current language; a text that fits no pattern and is no word
// (one stored in another language by an older version) is shown as stored.
std::string localizeStored(std::string_view stored, const StoredTextPatterns& known);

} // namespace parlorix
