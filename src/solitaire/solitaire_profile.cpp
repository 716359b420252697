/*
 * Ties a session's hooks to the shared stores and the sound player. A counted deal arrives through
 * the result hook, updates the card-game record and then the progress store.
 */
#include "solitaire/solitaire_profile.hpp"

#include "profile/card_game_store.hpp"
#include "profile/progress_store.hpp"
#include "sound/sound_output.hpp"

namespace parlorix {

void recordSolitaireResult(CardGameStore& records, ProgressStore& progress, std::string_view kind, bool won,
                           std::int64_t points, int xp)
{
    // A kind that names no card game skips only the record; experience and missions still count.
    if (const auto k = cardGameKindFromRaw(kind)) {
        records.setRecord(*k, records.record(*k).counting(won, points));
    }
    progress.refreshMissions();
    progress.addXP(xp);
    progress.advanceMissions(MissionKind::playHands, 1);
    // A win advances both missions, so a won deal counts as one hand played and one hand won.
    if (won) {
        progress.advanceMissions(MissionKind::winHands, 1);
    }
    progress.save();
}

SoundCue soundCue(SolitaireCue cue)
{
    switch (cue) {
    case SolitaireCue::flip: return SoundCue::flip;
    case SolitaireCue::deal: return SoundCue::deal;
    case SolitaireCue::chips: return SoundCue::chips;
    case SolitaireCue::blocked: return SoundCue::blocked;
    case SolitaireCue::shuffle: return SoundCue::shuffle;
    case SolitaireCue::bigWin: return SoundCue::bigWin;
    }
    return SoundCue::deal;
}

SolitaireHooks standardSolitaireHooks()
{
    SolitaireHooks hooks;
    hooks.cue = [](SolitaireCue c) { soundOutput().play(soundCue(c), 0, 1.0); };
    // The level-change pattern; the sound player gives it only while haptics are on.
    hooks.haptic = [] { soundOutput().haptic(2); };
    // The stores are fetched on each call and nothing is captured, so copies of the hooks hold no
    // references that could dangle.
    hooks.result = [](std::string_view kind, bool won, std::int64_t points, int xp) {
        recordSolitaireResult(CardGameStore::shared(), ProgressStore::shared(), kind, won, points, xp);
    };
    hooks.today = [] { return ProgressStore::shared().today(); };
    return hooks;
}

} // namespace parlorix
