#include "sound/cue_synth.hpp"
#include "sound/sound_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace parlorix {
namespace {

// Rendered once for the whole program: every test below reads the same buffers.
const CueBuffers& allCues()
{
    static const CueBuffers buffers = renderAllCues();
    return buffers;
}

const std::vector<float>& cue(SoundCue c)
{
    return allCues()[static_cast<std::size_t>(c)];
}

// FNV-1a over the bit patterns: any change in any sample changes it.
std::uint64_t checksum(const std::vector<float>& samples)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const float s : samples) {
        const auto bits = std::bit_cast<std::uint32_t>(s);
        for (int b = 0; b < 4; ++b) {
            h ^= (bits >> (8 * b)) & 0xFFU;
            h *= 0x100000001b3ULL;
        }
    }
    return h;
}

struct CueFacts {
    SoundCue cue;
    std::size_t samples;
    float peak;
    std::uint64_t checksum;
};

// The table of lengths and peaks every cue is built to, and the checksum that pins its samples
// (the build turns off fused multiply-add, so these hold for every build of the program).
const CueFacts kFacts[] = {
    {SoundCue::deal, 8820, 0.55f, 0x549fd675bf427c7cULL},
    {SoundCue::flip, 5292, 0.55f, 0xb3fc18b3752ba639ULL},
    {SoundCue::chip, 7056, 0.55f, 0xc8c09d97839223e9ULL},
    {SoundCue::chips, 18522, 0.7f, 0xd210a916d2ac9d2dULL},
    {SoundCue::chipsPush, 35280, 0.7f, 0xd3454c49c223d3d7ULL},
    {SoundCue::check, 13230, 0.7f, 0x89322aa91afa6bc0ULL},
    {SoundCue::fold, 13230, 0.55f, 0xfe318e12e7d550c1ULL},
    {SoundCue::turn, 44100, 0.6f, 0x4b40bdb3b275181cULL},
    {SoundCue::tick, 3087, 0.35f, 0x84309e535cfd891fULL},
    {SoundCue::allIn, 74970, 0.9f, 0x4a33e8176caee800ULL},
    {SoundCue::win, 79380, 0.8f, 0x12bf71692b557289ULL},
    {SoundCue::bigWin, 114660, 0.8f, 0xbc9b373e6eebfa63ULL},
    {SoundCue::lose, 39690, 0.7f, 0x43361d93926ae622ULL},
    {SoundCue::pop, 6174, 0.7f, 0xfd80499d6408810cULL},
    {SoundCue::achievement, 57330, 0.7f, 0xa727e8b2baf8504bULL},
    {SoundCue::levelUp, 88200, 0.8f, 0x360f7eb08ae6074fULL},
    {SoundCue::milestone, 79380, 0.7f, 0xabeb88d72a2e1678ULL},
    {SoundCue::shuffle, 30869, 0.7f, 0x494935694acc9806ULL},
    {SoundCue::gasp, 26460, 0.75f, 0x1907fa9949c372e0ULL},
    {SoundCue::cheer, 39690, 0.75f, 0xb0c7d429abe7e8abULL},
    {SoundCue::blocked, 9702, 0.5f, 0xbea6d845b5cfb571ULL},
};

TEST(CueSynth, EveryCueHasItsLengthPeakAndPinnedSamples)
{
    ASSERT_EQ(std::size(kFacts), soundCueCount);
    for (std::size_t i = 0; i < soundCueCount; ++i) {
        const CueFacts& f = kFacts[i];
        SCOPED_TRACE(std::string(name(f.cue)));
        ASSERT_EQ(static_cast<std::size_t>(f.cue), i); // the table is in list order
        const auto& samples = cue(f.cue);
        EXPECT_EQ(cueSampleCount(f.cue), f.samples);
        ASSERT_EQ(samples.size(), f.samples);
        EXPECT_EQ(cuePeak(f.cue), f.peak);

        // The loudest sample is the peak (the fade over the last 200 samples only lowers them,
        // and no cue peaks there), and the last sample is silent.
        float largest = 0;
        for (const float s : samples) largest = std::max(largest, std::fabs(s));
        EXPECT_NEAR(largest, f.peak, 1e-6);
        float largestBeforeFade = 0;
        for (std::size_t k = 0; k + 200 < samples.size(); ++k)
            largestBeforeFade = std::max(largestBeforeFade, std::fabs(samples[k]));
        EXPECT_EQ(largestBeforeFade, largest);
        EXPECT_EQ(samples.back(), 0.0f);

        EXPECT_EQ(checksum(samples), f.checksum) << std::hex << "0x" << checksum(samples);
    }
}

TEST(CueSynth, RenderingIsDeterministic)
{
    for (const SoundCue c : {SoundCue::shuffle, SoundCue::bigWin, SoundCue::tick}) {
        const auto again = render(c);
        EXPECT_EQ(std::memcmp(again.data(), cue(c).data(), again.size() * sizeof(float)), 0) << name(c);
    }
}

