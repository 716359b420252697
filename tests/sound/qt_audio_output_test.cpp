#include "platform/qt_audio_output.hpp"
#include "sound/sound_manager.hpp"

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "profile/settings_store.hpp"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace parlorix {
namespace {

// No sound server to talk to, as on CI and headless machines: the address points nowhere.
void withoutAudioDevice()
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/parlorix-test/native");
    static int argc = 1;
    static char name[] = "test_sound_qt";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
}

TEST(QtAudioOutput, WithoutADeviceStartsNothingAndStaysSilent)
{
    withoutAudioDevice();
    CueMixer mixer;
    QtAudioOutput output(mixer);
    EXPECT_FALSE(output.isRunning());
    output.start(); // returns at once: the device is looked for on the audio thread
    output.start(); // a second start while one is under way does nothing
    output.waitForStart();
    EXPECT_FALSE(output.isPlaying());
    EXPECT_FALSE(output.isRunning());
    output.start(); // tried again later, still nothing, still no error
    output.waitForStart();
    EXPECT_FALSE(output.isRunning());
}

TEST(QtAudioOutput, APlayerWithoutADeviceKeepsPlayingItsPartSilently)
{
    withoutAudioDevice();
    ManualScheduler scheduler;
    MemoryDefaults defaults;
    SettingsStore settings(defaults);
    NoHaptics haptics;
    SoundManager player(scheduler, settings, haptics, [](std::function<void()> job) { job(); });
    QtAudioOutput output(player.mixer());
    player.setOutput(&output);
    player.prepareCues();
    scheduler.runPosted();
    ASSERT_TRUE(player.isReady());
    for (int i = 0; i < 12; ++i) {
        player.play(SoundCue::chip, 0, 1);
        player.play(SoundCue::win, 0.3, 0.5);
        output.waitForStart();
    }
    scheduler.advance(1.0); // the delayed cues: each tries the device again
    output.waitForStart();
    EXPECT_EQ(player.nextVoice(), 4u); // 24 cues went to the voices in turn
    EXPECT_FALSE(output.isRunning());
    player.haptic(1);
}

} // namespace
} // namespace parlorix
