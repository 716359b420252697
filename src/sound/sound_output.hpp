#pragma once

#include "sound/sound_cue.hpp"

namespace parlorix {

// What games call to be heard and felt. The program installs its sound player; until then, and
// in tests that install nothing, cues and haptics go nowhere.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays a cue after `delaySeconds` (0: at once) at `volume` (0 to 1).
    virtual void play(SoundCue cue, double delaySeconds = 0, double volume = 1) = 0;
    // Haptic feedback: 0 none, 1 alignment, 2 to 4 level change.
    virtual void haptic(int kind) = 0;
};

// The process-wide output: the installed one, or a silent one.
SoundOutput& soundOutput();
// Installs `output` (not owned; it must outlive its use), or the silent one again for nullptr.
void setSoundOutput(SoundOutput* output);

} // namespace parlorix
