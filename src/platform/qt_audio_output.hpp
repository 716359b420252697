#pragma once

#include "sound/audio_output.hpp"
#include "sound/cue_mixer.hpp"

#include <QThread>

#include <atomic>
#include <memory>

namespace parlorix {

// The mixer heard through the default audio device (Qt Multimedia's QAudioSink pulling from
// it). The device is opened, pulled and closed on a thread of its own, so neither a slow sound
// server nor a missing device ever holds up the main thread: without a device the program is
// silent, and the next start after one appears opens it.
class QtAudioOutput final : public AudioOutput {
public:
    explicit QtAudioOutput(CueMixer& mixer);
    ~QtAudioOutput() override;
    QtAudioOutput(const QtAudioOutput&) = delete;
    QtAudioOutput& operator=(const QtAudioOutput&) = delete;

    void start() override;
    bool isRunning() const override;

    // Whether the device is being pulled now (not counting a start under way).
    bool isPlaying() const { return playing_.load(); }
    // Blocks until the start under way, if any, has finished. For tests and tools only.
    void waitForStart();

private:
    class Worker;

    CueMixer& mixer_;
    QThread thread_;
    Worker* worker_ = nullptr; // lives on thread_
    std::atomic<bool> playing_{false};
    std::atomic<bool> starting_{false};
};

} // namespace parlorix
