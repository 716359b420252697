#include "platform/qt_audio_output.hpp"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <array>
#include <cstring>

namespace parlorix {

namespace {

constexpr int kRate = 44100;
// About 100 ms of sound waits in the device. Shorter buffers stall the sound server's pull after
// its first read (seen with PulseAudio and a null sink at 40 and 50 ms); 100 ms keeps it pulling
// in real time.
constexpr int kBufferedMs = 100;

// The mixer as a byte stream in the device's format: mono or stereo, float or 16-bit. It never
// runs dry, so the sink keeps pulling silence between cues instead of stopping.
class MixerSource final : public QIODevice {
public:
    MixerSource(CueMixer& mixer, const QAudioFormat& format, QObject* parent)
        : QIODevice(parent), mixer_(mixer), channels_(format.channelCount()),
          isFloat_(format.sampleFormat() == QAudioFormat::Float), bytesPerFrame_(format.bytesPerFrame())
    {
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + (qint64{1} << 20); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 frames = maxSize / bytesPerFrame_;
        qint64 done = 0;
        while (done < frames) {
            const auto n = static_cast<std::size_t>(std::min<qint64>(frames - done, kChunk));
            mixer_.render(std::span<float>(mix_.data(), n));
            char* out = data + done * bytesPerFrame_;
            for (std::size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels_; ++c) {
                    if (isFloat_) {
                        std::memcpy(out, &mix_[i], sizeof(float));
                        out += sizeof(float);
                    } else {
                        const auto v = static_cast<qint16>(std::lround(mix_[i] * 32767.0f));
                        std::memcpy(out, &v, sizeof(v));
                        out += sizeof(v);
                    }
                }
            }
            done += static_cast<qint64>(n);
        }
        return frames * bytesPerFrame_;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 kChunk = 512;
    CueMixer& mixer_;
    int channels_;
    bool isFloat_;
    int bytesPerFrame_;
    std::array<float, kChunk> mix_{};
};

// The first format the device takes: our own (mono float), then the common fallbacks.
QAudioFormat formatFor(const QAudioDevice& device)
{
    for (const int channels : {1, 2}) {
        for (const auto sampleFormat : {QAudioFormat::Float, QAudioFormat::Int16}) {
            QAudioFormat f;
            f.setSampleRate(kRate);
            f.setChannelCount(channels);
            f.setSampleFormat(sampleFormat);
            if (device.isFormatSupported(f)) return f;
        }
    }
    return {};
}

} // namespace

class QtAudioOutput::Worker final : public QObject {
public:
    Worker(CueMixer& mixer, std::atomic<bool>& playing, std::atomic<bool>& starting)
        : mixer_(mixer), playing_(playing), starting_(starting)
    {
    }

    // Audio thread: closes whatever was open and opens the default device afresh.
    void open()
    {
        close();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        const QAudioFormat format = device.isNull() ? QAudioFormat() : formatFor(device);
        if (format.isValid()) {
            sink_ = new QAudioSink(device, format, this);
            sink_->setBufferSize(format.bytesForDuration(kBufferedMs * 1000));
            QObject::connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
                // A device that goes away stops the sink with an error; the next cue opens one again.
                playing_ = sink_ && state != QAudio::StoppedState && sink_->error() == QAudio::NoError;
            });
            source_ = new MixerSource(mixer_, format, this);
            // Unbuffered: a buffered device would read 16 KB (about 90 ms) ahead of the sink.
            source_->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
            sink_->start(source_);
            playing_ = sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState;
            if (!playing_) close();
        }
        starting_ = false;
    }

    // Audio thread.
    void close()
    {
        playing_ = false;
        if (sink_) {
            sink_->disconnect(this);
            sink_->stop();
            delete sink_;
            sink_ = nullptr;
        }
        delete source_;
        source_ = nullptr;
    }

private:
    CueMixer& mixer_;
    std::atomic<bool>& playing_;
    std::atomic<bool>& starting_;
    QAudioSink* sink_ = nullptr;
    MixerSource* source_ = nullptr;
};

QtAudioOutput::QtAudioOutput(CueMixer& mixer) : mixer_(mixer)
{
    thread_.setObjectName(QStringLiteral("audio"));
    worker_ = new Worker(mixer_, playing_, starting_);
    worker_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

QtAudioOutput::~QtAudioOutput()
{
    QMetaObject::invokeMethod(worker_, [w = worker_] { w->close(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void QtAudioOutput::start()
{
    if (starting_.exchange(true)) return;
    QMetaObject::invokeMethod(worker_, [w = worker_] { w->open(); }, Qt::QueuedConnection);
}

bool QtAudioOutput::isRunning() const
{
    return playing_.load() || starting_.load();
}

void QtAudioOutput::waitForStart()
{
    // Runs after any open already queued, on the audio thread, and returns when it has.
    QMetaObject::invokeMethod(worker_, [] {}, Qt::BlockingQueuedConnection);
}

} // namespace parlorix
