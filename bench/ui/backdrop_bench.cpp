// How long one full-window backdrop (gradient, glows and confetti) takes to paint, and the
// confetti scatter alone, at the game canvas and at a large desktop window.
#include "ui/confetti.hpp"
#include "ui/view/backdrop_painter.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Times painting into an in-memory image at two window sizes, and separately the building of the
// confetti pieces. The painting benchmark calls app() first, which creates the one application
// object on first use and returns the same one afterwards.
QGuiApplication& app()
{
    // Static because QGuiApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "bench_ui";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = [] {
        // Has to precede the constructor, which picks the platform plugin.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    return *a;
}

void paintBackdropWindow(benchmark::State& state)
{
    app();
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    const QColor top = QColor::fromRgbF(0.43f, 0.32f, 0.78f);
    const QColor bottom = QColor::fromRgbF(0.64f, 0.36f, 0.74f);
    for (auto _ : state) {
        QPainter painter(&image);
        parlorix::paintBackdrop(painter, QSizeF(w, h), top, bottom);
        // Finishes all drawing before the pixels are read.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    // Counted after the loop, so this extra scatter stays out of the measured time.
    state.counters["pieces"] = static_cast<double>(parlorix::confettiPieces(w, h).size());
}
BENCHMARK(paintBackdropWindow)->Args({440, 780})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void confettiScatter(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(parlorix::confettiPieces(1920, 1080));
    }
}
BENCHMARK(confettiScatter)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
