/*
 * Owns the program's one sound player: a sound manager paired with an audio output that takes its
 * sound from the manager's mixer, installed as the global sound output until the quit hook takes
 * it down.
 */
#include "platform/sound_player.hpp"

#include "core/app_lifecycle.hpp"
#include "platform/qt_audio_output.hpp"
#include "profile/settings_store.hpp"
#include "sound/sound_manager.hpp"

#include <memory>

namespace parlorix {

namespace {

struct SoundPlayer {
    explicit SoundPlayer(Scheduler& scheduler)
        : manager(scheduler, SettingsStore::shared(), haptics), output(manager.mixer())
    {
        manager.setOutput(&output);
    }

    NoHaptics haptics;
    SoundManager manager;
    // Declared last, so it stops pulling from the mixer before the mixer goes.
    QtAudioOutput output;
};

std::unique_ptr<SoundPlayer>& player()
{
    static std::unique_ptr<SoundPlayer> instance;
    return instance;
}

} // namespace

void startSoundPlayer(Scheduler& scheduler)
{
    if (player()) return;
    player() = std::make_unique<SoundPlayer>(scheduler);
    setSoundOutput(&player()->manager);
    player()->manager.prepareCues();
    atQuit([] {
        // The global pointer is cleared before the player is destroyed, so no cue can reach a
        // manager that is gone.
        setSoundOutput(nullptr);
        player().reset();
    });
}

} // namespace parlorix
