#pragma once

#include "solitaire/solitaire_session.hpp"

namespace parlorix {

class CardGameStore;
class ProgressStore;

// A counted deal in the player's profile: the card-game record of the game's kind (a win adds
// its score as points), then experience and the day's "play" (and "win") missions.
void recordSolitaireResult(CardGameStore& records, ProgressStore& progress, std::string_view kind, bool won,
                           std::int64_t points, int xp);

// The session's surroundings in the program: the shared card-game and progress stores and
// today's day number from the progress store.
SolitaireHooks standardSolitaireHooks();

} // namespace parlorix
