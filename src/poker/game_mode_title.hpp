#pragma once

#include "core/stored_text.hpp"
#include "poker/game_mode.hpp"

#include <string>

namespace parlorix {

// A game mode's title in fixed English, as kept in stored records (a hand's mode title, a saved
// game's summary). Shown again through localizeStored with storedGameModeTitles(), it reads as
// GameMode::title() in the language of the moment.
std::string englishTitle(const GameMode& mode);
const StoredTextPatterns& storedGameModeTitles();

} // namespace parlorix
