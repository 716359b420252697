/*
 * Looks up the cue and haptic for a kind of progress toast, then performs whichever of them the
 * lookup returned.
 */
#include "app/celebration.hpp"

#include "sound/sound_output.hpp"

namespace parlorix {

Celebration celebrationFor(ProgressToast::Kind kind)
{
    switch (kind) {
    case ProgressToast::Kind::xp: return {std::nullopt, false};
    case ProgressToast::Kind::level: return {SoundCue::levelUp, true};
    case ProgressToast::Kind::mission:
    case ProgressToast::Kind::achievement:
    case ProgressToast::Kind::bonus: return {SoundCue::achievement, true};
    }
    // A value without a case gets an empty Celebration, so celebrate() plays nothing for it.
    return {};
}

void celebrate(ProgressToast::Kind kind, bool hapticsOn, SoundOutput& output)
{
    const Celebration c = celebrationFor(kind);
    if (c.cue) output.play(*c.cue, 0, 1.0);
    if (c.haptic && hapticsOn) output.haptic(kLevelChangeHaptic);
}

} // namespace parlorix
