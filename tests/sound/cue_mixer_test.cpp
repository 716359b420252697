#include "sound/cue_mixer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace parlorix {
namespace {

// A buffer whose every sample is `value`.
std::vector<float> level(float value, std::size_t n)
{
    return std::vector<float>(n, value);
}

std::vector<float> pull(CueMixer& mixer, std::size_t n)
{
    std::vector<float> out(n, 123.0f);
    mixer.render(out);
    return out;
}

TEST(CueMixer, SilentWithNothingToPlay)
{
    CueMixer mixer;
    for (const float s : pull(mixer, 441)) EXPECT_EQ(s, 0.0f);
    // A voice given silence, and one told to stop, add nothing either.
    const auto buffer = level(0.5f, 100);
    mixer.start(0, buffer, 1.0f);
    mixer.silenceAll();
    for (const float s : pull(mixer, 441)) EXPECT_EQ(s, 0.0f);
}

TEST(CueMixer, SumsVoicesAtTheirVolumesAndClips)
{
    struct Case {
        std::vector<std::pair<float, float>> voices; // sample value, volume
        float expected;
    };
    const Case cases[] = {
        {{{0.5f, 1.0f}}, 0.5f},
        {{{0.5f, 0.5f}}, 0.25f},
        {{{0.5f, 0.0f}}, 0.0f},
        {{{0.25f, 1.0f}, {0.5f, 0.5f}, {-0.125f, 1.0f}}, 0.375f},
        {{{0.6f, 1.0f}, {0.6f, 1.0f}}, 1.0f},      // clipped above
        {{{-0.7f, 1.0f}, {-0.7f, 1.0f}}, -1.0f},   // and below
        {{{0.5f, 2.0f}}, 0.5f},                    // volume held to 1
        {{{0.5f, -1.0f}}, 0.0f},                   // and to 0
    };
    for (const Case& c : cases) {
        CueMixer mixer;
        std::vector<std::vector<float>> buffers;
        for (const auto& v : c.voices) buffers.push_back(level(v.first, 64));
        for (std::size_t i = 0; i < buffers.size(); ++i) mixer.start(i, buffers[i], c.voices[i].second);
        const auto out = pull(mixer, 32);
        EXPECT_FLOAT_EQ(out[0], c.expected);
        EXPECT_FLOAT_EQ(out[31], c.expected);
    }
}

TEST(CueMixer, TenVoicesPlayAtOnceAndAStartedVoiceCutsOffItsOldCue)
{
    CueMixer mixer;
    std::vector<std::vector<float>> buffers;
    for (int i = 0; i < 10; ++i) buffers.push_back(level(0.01f * static_cast<float>(i + 1), 1000));
    for (std::size_t i = 0; i < 10; ++i) mixer.start(i, buffers[i], 1.0f);
    EXPECT_NEAR(pull(mixer, 100)[0], 0.55f, 1e-6);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_TRUE(mixer.isPlaying(i));

    // The eleventh cue takes voice 0: its old cue stops, the new one starts from its first sample.
    std::vector<float> eleventh(1000, 0.0f);
    eleventh[0] = 0.25f;
    mixer.start(0, eleventh, 1.0f);
    const auto out = pull(mixer, 2);
    EXPECT_NEAR(out[0], 0.54f + 0.25f, 1e-6);
    EXPECT_NEAR(out[1], 0.54f, 1e-6);
}

TEST(CueMixer, ACueEndsCleanlyInsideABuffer)
{
    CueMixer mixer;
    const auto buffer = level(0.5f, 30);
    mixer.start(3, buffer, 1.0f);
    const auto out = pull(mixer, 50);
    EXPECT_EQ(out[29], 0.5f);
    EXPECT_EQ(out[30], 0.0f);
    EXPECT_FALSE(mixer.isPlaying(3));
    for (const float s : pull(mixer, 50)) EXPECT_EQ(s, 0.0f);
    // A voice number past the pool is ignored.
    mixer.start(CueMixer::kVoices, buffer, 1.0f);
    for (const float s : pull(mixer, 50)) EXPECT_EQ(s, 0.0f);
}

// The main thread restarts a voice with one cue or another while the audio thread pulls: every
// pulled sample belongs to one whole cue, never to the buffer of one and the volume or length of
// the other (a torn length would read past the short buffer, which the sanitizer build catches).
TEST(CueMixer, AudioThreadNeverSeesAHalfWrittenCue)
{
    CueMixer mixer;
    const auto longCue = level(0.1f, 4096);  // heard as 0.1
    const auto shortCue = level(0.3f, 16);   // at volume 0.5: heard as 0.15
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread audio([&] {
        std::vector<float> out(8);
        while (!done.load()) {
            mixer.render(out);
            for (const float s : out) {
                if (s != 0.0f && s != 0.1f && s != 0.15f) ++torn;
            }
        }
    });
    for (int i = 0; i < 200000; ++i) {
        if (i % 2 == 0) {
            mixer.start(0, longCue, 1.0f);
        } else {
            mixer.start(0, shortCue, 0.5f);
        }
    }
    done = true;
    audio.join();
    EXPECT_EQ(torn.load(), 0);
}

} // namespace
} // namespace parlorix
