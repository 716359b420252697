/*
 * Synthesizes cues by arithmetic alone, without recorded audio. The render function makes a silent
 * buffer of the cue's length, puts a CueSynth with a per-cue seed over it, runs that cue's recipe
 * and finally scales the result. A recipe layers small instrument procedures that add into the
 * shared buffer, so sounds may overlap freely. Swishes, clinks and cascades also draw from the one
 * shared generator, so the order of calls is part of the sound: adding or moving one changes the
 * noise of those after it.
 */
#include "sound/cue_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace parlorix {

namespace {

constexpr double kRate = kCueSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kPi = std::numbers::pi;

struct CueShape {
    double seconds;
    float peak;
};

// Rows are picked by the cue's numeric enum value, so they must stay in the order of SoundCue.
// Swapping two would give each cue the other's length and peak, with no compile error.
constexpr CueShape kShapes[soundCueCount] = {
    {0.2, 0.55f}, {0.12, 0.55f}, {0.16, 0.55f}, {0.42, 0.7f}, {0.8, 0.7f},  {0.3, 0.7f},  {0.3, 0.55f},
    {1.0, 0.6f},  {0.07, 0.35f}, {1.7, 0.9f},   {1.8, 0.8f},  {2.6, 0.8f},  {0.9, 0.7f},  {0.14, 0.7f},
    {1.3, 0.7f},  {2.0, 0.8f},   {1.8, 0.7f},   {0.7, 0.7f},  {0.6, 0.75f}, {0.9, 0.75f}, {0.22, 0.5f},
};

const CueShape& shape(SoundCue cue)
{
    return kShapes[static_cast<std::size_t>(cue)];
}

// Re-anchor the damped-sine recurrence this often, so its rounding never builds up.
constexpr std::size_t kAnchorEvery = 2048;

} // namespace

std::size_t cueSampleCount(SoundCue cue)
{
    return static_cast<std::size_t>(shape(cue).seconds * kRate);
}

float cuePeak(SoundCue cue)
{
    return shape(cue).peak;
}

std::uint64_t CueSynth::seedFor(std::size_t position)
{
    // The product is made odd before an even constant is added, so the seed is odd for any
    // position. Position 0 gives 0x9E3779B9 + 0x57514200 = 0xF588BBB9.
    return ((static_cast<std::uint64_t>(position) + 1) * 0x9E3779B9ULL | 1ULL) + 0x57514200ULL;
}

std::size_t CueSynth::sampleAt(double seconds)
{
    return static_cast<std::size_t>(seconds * kRate);
}

std::uint64_t CueSynth::step()
{
    // A linear congruential step, wrapping modulo 2^64. Only the top 31 bits are handed out,
    // because the low bits of such a generator repeat after short periods.
    state_ = state_ * 0x5851F42D4C957F2DULL + 0x14057B7EF767814FULL;
    return state_ >> 33;
}

float CueSynth::noise()
{
    // The remainder runs from 0 to 20000, so both ends can occur: 0 gives -1, 15000 gives 0.5 and
    // 20000 gives 1.
    return static_cast<float>(static_cast<double>(step() % 20001) / 10000.0 - 1.0);
}

float CueSynth::jitter()
{
    return static_cast<float>(static_cast<double>(step() % 10001) / 10000.0);
}

void CueSynth::partial(std::size_t start, double frequency, float gain, double decay)
{
    // Besides skipping an unheard partial, this keeps the unsigned subtraction below from wrapping
    // to a huge count.
    if (start >= buffer_.size()) return;
    // After 8 decays the sine has fallen to exp(-8), about 0.0003 of its starting level, so the
    // cut makes no click. A decay of 0.014 s gives 0.112 * 44100, truncated to 4939 samples.
    const auto length = static_cast<std::size_t>((8.0 * decay) * kRate);
    // The partial stops at the end of the buffer: nothing past it is heard, and partials draw
    // no noise, so stopping early changes no sample.
    const std::size_t count = std::min(length, buffer_.size() - start);
    float* out = buffer_.data() + start;

    // exp(-t/d) sin(2 pi f t) as the imaginary part of a complex exponential advanced by one
    // multiplication per sample, computed afresh every kAnchorEvery samples.
    const double stepDecay = std::exp(-1.0 / (decay * kRate));
    const double stepAngle = kTwoPi * frequency / kRate;
    const double zr = stepDecay * std::cos(stepAngle);
    const double zi = stepDecay * std::sin(stepAngle);
    for (std::size_t first = 0; first < count; first += kAnchorEvery) {
        const double t0 = static_cast<double>(first) / kRate;
        const double amplitude = std::exp(-t0 / decay);
        const double angle = kTwoPi * frequency * t0;
        double wr = amplitude * std::cos(angle);
        double wi = amplitude * std::sin(angle);
        const std::size_t last = std::min(count, first + kAnchorEvery);
        for (std::size_t i = first; i < last; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Full level is reached at sample 31, since 0.0007 * 44100 is 30.87.
            const double attack = std::min(t / 0.0007, 1.0);
            out[i] += static_cast<float>(attack * wi) * gain;
            // The new real part waits in nr because the imaginary update still needs the old wr.
            const double nr = wr * zr - wi * zi;
            wi = wr * zi + wi * zr;
            wr = nr;
        }
    }
}

