#include "sound/cue_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

void CueMixer::start(std::size_t voice, std::span<const float> samples, float volume)
{
    if (voice >= kVoices) return;
    // NaN counts as silent; anything else is held to the range a voice can play at.
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    post(voice, samples.data(), samples.size(), v);
}

void CueMixer::silenceAll()
{
    for (std::size_t v = 0; v < kVoices; ++v) post(v, nullptr, 0, 0);
}

void CueMixer::post(std::size_t voice, const float* data, std::size_t length, float volume)
{
    // A sequence lock with one writer: odd while the fields change, even and new once they hold
    // the next cue. The reader takes the fields only when it sees the same even number on
    // both sides of its reads.
    Mailbox& box = mailboxes_[voice];
    const std::uint32_t s = box.sequence.load(std::memory_order_relaxed);
    box.sequence.store(s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    box.data.store(data, std::memory_order_relaxed);
    box.length.store(length, std::memory_order_relaxed);
    box.volume.store(volume, std::memory_order_relaxed);
    box.sequence.store(s + 2, std::memory_order_release);
}

void CueMixer::collect(std::size_t voice)
{
    Mailbox& box = mailboxes_[voice];
    Voice& v = voices_[voice];
    const std::uint32_t before = box.sequence.load(std::memory_order_acquire);
    if (before == v.seen || (before & 1U) != 0) return; // nothing new, or being written now
    const float* data = box.data.load(std::memory_order_relaxed);
    const std::size_t length = box.length.load(std::memory_order_relaxed);
    const float volume = box.volume.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (box.sequence.load(std::memory_order_relaxed) != before) return; // changed meanwhile: next time
    v.seen = before;
    v.data = data;
    v.length = data ? length : 0;
    v.position = 0;
    v.volume = volume;
}

void CueMixer::render(std::span<float> out)
{
    std::fill(out.begin(), out.end(), 0.0f);
    for (std::size_t i = 0; i < kVoices; ++i) {
        collect(i);
        Voice& v = voices_[i];
        if (v.position >= v.length) continue;
        const std::size_t n = std::min(out.size(), v.length - v.position);
        const float* src = v.data + v.position;
        const float volume = v.volume;
        for (std::size_t k = 0; k < n; ++k) out[k] += src[k] * volume;
        v.position += n;
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

bool CueMixer::isPlaying(std::size_t voice) const
{
    return voice < kVoices && voices_[voice].position < voices_[voice].length;
}

} // namespace parlorix
