#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace parlorix {

// Ten voices summed into one mono stream. The main thread hands a voice a prepared buffer with
// `start`; the audio thread pulls the mix with `render`. A started voice cuts off whatever it was
// playing and begins the new buffer from its first sample. Buffers are borrowed: they must stay
// unchanged and alive while the mixer may play them (the player keeps them for the whole run).
//
// One writer (the main thread) and one reader (the audio thread), no locks: each voice has a
// mailbox guarded by a sequence number, so the audio callback never waits and never allocates.
class CueMixer {
public:
    static constexpr std::size_t kVoices = 10;

    CueMixer() = default;
    CueMixer(const CueMixer&) = delete;
    CueMixer& operator=(const CueMixer&) = delete;

    // Main thread: voice `voice` (below kVoices) plays `samples` at `volume` (clamped to 0…1).
    void start(std::size_t voice, std::span<const float> samples, float volume);
    // Main thread: every voice falls silent.
    void silenceAll();

    // Audio thread: writes the next `out.size()` mixed samples, each clipped to [-1, 1];
    // silence where no voice plays.
    void render(std::span<float> out);

    // Audio thread (or tests): whether a voice is still sounding.
    bool isPlaying(std::size_t voice) const;

private:
    struct Mailbox {
        std::atomic<std::uint32_t> sequence{0};
        std::atomic<const float*> data{nullptr};
        std::atomic<std::size_t> length{0};
        std::atomic<float> volume{0};
    };
    struct Voice {
        std::uint32_t seen = 0;
        const float* data = nullptr;
        std::size_t length = 0;
        std::size_t position = 0;
        float volume = 0;
    };

    void post(std::size_t voice, const float* data, std::size_t length, float volume);
    void collect(std::size_t voice);

    std::array<Mailbox, kVoices> mailboxes_;
    std::array<Voice, kVoices> voices_;
};

} // namespace parlorix
