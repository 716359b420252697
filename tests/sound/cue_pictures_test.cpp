// Every cue written as a WAV file and drawn as a waveform, under test-output/sound/, so a person
// can listen to the cues and look at them.
#include "sound/cue_synth.hpp"
#include "sound/sound_manager.hpp"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace parlorix {
namespace {

// Builds the Qt application on the first call and hands back the same one afterwards. A
// QGuiApplication must exist before text is drawn with a QFont. The arguments are static because
// Qt keeps referring to argc and argv for as long as the application lives.
QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "test_sound_qt";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QGuiApplication(argc, argv);
    return *instance;
}

QString outputFolder()
{
    // The macro is joined to "/sound" at compile time, so it must expand to a string literal.
    const QString folder = QStringLiteral(PARLORIX_TEST_OUTPUT "/sound");
    QDir().mkpath(folder);
    return folder;
}

// 16-bit PCM mono at the cues' rate: what every player opens.
QByteArray wav(const std::vector<float>& samples)
{
    QByteArray data;
    // WAV numbers are little-endian, so the low byte goes first: 36 is stored as 24 00 00 00 in
    // hex.
    const auto put32 = [&data](quint32 v) { for (int i = 0; i < 4; ++i) data.append(char((v >> (8 * i)) & 0xFF)); };
    const auto put16 = [&data](quint16 v) { data.append(char(v & 0xFF)); data.append(char(v >> 8)); };
    const auto bytes = static_cast<quint32>(samples.size() * 2);
    data.append("RIFF");
    // The RIFF size leaves out its own field and the tag before it: 36 header bytes plus the
    // samples, for a file of 44 + bytes.
    put32(36 + bytes);
    data.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(kCueSampleRate);
    put32(kCueSampleRate * 2);
    put16(2);
    put16(16);
    data.append("data");
    put32(bytes);
    for (const float s : samples) {
        // Clamping first keeps the product within ±32767, so the narrowing cannot wrap. Going
        // through qint16 keeps the two's complement bits: -1.0 becomes -32767, stored as 0x8001.
        put16(static_cast<quint16>(static_cast<qint16>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    }
    return data;
}

// The waveform at 1200×360: each column the range of its samples, on a dark panel with the
// ±1 and peak lines and the cue's name and length.
QImage waveform(SoundCue cue, const std::vector<float>& samples)
{
    const int w = 1200;
    const int h = 360;
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(0x1b, 0x22, 0x33));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int top = 40;
    // The plot is 300 pixels high, which puts mid at 190 and scale at 150: +1 lands on y = 40 and
    // -1 on y = 340.
    const int plot = h - top - 20;
    const double mid = top + plot / 2.0;
    const double scale = plot / 2.0;
    p.setPen(QColor(0x3a, 0x45, 0x60));
    p.drawLine(0, int(mid), w, int(mid));
    p.drawLine(0, top, w, top);
    p.drawLine(0, top + plot, w, top + plot);
    p.setPen(QPen(QColor(0xe8, 0xb9, 0x4a, 160), 1, Qt::DashLine));
    const double peak = cuePeak(cue);
    p.drawLine(0, int(mid - peak * scale), w, int(mid - peak * scale));
    p.drawLine(0, int(mid + peak * scale), w, int(mid + peak * scale));

    p.setPen(QColor(0x5f, 0xd3, 0xbc));
    const std::size_t n = samples.size();
    for (int x = 0; x < w; ++x) {
        // Multiplying before dividing spreads the samples without gaps: with 8820 of them, column
        // 0 takes 0 to 6 and column 1 takes 7 to 13. With fewer samples than columns, the max
        // below still gives each column one.
        const std::size_t from = n * static_cast<std::size_t>(x) / w;
        const std::size_t to = std::max(from + 1, n * static_cast<std::size_t>(x + 1) / w);
        // Starting both at 0 makes every column touch the middle line, even where its samples
        // share one sign.
        float lo = 0;
        float hi = 0;
        for (std::size_t i = from; i < std::min(to, n); ++i) {
            lo = std::min(lo, samples[i]);
            hi = std::max(hi, samples[i]);
        }
        p.drawLine(x, int(std::lround(mid - hi * scale)), x, int(std::lround(mid - lo * scale)));
    }
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(20);
    p.setFont(font);
    p.drawText(12, 28, QStringLiteral("%1   %2 samples · %3 s · peak %4")
                           .arg(QString::fromUtf8(name(cue).data(), int(name(cue).size())))
                           .arg(n)
                           .arg(double(n) / kCueSampleRate, 0, 'f', 3)
                           .arg(peak));
    return image;
}

TEST(CuePictures, EveryCueIsWrittenAsSoundAndPicture)
{
    app();
    const QString folder = outputFolder();
    const auto buffers = renderAllCues();
    for (std::size_t i = 0; i < soundCueCount; ++i) {
        const auto cue = static_cast<SoundCue>(i);
        const QString base = folder + "/" + QString::fromUtf8(name(cue).data(), int(name(cue).size()));
        QFile file(base + ".wav");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = wav(buffers[i]);
        EXPECT_EQ(file.write(bytes), bytes.size());
        // Closing flushes the buffered bytes, so the size read from disk next is the full one.
        file.close();
        EXPECT_EQ(QFileInfo(base + ".wav").size(), qint64(44 + 2 * buffers[i].size()));
        ASSERT_TRUE(waveform(cue, buffers[i]).save(base + ".png"));
    }
}

} // namespace
} // namespace parlorix
