/*
 * Holds a single unowned pointer to the current output and falls back to a static do-nothing
 * object while that pointer is null.
 */
#include "sound/sound_output.hpp"

namespace parlorix {

namespace {

class SilentOutput final : public SoundOutput {
public:
    void play(SoundCue, double, double) override {}
    void haptic(int) override {}
};

SilentOutput silent;
SoundOutput* installed = nullptr;

} // namespace

SoundOutput& soundOutput() { return installed ? *installed : silent; }

void setSoundOutput(SoundOutput* output) { installed = output; }

} // namespace parlorix
