#include "sound/celebration.hpp"
#include "sound/cue_synth.hpp"
#include "sound/sound_manager.hpp"

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "profile/settings_store.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace parlorix {
namespace {

// An output that records its starts and is running or not as the test says.
struct FakeOutput : AudioOutput {
    int starts = 0;
    bool running = false;
    bool comesUp = true; // whether a start brings the device up
    void start() override
    {
        ++starts;
        running = comesUp;
    }
    bool isRunning() const override { return running; }
};

struct RecordingHaptics : HapticPerformer {
    std::vector<HapticPattern> performed;
    void perform(HapticPattern p) override { performed.push_back(p); }
};

// Small stand-in buffers: cue i is a constant 0.01 × (i + 1), 2000 samples long, so the mix
// says which cues play.
CueBuffers markedBuffers()
{
    CueBuffers b;
    for (std::size_t i = 0; i < soundCueCount; ++i) b[i] = std::vector<float>(2000, 0.01f * static_cast<float>(i + 1));
    return b;
}

float mark(SoundCue c)
{
    return 0.01f * static_cast<float>(static_cast<std::size_t>(c) + 1);
}

// A player on virtual time whose rendering job runs when the test says.
struct Rig {
    ManualScheduler scheduler;
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    RecordingHaptics haptics;
    FakeOutput output;
    std::vector<std::function<void()>> jobs;
    SoundManager player{scheduler, settings, haptics, [this](std::function<void()> job) { jobs.push_back(std::move(job)); }};

    Rig() { player.setOutput(&output); }

