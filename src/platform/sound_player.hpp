#pragma once

namespace parlorix {

class Scheduler;

// Creates the program's sound player, installs it as `soundOutput()` and starts rendering the
// cues on a worker thread; cues asked for until they are ready are dropped. Sound is heard
// through the default audio device, opened on an audio thread of its own. Returns at once:
// call it on the main thread at start-up, after the main scheduler and the standard defaults
// are in place. A second call does nothing. The player goes away at quit (runQuitHooks).
void startSoundPlayer(Scheduler& scheduler);

} // namespace parlorix
