#include "sound/sound_manager.hpp"

#include "profile/settings_store.hpp"
#include "sound/cue_synth.hpp"

#include <algorithm>

namespace parlorix {

CueBuffers renderAllCues()
{
    CueBuffers buffers;
    for (std::size_t i = 0; i < soundCueCount; ++i) buffers[i] = render(static_cast<SoundCue>(i));
    return buffers;
}

SoundManager::SoundManager(Scheduler& scheduler, const SettingsStore& settings, HapticPerformer& haptics,
                           BackgroundRunner runInBackground)
    : scheduler_(scheduler), settings_(settings), haptics_(haptics), runInBackground_(std::move(runInBackground)),
      self_(std::make_shared<SoundManager*>(this))
{
}

SoundManager::~SoundManager()
{
    finishRendering();
}

void SoundManager::finishRendering()
{
    if (renderer_.joinable()) renderer_.join();
}

void SoundManager::prepareCues()
{
    if (ready_ || preparing_) return;
    preparing_ = true;
    std::weak_ptr<SoundManager*> weak = self_;
    Scheduler& scheduler = scheduler_;
    auto job = [weak, &scheduler] {
        auto buffers = std::make_shared<CueBuffers>(renderAllCues());
        scheduler.post([weak, buffers] {
            if (const auto self = weak.lock()) (*self)->install(std::move(*buffers));
        });
    };
    if (runInBackground_) {
        runInBackground_(std::move(job));
    } else {
        renderer_ = std::thread(std::move(job));
    }
}

void SoundManager::install(CueBuffers buffers)
{
    for (std::size_t i = 0; i < soundCueCount; ++i) {
        if (!buffers[i].empty()) buffers_[i] = std::move(buffers[i]);
    }
    // The player is ready once its buffers are in place, whether or not a device opens now:
    // the output opens on its own thread, and a device that appears later is opened by the
    // next cue.
    mixer_.silenceAll();
    if (output_) output_->start();
    ready_ = true;
    preparing_ = false;
}

void SoundManager::play(SoundCue cue, double delaySeconds, double volume)
{
    if (!settings_.soundOn() || !ready_) return;
    if (buffers_[static_cast<std::size_t>(cue)].empty()) return;
    if (!(delaySeconds > 0)) {
        playNow(cue, volume);
        return;
    }
    // Delayed cues cannot be withdrawn; they only stop when the player is gone.
    // (A delay beyond a day is held to a day, so any value the caller passes is a valid time.)
    std::weak_ptr<SoundManager*> weak = self_;
    scheduler_.schedule(seconds(std::min(delaySeconds, 86400.0)), [weak, cue, volume] {
        if (const auto self = weak.lock()) (*self)->playNow(cue, volume);
    });
}

void SoundManager::playNow(SoundCue cue, double volume)
{
    if (!ready_) return;
    if (output_ && !output_->isRunning()) {
        // A stopped device (unplugged, or none at start) is tried again; what its voices held
        // is stale by now, so the cue asked for now is the first one heard.
        mixer_.silenceAll();
        output_->start();
    }
    const std::size_t voice = next_ % CueMixer::kVoices;
    ++next_;
    mixer_.start(voice, buffers_[static_cast<std::size_t>(cue)], static_cast<float>(volume));
}

void SoundManager::haptic(int kind)
{
    if (!settings_.hapticsOn()) return;
    switch (kind) {
    case 1:
        haptics_.perform(HapticPattern::alignment);
        break;
    case 2:
    case 3:
    case 4:
        haptics_.perform(HapticPattern::levelChange);
        break;
    default:
        break;
    }
}

} // namespace parlorix
