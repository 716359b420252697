/*
 * Connects the 2048 session's reward and feedback interfaces to the shared profile stores and the
 * sound player. standardGame2048Services passes out pointers to function-local statics, which are
 * built on first use and need no owner to delete them.
 */
#include "game2048/game2048_profile.hpp"

#include "core/defaults.hpp"
#include "profile/card_game_store.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "sound/sound_output.hpp"

namespace parlorix {

Game2048ProfileRewards::Game2048ProfileRewards(CardGameStore& records, ProgressStore& progress)
    : records_(records), progress_(progress)
{
}

void Game2048ProfileRewards::gameFinished(bool won, std::int64_t score)
{
    records_.setRecord(CardGameKind::twenty48, records_.record(CardGameKind::twenty48).counting(won, score));
    progress_.refreshMissions();
    // A win earns kWinXP in place of kGameXP, not on top of it, while it advances both the play
    // and the win mission.
    progress_.addXP(won ? kWinXP : kGameXP);
    progress_.advanceMissions(MissionKind::playHands, 1);
    if (won) {
        progress_.advanceMissions(MissionKind::winHands, 1);
    }
    // Saving comes last so that it follows the experience and both mission steps.
    progress_.save();
}

Game2048ProfileRewards& Game2048ProfileRewards::shared()
{
    static Game2048ProfileRewards instance(CardGameStore::shared(), ProgressStore::shared());
    return instance;
}

namespace {

SoundCue soundCue(Game2048Cue cue)
{
    // With no default case, compilers can warn when a new cue is left unmapped.
    switch (cue) {
    case Game2048Cue::deal: return SoundCue::deal;
    case Game2048Cue::chip: return SoundCue::chip;
    case Game2048Cue::chips: return SoundCue::chips;
    case Game2048Cue::flip: return SoundCue::flip;
    case Game2048Cue::shuffle: return SoundCue::shuffle;
    case Game2048Cue::bigWin: return SoundCue::bigWin;
    case Game2048Cue::lose: return SoundCue::lose;
    case Game2048Cue::blocked: return SoundCue::blocked;
    }
    return SoundCue::deal;
}

} // namespace

void Game2048SoundFeedback::play(Game2048Cue cue)
{
    soundOutput().play(soundCue(cue), 0, 1.0);
}

void Game2048SoundFeedback::haptic(int kind)
{
    soundOutput().haptic(kind);
}

bool Game2048SoundFeedback::hapticsOn() const
{
    return SettingsStore::shared().hapticsOn();
}

void Game2048SoundFeedback::levelChangeHaptic()
{
    soundOutput().haptic(2);
}

Game2048SoundFeedback& Game2048SoundFeedback::shared()
{
    static Game2048SoundFeedback instance;
    return instance;
}

Game2048Services standardGame2048Services(Scheduler& scheduler)
{
    // The last two members stay empty, leaving the background runner and the seed to the session's
    // fallbacks. The scheduler is held by reference and must outlive the returned services.
    Game2048Services services{scheduler, standardDefaults(), &Game2048SoundFeedback::shared(), &Game2048ProfileRewards::shared(), {}, {}};
    return services;
}

} // namespace parlorix