// Values computed by tests/sound/cross_check.py straight from the recipes (closed formulas,
// float rounding emulated), independent of the synthesizer's own code.
TEST(CueSynth, SamplesAgreeWithAnIndependentComputation)
{
    struct Pick {
        std::size_t index;
        double value;
    };
    const std::pair<SoundCue, std::vector<Pick>> cases[] = {
        {SoundCue::tick,
         {{3, 0.03640887886285782},
          {17, -0.09290792047977448},
          {120, 0.18784785270690918},
          {300, 0.132688507437706},
          {440, -0.018084494397044182},
          {1000, 0.0014884030679240823},
          {2500, 5.264880019240081e-05},
          {2821, -2.9456388801918365e-05}}},
        {SoundCue::chip,
         {{2, 0.02382994070649147},
          {40, 0.028261996805667877},
          {200, 0.042043060064315796},
          {351, 0.12321185320615768},
          {800, -0.05189603939652443},
          {2000, 0.0028208245057612658},
          {3527, -2.9718699806835502e-05}}},
    };
    for (const auto& [c, picks] : cases) {
        for (const Pick& p : picks) {
            EXPECT_NEAR(cue(c)[p.index], p.value, 1e-7)
                << name(c) << " sample " << p.index;
        }
    }
}

TEST(CueSynth, CutProceduresStayInsideTheBufferAndDrawNoNoiseForCutSamples)
{
    // A buffer of 100 samples inside a larger block whose guard samples must stay untouched.
    std::vector<float> block(300, 7.0f);
    std::fill(block.begin() + 100, block.begin() + 200, 0.0f);
    const std::span<float> buffer(block.data() + 100, 100);
    CueSynth s(buffer, CueSynth::seedFor(0));

    s.partial(60, 110, 0.6f, 0.35);                                  // 123479 samples long
    s.sweep(90, 50, [](double) { return 440.0; }, 0.5f);
    s.voice(95, 50, [](double) { return 330.0; }, 0.5f);
    s.partial(100, 440, 1.0f, 0.1);                                 // starts at the end
    const auto before = s.state();
    s.swish(80, 500, [](double) { return 2000.0; }, 0.5f, 1000);    // 20 samples inside
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(block[i], 7.0f);
    for (std::size_t i = 200; i < 300; ++i) EXPECT_EQ(block[i], 7.0f);
    EXPECT_NE(buffer[99], 0.0f);

    CueSynth reference(buffer, before);
    for (int k = 0; k < 20; ++k) reference.noise();
    EXPECT_EQ(s.state(), reference.state());
}

TEST(CueSynth, CascadeOfOneClinkSitsAtItsStart)
{
    std::vector<float> buffer(4000, 0.0f);
    CueSynth s(buffer, CueSynth::seedFor(3));
    s.cascade(1, 0.05, 0.4, 0.5f);
    for (const float v : buffer) ASSERT_TRUE(std::isfinite(v));
    // The clink starts 0.05 s in, plus at most 12 ms of jitter.
    const auto first = std::find_if(buffer.begin(), buffer.end(), [](float v) { return v != 0.0f; });
    const auto at = static_cast<std::size_t>(first - buffer.begin());
    EXPECT_GE(at, CueSynth::sampleAt(0.05));
    EXPECT_LE(at, CueSynth::sampleAt(0.062) + 1);

    std::vector<float> none(100, 0.0f);
    CueSynth empty(none, 1);
    empty.cascade(0, 0, 1, 1);
    empty.normalize(0.5f); // an all-zero buffer stays as it is
    EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](float v) { return v == 0.0f; }));
}

TEST(CueSynth, NoiseStaysInItsRanges)
{
    CueSynth s({}, CueSynth::seedFor(17));
    for (int i = 0; i < 20000; ++i) {
        const float n = s.noise();
        ASSERT_GE(n, -1.0f);
        ASSERT_LE(n, 1.0f);
        const float j = s.jitter();
        ASSERT_GE(j, 0.0f);
        ASSERT_LE(j, 1.0f);
    }
    // The seeds of the first cues, as the generator's start state.
    EXPECT_EQ(CueSynth::seedFor(0), 0x9E3779B9ULL + 0x57514200ULL);
    EXPECT_EQ(CueSynth::seedFor(1), ((2 * 0x9E3779B9ULL) | 1ULL) + 0x57514200ULL);
}

TEST(SoundCueNames, OnlyExactNamesGiveACue)
{
    for (std::size_t i = 0; i < soundCueCount; ++i) {
        const auto c = static_cast<SoundCue>(i);
        EXPECT_EQ(soundCueNamed(name(c)), c);
    }
    for (const char* text : {"Deal", "DEAL", "chipspush", "allin", "", " deal", "deal ", "bigwin"})
        EXPECT_FALSE(soundCueNamed(text).has_value()) << text;
}

} // namespace
} // namespace parlorix
