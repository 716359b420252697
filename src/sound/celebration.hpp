#pragma once

#include "profile/progress_data.hpp"
#include "sound/sound_output.hpp"

namespace parlorix {

// What the player hears and feels when progress is celebrated: a new level plays the level-up
// cue, a mission, an achievement or the daily bonus the achievement cue, each followed by the
// level-change haptic (which the player gives only while haptics are on). Experience alone is
// silent. Meant for `ProgressStore::onCelebrate`.
void celebrate(ProgressToast::Kind kind, SoundOutput& output = soundOutput());

} // namespace parlorix
