// How long one frame of the won-pot celebration takes to paint at 1920 × 1080: nine winners
// (rays and sparks round each) and a big win of the viewer's (110 confetti pieces), at three
// moments of it.
#include "bench_app.hpp"
#include "table/view/table_items.hpp"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void paintCelebrationFrame(benchmark::State& state)
{
    parlorix::bench::app();
    const double t = static_cast<double>(state.range(0)) / 1000.0;
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    std::vector<QPointF> winners;
    for (int i = 0; i < 9; ++i) {
        const double a = 2 * 3.14159265 * i / 9;
        winners.emplace_back(960 + 760 * std::sin(a), 540 + 400 * std::cos(a));
    }
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        parlorix::CelebrationCanvas::paintFrame(painter, t, true, true, 92, winners, 1920, 1080, state.range(1) != 0);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
// Early (rays growing, sparks flying, confetti starting), busiest (1.2 s) and late (rays only fading).
// The second argument: 0 paints what the celebration's canvas paints each frame on screen
// (sparks and confetti; the wheels of rays are items the scene graph turns and fades), 1 paints
// the wheels into the frame as well (one-off pictures).
BENCHMARK(paintCelebrationFrame)
    ->ArgsProduct({{300, 1200, 2500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// One winner's wheel painted at full reach (once per celebration, by each CelebrationWheel).
void paintCelebrationWheel(benchmark::State& state)
{
    parlorix::bench::app();
    const double R = parlorix::CelebrationWheel::fullReach(true, 92);
    const int side = static_cast<int>(std::ceil(2 * R)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        parlorix::CelebrationWheel::paintWheel(painter, QPointF(side / 2.0, side / 2.0), R, 0,
                                               parlorix::CelebrationWheel::fullAlpha(true), 92);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(paintCelebrationWheel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