void CueSynth::thump(double startSeconds, float gain)
{
    const auto s = sampleAt(startSeconds);
    partial(s, 150, gain, 0.014);
    partial(s, 310, 0.5f * gain, 0.008);
}

void CueSynth::knock(double startSeconds, float gain)
{
    const auto s = sampleAt(startSeconds);
    partial(s, 175, gain, 0.028);
    partial(s, 430, 0.45f * gain, 0.012);
    partial(s, 960, 0.2f * gain, 0.004);
}

// The overtones sit off whole multiples of the frequency and fade sooner the higher they are, as
// in struck metal. For 784 Hz with decay 0.22 the second partial is 1575.84 Hz with decay 0.121.
void CueSynth::bell(double startSeconds, double frequency, float gain, double decay)
{
    const auto s = sampleAt(startSeconds);
    partial(s, frequency, gain, decay);
    partial(s, 2.01 * frequency, 0.42f * gain, 0.55 * decay);
    partial(s, 3.97 * frequency, 0.18f * gain, 0.25 * decay);
    partial(s, 5.4 * frequency, 0.08f * gain, 0.12 * decay);
}

void CueSynth::clink(double startSeconds, double pitch, float gain)
{
    const auto s = sampleAt(startSeconds);
    partial(s, 2300 * pitch, 0.55f * gain, 0.01);
    partial(s, 3450 * pitch, 0.4f * gain, 0.007);
    partial(s, 5100 * pitch, 0.25f * gain, 0.004);
    // Pitch moves the partials but not this burst of about 8 ms. A clink that fits the buffer
    // advances the generator by exactly 352 steps.
    swish(s, 352, [](double u) { return 3500 + 5500 * std::sin(kPi * u); }, 0.35f * gain, 1750);
}

// White noise passes through y1, whose cutoff moves, and y2 then smooths y1 at the fixed
// reference. Their difference keeps roughly the band between the two cutoffs.
void CueSynth::swish(std::size_t start, std::size_t length, const Curve& cutoff, float gain, double reference)
{
    float y1 = 0;
    float y2 = 0;
    const auto b = static_cast<float>(1.0 - std::exp(-kTwoPi * reference / kRate));
    const float keep = 1.0f - b;
    for (std::size_t n = 0; n < length; ++n) {
        const std::size_t at = start + n;
        // Samples past the end are skipped and draw no noise; all later ones are past it too.
        if (at >= buffer_.size()) break;
        const double u = static_cast<double>(n) / static_cast<double>(length);
        const auto a = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff(u) / kRate));
        const float x = noise();
        y1 = y1 + a * (x - y1);
        // The rise takes a fortieth of the length, 122 samples for a swish of 4851. The fall
        // leaves about a third of the level at the midpoint.
        const double envelope = std::min(40.0 * u, 1.0) * std::pow(1.0 - u, 1.6);
        buffer_[at] += static_cast<float>(envelope * static_cast<double>(y1 - y2) * 2.2) * gain;
        // Updated after use, so each output is compared with the slow filter's value from the
        // sample before.
        y2 = y2 * keep + y1 * b;
    }
}

void CueSynth::sweep(std::size_t start, std::size_t length, const Curve& frequency, float gain)
{
    double phase = 0;
    for (std::size_t n = 0; n < length; ++n) {
        const std::size_t at = start + n;
        if (at >= buffer_.size()) break;
        const double u = static_cast<double>(n) / static_cast<double>(length);
        // Phase is summed step by step because the frequency changes; computing it as frequency
        // times time would bend the pitch away from the curve.
        phase += kTwoPi * frequency(u) / kRate;
        buffer_[at] += static_cast<float>(std::sin(kPi * u) * std::sin(phase)) * gain;
    }
}

