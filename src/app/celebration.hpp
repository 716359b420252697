#pragma once

#include "profile/progress_data.hpp"
#include "sound/sound_cue.hpp"

#include <optional>

namespace parlorix {

class SoundOutput;

// What the program does when the progress store celebrates a toast: a level plays the
// level-up cue, a mission, achievement or bonus the achievement cue, and then both perform the
// level-change haptic when haptics are on; experience alone does nothing.
struct Celebration {
    std::optional<SoundCue> cue;
    bool haptic = false;
};

Celebration celebrationFor(ProgressToast::Kind kind);
// Plays it on `output` (the sound player checks the sound setting and its readiness itself).
void celebrate(ProgressToast::Kind kind, bool hapticsOn, SoundOutput& output);

// The haptic pattern of a level change, as SoundOutput::haptic takes it.
inline constexpr int kLevelChangeHaptic = 2;

} // namespace parlorix
