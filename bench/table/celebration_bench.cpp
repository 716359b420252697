// How long one frame of the won-pot celebration takes to paint at 1920 × 1080: nine winners
// (rays and sparks round each) and a big win of the viewer's (110 confetti pieces), at the
// moment most of it is on screen.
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
        parlorix::CelebrationCanvas::paintFrame(painter, t, true, true, 92, winners, 1920, 1080);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
// Early (rays growing, sparks flying, confetti starting), busiest (1.2 s) and late (rays only fading).
BENCHMARK(paintCelebrationFrame)->Arg(300)->Arg(1200)->Arg(2500)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
