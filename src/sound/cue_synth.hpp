#pragma once

#include "sound/sound_cue.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace parlorix {

// Every cue is mono, 32-bit float, at this rate.
inline constexpr int kCueSampleRate = 44100;

// A cue's length in samples: the integer part of its length in seconds times the rate (so
// 0.7 s is 30869 samples, not 30870).
std::size_t cueSampleCount(SoundCue cue);
// The largest absolute sample of a rendered cue.
float cuePeak(SoundCue cue);

// Renders one cue from its recipe. Pure and deterministic: each render seeds its own noise
// generator from the cue's position, so every run gives the same samples.
std::vector<float> render(SoundCue cue);

// The procedures cues are made of, all adding into one buffer and drawing noise from one
// generator in the order they run. Waveforms are computed in double precision; each
// contribution is rounded to float, scaled by its gain in float and added. Nothing is written
// outside the buffer, and noise is drawn only for samples inside it, so a cut-off procedure
// leaves the generator where a complete one would have left it for the samples that count.
class CueSynth {
public:
    using Curve = std::function<double(double u)>;

    CueSynth(std::span<float> buffer, std::uint64_t seed) : buffer_(buffer), state_(seed) {}

    // The generator's state before rendering the cue at `position` in the cue list.
    static std::uint64_t seedFor(std::size_t position);
    // A sample index from a time in seconds (truncated).
    static std::size_t sampleAt(double seconds);

    // Steps the generator, then gives a value in [-1, 1] (noise) or [0, 1] (jitter).
    float noise();
    float jitter();

    // A damped sine with a 0.7 ms linear attack, 8 decays long.
    void partial(std::size_t start, double frequency, float gain, double decay);
    void thump(double startSeconds, float gain);
    void knock(double startSeconds, float gain);
    void bell(double startSeconds, double frequency, float gain, double decay);
    void clink(double startSeconds, double pitch, float gain);
    // Band-limited noise: a one-pole low-pass whose cutoff follows `cutoff`, minus a slower one
    // at `reference` Hz, under a short fade-in and a curved fade-out.
    void swish(std::size_t start, std::size_t length, const Curve& cutoff, float gain, double reference);
    // A sine gliding along `frequency`, under a half-sine envelope.
    void sweep(std::size_t start, std::size_t length, const Curve& frequency, float gain);
    // A hummed tone with three harmonics and a 5.5 Hz vibrato.
    void voice(std::size_t start, std::size_t length, const Curve& frequency, float gain);
    // `count` clinks spread over `spread` seconds from `startSeconds`, each jittered in time,
    // pitch and gain.
    void cascade(int count, double startSeconds, double spread, float groupGain);
    // Scales the buffer to `peak`, then fades its last 200 samples to zero.
    void normalize(float peak);

    std::uint64_t state() const { return state_; }

private:
    std::uint64_t step();

    std::span<float> buffer_;
    std::uint64_t state_;
};

} // namespace parlorix