    // The next mixed sample.
    float heard()
    {
        float s = 0;
        player.mixer().render(std::span<float>(&s, 1));
        return s;
    }
};

TEST(SoundManager, CuesBeforeTheyAreReadyAreDroppedNotQueued)
{
    Rig rig;
    rig.player.install(markedBuffers());
    EXPECT_TRUE(rig.player.isReady());

    Rig early;
    early.player.play(SoundCue::chip);
    early.player.prepareCues();
    EXPECT_TRUE(early.player.isPreparing());
    early.player.play(SoundCue::deal);
    early.player.prepareCues(); // a second call starts nothing
    ASSERT_EQ(early.jobs.size(), 1u);
    EXPECT_EQ(early.heard(), 0.0f);
    EXPECT_EQ(early.player.nextVoice(), 0u);
}

TEST(SoundManager, PreparationRendersInTheBackgroundAndInstallsOnTheMainThread)
{
    Rig rig;
    rig.player.prepareCues();
    ASSERT_EQ(rig.jobs.size(), 1u);
    EXPECT_FALSE(rig.player.isReady());
    rig.jobs[0](); // the worker renders and posts the result
    EXPECT_FALSE(rig.player.isReady());
    rig.scheduler.runPosted();
    EXPECT_TRUE(rig.player.isReady());
    EXPECT_FALSE(rig.player.isPreparing());
    EXPECT_EQ(rig.output.starts, 1);

    // The real cue is what the mixer plays.
    rig.player.play(SoundCue::tick);
    const auto tick = render(SoundCue::tick);
    std::vector<float> out(tick.size());
    rig.player.mixer().render(out);
    EXPECT_EQ(out, tick);
}

TEST(SoundManager, RenderingOnItsOwnThreadNeverHoldsUpTheCaller)
{
    ManualScheduler scheduler;
    MemoryDefaults defaults;
    SettingsStore settings(defaults);
    NoHaptics haptics;
    SoundManager player(scheduler, settings, haptics);
    player.prepareCues(); // returns before the cues exist
    player.play(SoundCue::win);
    player.finishRendering();
    EXPECT_FALSE(player.isReady());
    scheduler.runPosted();
    EXPECT_TRUE(player.isReady()); // no output at all: ready, and silent
    player.play(SoundCue::win);
    EXPECT_EQ(player.nextVoice(), 1u);
}

TEST(SoundManager, ConsecutiveCuesTakeTheTenVoicesInTurnAndTheEleventhCutsOffTheFirst)
{
    Rig rig;
    rig.player.install(markedBuffers());
    const SoundCue cues[] = {SoundCue::deal, SoundCue::flip, SoundCue::chip, SoundCue::chips, SoundCue::chipsPush,
                             SoundCue::check, SoundCue::fold, SoundCue::turn, SoundCue::tick, SoundCue::allIn};
    float sum = 0;
    for (const SoundCue c : cues) {
        rig.player.play(c);
        sum += mark(c);
    }
    EXPECT_EQ(rig.player.nextVoice(), 0u);
    EXPECT_NEAR(rig.heard(), sum, 1e-6);
    rig.player.play(SoundCue::blocked); // to voice 0, replacing `deal`
    EXPECT_NEAR(rig.heard(), sum - mark(SoundCue::deal) + mark(SoundCue::blocked), 1e-6);
    for (std::size_t v = 0; v < CueMixer::kVoices; ++v) EXPECT_TRUE(rig.player.mixer().isPlaying(v));
}

TEST(SoundManager, VolumeAndTheSoundSetting)
{
    Rig rig;
    rig.player.install(markedBuffers());
    rig.player.play(SoundCue::turn, 0, 0.5);
    EXPECT_NEAR(rig.heard(), 0.5f * mark(SoundCue::turn), 1e-7);

    Rig off;
    off.settings.setSoundOn(false);
    off.player.install(markedBuffers());
    off.player.play(SoundCue::turn);
    off.player.play(SoundCue::win, 0.5);
    off.scheduler.advance(1.0);
    EXPECT_EQ(off.heard(), 0.0f);
    EXPECT_EQ(off.player.nextVoice(), 0u);
}

TEST(SoundManager, DelayedCuesPlayWhenDueEvenIfSoundIsSwitchedOffMeanwhile)
{
    Rig rig;
    rig.player.install(markedBuffers());
    rig.player.play(SoundCue::gasp, 0.55);
    rig.player.play(SoundCue::cheer, 0.85, 0.5);
    rig.settings.setSoundOn(false);
    rig.scheduler.advance(0.5);
    EXPECT_EQ(rig.heard(), 0.0f);
    rig.scheduler.advance(0.1);
    EXPECT_NEAR(rig.heard(), mark(SoundCue::gasp), 1e-7);
    rig.scheduler.advance(0.3);
    EXPECT_NEAR(rig.heard(), mark(SoundCue::gasp) + 0.5f * mark(SoundCue::cheer), 1e-7);

    // Any delay is accepted: a negative one plays at once, a huge one is simply pending.
    rig.settings.setSoundOn(true);
    rig.player.play(SoundCue::pop, -3);
    EXPECT_EQ(rig.player.nextVoice(), 3u);
    rig.player.play(SoundCue::pop, 1e300);
    EXPECT_EQ(rig.player.nextVoice(), 3u);

    // A player that is gone plays nothing when its delayed cue comes due.
    ManualScheduler scheduler;
    NoHaptics none;
    auto player = std::make_unique<SoundManager>(scheduler, rig.settings, none);
    player->install(markedBuffers());
    player->play(SoundCue::win, 1.0);
    player.reset();
    scheduler.advance(2.0);
}

TEST(SoundManager, AStoppedDeviceIsStartedAgainByTheNextCueWhichIsTheOneHeard)
{
    Rig rig;
    rig.output.comesUp = false; // no device at start-up
    rig.player.install(markedBuffers());
    EXPECT_EQ(rig.output.starts, 1);
    EXPECT_TRUE(rig.player.isReady());

    rig.player.play(SoundCue::deal); // tried again, still nothing
    EXPECT_EQ(rig.output.starts, 2);

    rig.output.comesUp = true; // the device is back
    rig.player.play(SoundCue::win);
    EXPECT_EQ(rig.output.starts, 3);
    // The cue asked for while the device was away is not replayed; the new one is heard.
    EXPECT_NEAR(rig.heard(), mark(SoundCue::win), 1e-7);

    rig.player.play(SoundCue::lose); // running: no restart
    EXPECT_EQ(rig.output.starts, 3);
}

TEST(SoundManager, CuesWithoutABufferStaySilent)
{
    Rig rig;
    auto buffers = markedBuffers();
    buffers[static_cast<std::size_t>(SoundCue::milestone)].clear();
    rig.player.install(std::move(buffers));
    rig.player.play(SoundCue::milestone);
    EXPECT_EQ(rig.player.nextVoice(), 0u);
    EXPECT_EQ(rig.heard(), 0.0f);
}

TEST(SoundManager, HapticKindsAndTheHapticsSetting)
{
    Rig rig;
    for (const int kind : {0, 1, 2, 3, 4, 5, -1}) rig.player.haptic(kind);
    EXPECT_EQ(rig.haptics.performed,
              (std::vector<HapticPattern>{HapticPattern::alignment, HapticPattern::levelChange,
                                          HapticPattern::levelChange, HapticPattern::levelChange}));
    rig.settings.setHapticsOn(false);
    rig.player.haptic(1);
    rig.player.haptic(2);
    EXPECT_EQ(rig.haptics.performed.size(), 4u);
}

struct RecordingOutput : SoundOutput {
    std::vector<SoundCue> cues;
    std::vector<int> haptics;
    void play(SoundCue cue, double, double) override { cues.push_back(cue); }
    void haptic(int kind) override { haptics.push_back(kind); }
};

TEST(Celebration, LevelsAndAchievementsAreHeardAndFelt)
{
    RecordingOutput out;
    using K = ProgressToast::Kind;
    for (const K k : {K::xp, K::level, K::mission, K::achievement, K::bonus}) celebrate(k, out);
    EXPECT_EQ(out.cues, (std::vector<SoundCue>{SoundCue::levelUp, SoundCue::achievement, SoundCue::achievement,
                                               SoundCue::achievement}));
    EXPECT_EQ(out.haptics, (std::vector<int>{2, 2, 2, 2}));
}

} // namespace
} // namespace parlorix
