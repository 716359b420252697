#pragma once

#include "solitaire/solitaire_session.hpp"
#include "sound/sound_cue.hpp"

namespace parlorix {

class CardGameStore;
class ProgressStore;

// A counted deal in the player's profile: the card-game record of the game's kind (a win adds
// its score as points), then experience and the day's "play" (and "win") missions.
void recordSolitaireResult(CardGameStore& records, ProgressStore& progress, std::string_view kind, bool won,
                           std::int64_t points, int xp);

// The cue the program's sound player plays for a session's cue.
SoundCue soundCue(SolitaireCue cue);

// The session's surroundings in the program: the shared card-game and progress stores,
// today's day number from the progress store, and the sound player for cues and haptics.
SolitaireHooks standardSolitaireHooks();

} // namespace parlorix