void CueSynth::voice(std::size_t start, std::size_t length, const Curve& frequency, float gain)
{
    double phase = 0;
    for (std::size_t n = 0; n < length; ++n) {
        const std::size_t at = start + n;
        if (at >= buffer_.size()) break;
        const double u = static_cast<double>(n) / static_cast<double>(length);
        // Driven by real time rather than by u, so the wobble keeps its speed whatever the length.
        // A 400 Hz tone swings between 394 and 406 Hz.
        const double vibrato = 1 + 0.015 * std::sin(kTwoPi * 5.5 * static_cast<double>(n) / kRate);
        phase += kTwoPi * frequency(u) * vibrato / kRate;
        const double tone = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
        // The half sine is never negative for u in [0, 1), which the fractional power needs. The
        // exponent below 1 swells faster: at u = 0.1 the level is about 0.44 instead of 0.31.
        buffer_[at] += static_cast<float>(tone * std::pow(std::sin(kPi * u), 0.7)) * gain;
    }
}

void CueSynth::cascade(int count, double startSeconds, double spread, float groupGain)
{
    for (int k = 0; k < count; ++k) {
        // A single clink sits at the start (the spread needs at least two to divide).
        const double u = count >= 2 ? static_cast<double>(k) / static_cast<double>(count - 1) : 0.0;
        // Drawn into named variables because C++ leaves the evaluation order of function arguments
        // open; drawing them inside the call could swap their roles between compilers.
        const float r1 = jitter();
        const float r2 = jitter();
        const float r3 = jitter();
        // The squared term widens the gaps as the cascade goes on. Four clinks over 0.16 s start
        // near 0, 39, 92 and 160 ms, before up to 12 ms of jitter. Pitch falls in 0.88 to 1.16.
        clink(startSeconds + spread * (0.6 * u + 0.4 * u * u) + 0.012 * static_cast<double>(r1),
              0.88 + 0.28 * static_cast<double>(r2), groupGain * (0.55f + 0.45f * r3));
    }
}

