#pragma once

#include <string>
#include <vector>

namespace parlorix {

// One titled section of a game's rules sheet. Texts are the English keys of the string table;
// "**bold**" marks words shown in bold. Most bodies are one text; a few are numbered lines.
struct HelpSection {
    std::string title;
    std::vector<std::string> lines;
};

// The sections of a casual game's rules, by the game's stored kind ("blackjack", "solitaire",
// "freecell", "spider", "twenty48", "stayFold"); an unknown kind has none.
const std::vector<HelpSection>& helpSections(const std::string& kind);

// The sheet's header title key for a kind ("2048" is the same in every language).
std::string helpTitle(const std::string& kind);
bool helpTitleIsTranslated(const std::string& kind);

} // namespace parlorix
