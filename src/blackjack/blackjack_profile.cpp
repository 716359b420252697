/*
 * Connects the blackjack table to services the whole program shares. Each store getter hands out
 * that store's own shared instance, so stars or settings seen here are the ones used elsewhere.
 * Cues and the haptic take another path, through the sound player, after the table's cue names are
 * translated to the player's.
 */
#include "blackjack/blackjack_profile.hpp"

#include "sound/sound_output.hpp"

namespace parlorix {

StandardBlackjackServices& StandardBlackjackServices::shared()
{
    static StandardBlackjackServices instance;
    return instance;
}

const SettingsStore& StandardBlackjackServices::settings() const
{
    return SettingsStore::shared();
}

StarStore& StandardBlackjackServices::wallet()
{
    return StarStore::shared();
}

CardGameStore& StandardBlackjackServices::cardGames()
{
    return CardGameStore::shared();
}

ProgressStore& StandardBlackjackServices::progress()
{
    return ProgressStore::shared();
}

namespace {

// The switch has no default, so a compiler can warn when a cue is added without a mapping; the
// last return only serves values outside the enum.
SoundCue soundCue(BlackjackServices::Cue cue)
{
    using Cue = BlackjackServices::Cue;
    switch (cue) {
    case Cue::deal: return SoundCue::deal;
    case Cue::flip: return SoundCue::flip;
    case Cue::chip: return SoundCue::chip;
    case Cue::check: return SoundCue::check;
    case Cue::turn: return SoundCue::turn;
    case Cue::win: return SoundCue::win;
    case Cue::bigWin: return SoundCue::bigWin;
    case Cue::lose: return SoundCue::lose;
    case Cue::shuffle: return SoundCue::shuffle;
    }
    return SoundCue::deal;
}

} // namespace

void StandardBlackjackServices::play(Cue cue, double delay, double volume)
{
    soundOutput().play(soundCue(cue), delay, volume);
}

void StandardBlackjackServices::levelHaptic()
{
    // The session has checked the haptics setting; the player checks it again.
    soundOutput().haptic(2);
}

} // namespace parlorix