void CueSynth::normalize(float peak)
{
    float largest = 0;
    for (const float s : buffer_) largest = std::max(largest, std::fabs(s));
    // A silent or empty buffer has no peak to scale from, and dividing by it would spoil the
    // samples.
    if (largest == 0) return;
    const float scale = peak / largest;
    for (float& s : buffer_) s *= scale;
    const std::size_t n = std::min<std::size_t>(buffer_.size(), 200);
    for (std::size_t k = 0; k < n; ++k) {
        // Runs backwards from the end: k = 0 sets the last sample to zero. This hides the click
        // where the buffer cuts off a ringing partial.
        buffer_[buffer_.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(n);
    }
}

std::vector<float> render(SoundCue cue)
{
    std::vector<float> samples(cueSampleCount(cue), 0.0f);
    // The synth only borrows the vector's memory, so samples must not be resized while s is in
    // use.
    CueSynth s(samples, CueSynth::seedFor(static_cast<std::size_t>(cue)));
    const auto sine = [](double base, double swing) {
        // Captures by value because the returned curve outlives this call. The curve starts at
        // base, peaks at base + swing halfway and returns: sine(1400, 6100) goes from 1400 up to
        // 7500.
        return [=](double u) { return base + swing * std::sin(kPi * u); };
    };

    switch (cue) {
    case SoundCue::deal:
        s.thump(0, 0.3f);
        s.swish(176, 4851, sine(1400, 6100), 0.55f, 700);
        break;
    case SoundCue::flip:
        s.swish(0, 2205, sine(2500, 6500), 0.45f, 1250);
        s.partial(88, 1900, 0.22f, 0.006);
        s.thump(0.05, 0.18f);
        break;
    case SoundCue::chip:
        s.clink(0, 1, 0.8f);
        break;
    case SoundCue::chips:
        s.cascade(4, 0, 0.16, 0.7f);
        break;
    case SoundCue::chipsPush:
        s.cascade(9, 0, 0.42, 0.55f);
        s.swish(0, 15434, sine(600, 2400), 0.1f, 300);
        break;
    case SoundCue::check:
        s.knock(0, 0.85f);
        s.knock(0.105, 0.7f);
        break;
    case SoundCue::fold:
        s.swish(0, 10584, [](double u) { return 3600 - 2900 * u; }, 0.45f, 350);
        s.thump(0.22, 0.15f);
        break;
    case SoundCue::turn:
        s.bell(0, 784, 0.55f, 0.22);
        s.bell(0.11, 1175, 0.55f, 0.34);
        break;
    case SoundCue::tick:
        s.partial(0, 1500, 0.45f, 0.008);
        s.swish(0, 441, sine(3000, 5000), 0.2f, 1500);
        break;
    case SoundCue::allIn: {
        s.sweep(0, 19845, [](double u) { return 220 + 880 * u * u; }, 0.38f);
        s.swish(882, 17640, sine(1500, 7500), 0.25f, 750);
        // Starts at the very sample where the rising sweep ends, 0.45 s in, and drops from 330 to
        // 110 Hz. The low partial and thump land 10 ms later, before the bells begin.
        s.sweep(19845, 7056, [](double u) { return 330 - 220 * u * u; }, 0.7f);
        s.partial(20286, 82, 0.9f, 0.3);
        s.thump(0.46, 0.7f);
        const double at[] = {0.5, 0.575, 0.65, 0.725, 0.8, 0.875};
        const double hz[] = {523.25, 659.25, 783.99, 1046.5, 1318.5, 1567.98};
        for (int i = 0; i < 6; ++i) s.bell(at[i], hz[i], 0.34f, 0.55);
        s.bell(1.0, 2093, 0.2f, 0.5);
        s.cascade(12, 0.55, 0.6, 0.45f);
        break;
    }
    case SoundCue::win: {
        const double at[] = {0, 0.09, 0.18, 0.27};
        const double hz[] = {523.25, 659.25, 783.99, 1046.5};
        for (int i = 0; i < 4; ++i) s.bell(at[i], hz[i], 0.45f, 0.45);
        s.cascade(14, 0.18, 0.55, 0.5f);
        break;
    }
    case SoundCue::bigWin: {
        const double at[] = {0, 0.08, 0.16, 0.24, 0.32, 0.4};
        const double hz[] = {392, 523.25, 659.25, 783.99, 1046.5, 1318.5};
        for (int i = 0; i < 6; ++i) s.bell(at[i], hz[i], 0.42f, 0.6);
        s.bell(0.55, 2093, 0.25f, 0.8);
        s.partial(0, 65, 0.5f, 0.25);
        s.cascade(26, 0.2, 1.2, 0.5f);
        break;
    }
    case SoundCue::lose:
        s.bell(0, 330, 0.4f, 0.3);
        s.bell(0.16, 262, 0.4f, 0.45);
        break;
    case SoundCue::pop:
        s.sweep(0, 3087, [](double u) { return 520 + 460 * u * u; }, 0.7f);
        s.partial(220, 1300, 0.25f, 0.02);
        break;
    case SoundCue::achievement: {
        const double at[] = {0, 0.09, 0.18};
        const double hz[] = {1046.5, 1318.5, 1568};
        for (int i = 0; i < 3; ++i) s.bell(at[i], hz[i], 0.5f, 0.35);
        break;
    }
    case SoundCue::levelUp: {
        const double at[] = {0, 0.1, 0.2, 0.3, 0.4};
        const double hz[] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
        for (int i = 0; i < 5; ++i) s.bell(at[i], hz[i], 0.42f, 0.5);
        s.bell(0.5, 2093, 0.22f, 0.8);
        s.cascade(8, 0.45, 0.4, 0.4f);
        break;
    }
    case SoundCue::milestone:
        s.partial(0, 110, 0.6f, 0.35);
        s.bell(0.02, 440, 0.45f, 0.7);
        s.bell(0.14, 660, 0.3f, 0.7);
        break;
    case SoundCue::shuffle:
        for (int k = 0; k < 30; ++k) {
            const double q = k / 30.0;
            // The exponent below 1 makes the starts crowd together: the first gap is about 26 ms
            // and the last about 13 ms, so the later 16 ms swishes overlap.
            const auto first = static_cast<std::size_t>(std::pow(q, 0.85) * 0.46 * kRate);
            const double floorCut = 1800 + 2500 * q;
            const float r = s.jitter();
            s.swish(first, 705, [floorCut](double u) { return floorCut + (8000 - floorCut) * std::sin(kPi * u); },
                    0.32f + 0.25f * r, floorCut / 2);
        }
        s.thump(0.5, 0.3f);
        s.thump(0.56, 0.22f);
        break;
    case SoundCue::gasp:
        s.voice(0, 15876, [](double u) { return 360 + 400 * u; }, 0.45f);
        s.swish(0, 7056, sine(700, 2800), 0.25f, 350);
        s.bell(0.28, 1568, 0.2f, 0.25);
        break;
    case SoundCue::cheer: {
        const double at[] = {0, 0.09, 0.18};
        const double hz[] = {784, 988, 1318.5};
        for (int i = 0; i < 3; ++i) s.bell(at[i], hz[i], 0.35f, 0.4);
        s.voice(2205, 24255, [](double u) { return 330 + 110 * u; }, 0.3f);
        break;
    }
    case SoundCue::blocked:
        s.partial(0, 150, 0.8f, 0.035);
        s.partial(0, 310, 0.25f, 0.012);
        // The second hit comes 85 ms after the first and lower in pitch.
        s.partial(3748, 112, 0.8f, 0.045);
        s.partial(3748, 240, 0.2f, 0.012);
        break;
    }
    // Sets the final loudness, so gains within a recipe matter only relative to each other. It
    // must come last, as anything added later could exceed the peak.
    s.normalize(cuePeak(cue));
    return samples;
}

} // namespace parlorix
