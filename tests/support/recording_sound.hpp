#pragma once

#include "sound/sound_output.hpp"

#include <vector>

namespace parlorix::testing_sound {

// Installed as the program's sound output for its lifetime: records every cue and haptic the
// code under test asks for.
struct RecordingSound : SoundOutput {
    struct Played {
        SoundCue cue;
        double delay;
        double volume;
        friend bool operator==(const Played&, const Played&) = default;
    };
    std::vector<Played> played;
    std::vector<int> haptics;

    RecordingSound() { setSoundOutput(this); }
    ~RecordingSound() override { setSoundOutput(nullptr); }
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;

    void play(SoundCue cue, double delay, double volume) override { played.push_back({cue, delay, volume}); }
    void haptic(int kind) override { haptics.push_back(kind); }

    std::vector<SoundCue> cues() const
    {
        std::vector<SoundCue> out;
        for (const auto& p : played) out.push_back(p.cue);
        return out;
    }
};

} // namespace parlorix::testing_sound
