#pragma once

#include "core/scheduler.hpp"
#include "sound/audio_output.hpp"
#include "sound/cue_mixer.hpp"
#include "sound/haptics.hpp"
#include "sound/sound_output.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace parlorix {

class SettingsStore;

// One prepared buffer per cue, indexed by the cue; an empty buffer never sounds.
using CueBuffers = std::array<std::vector<float>, soundCueCount>;

// Renders every cue in list order.
CueBuffers renderAllCues();

// The program's sound player. Cues are rendered once, off the main thread, and then played
// on ten voices of a mixer in turn, so up to ten sound at once and the eleventh cuts off the
// oldest. Nothing sounds while the sound setting is off or before the cues are ready (such cues
// are dropped, not queued), and nothing is felt while the haptics setting is off.
// Main thread only, except the rendering job.
class SoundManager final : public SoundOutput {
public:
    // Runs a job away from the main thread; the job hands its result back through
    // Scheduler::post.
    using BackgroundRunner = std::function<void(std::function<void()> job)>;

    // Without a runner, rendering runs on a thread the player owns (joined when it goes).
    SoundManager(Scheduler& scheduler, const SettingsStore& settings, HapticPerformer& haptics,
                 BackgroundRunner runInBackground = {});
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The mix the audio output pulls from.
    CueMixer& mixer() { return mixer_; }
    // Where the mix is heard; none leaves the player silent (it still counts voices).
    void setOutput(AudioOutput* output) { output_ = output; }

    // Renders every cue in the background and installs them on the main thread; does nothing
    // when ready or already preparing. Returns at once: nothing waits for the cues.
    void prepareCues();
    // Keeps the buffers, starts the output and makes the player ready.
    void install(CueBuffers buffers);
    // Waits for the owned rendering thread, if any (at the end of the run, and in tests).
    void finishRendering();

    // Plays `cue` after `delaySeconds` (at once for 0 or less) at `volume`. The sound setting
    // is read now; a delayed cue plays even if sound is switched off before it fires.
    void play(SoundCue cue, double delaySeconds = 0, double volume = 1) override;
    // 0 nothing, 1 the alignment pattern, 2 to 4 the level-change pattern.
    void haptic(int kind) override;

    bool isReady() const { return ready_; }
    bool isPreparing() const { return preparing_; }
    // The voice the next cue goes to.
    std::size_t nextVoice() const { return next_ % CueMixer::kVoices; }

private:
    void playNow(SoundCue cue, double volume);

    Scheduler& scheduler_;
    const SettingsStore& settings_;
    HapticPerformer& haptics_;
    BackgroundRunner runInBackground_;
    AudioOutput* output_ = nullptr;
    CueMixer mixer_;
    CueBuffers buffers_;
    // Counts every cue played; unsigned, so it wraps instead of overflowing.
    std::size_t next_ = 0;
    bool ready_ = false;
    bool preparing_ = false;
    std::thread renderer_;
    // Delayed cues and the rendering result hold the player weakly through this.
    std::shared_ptr<SoundManager*> self_;
};

} // namespace parlorix
