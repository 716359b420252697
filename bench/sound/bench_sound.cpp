// Rendering the cues at start-up, and the mixer's audio callback.
#include "sound/cue_mixer.hpp"
#include "sound/cue_synth.hpp"
#include "sound/sound_manager.hpp"

#include <benchmark/benchmark.h>

namespace parlorix {
namespace {

// All 21 cues, one after the other on one core, as the player renders them at launch.
void BM_RenderAllCues(benchmark::State& state)
{
    for (auto _ : state) {
        auto buffers = renderAllCues();
        benchmark::DoNotOptimize(buffers);
    }
}
BENCHMARK(BM_RenderAllCues)->Unit(benchmark::kMillisecond);

void BM_RenderOneCue(benchmark::State& state)
{
    const auto cue = static_cast<SoundCue>(state.range(0));
    for (auto _ : state) {
        auto samples = render(cue);
        benchmark::DoNotOptimize(samples);
    }
    state.SetLabel(std::string(name(cue)));
}
BENCHMARK(BM_RenderOneCue)->DenseRange(0, soundCueCount - 1)->Unit(benchmark::kMicrosecond);

// One 10 ms callback (441 samples) with all ten voices sounding.
void BM_MixTenVoices(benchmark::State& state)
{
    const auto buffers = renderAllCues();
    const SoundCue longest = SoundCue::bigWin;
    const auto& samples = buffers[static_cast<std::size_t>(longest)];
    CueMixer mixer;
    std::vector<float> out(441);
    std::size_t pulled = 0;
    for (auto _ : state) {
        if (pulled + out.size() >= samples.size() || pulled == 0) {
            state.PauseTiming();
            for (std::size_t v = 0; v < CueMixer::kVoices; ++v) mixer.start(v, samples, 0.8f);
            pulled = 0;
            state.ResumeTiming();
        }
        mixer.render(out);
        pulled += out.size();
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixTenVoices)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace parlorix

BENCHMARK_MAIN();
