// How long the table's felt takes to draw: the grain alone (about one dot per 90 square points,
// from the fixed seed) and the whole table (rim, lines, felt, grain, pattern, sheen, vignette,
// star) at the size the stage gives it in a 1920 × 1080 window. The table screen caches the
// picture, so this is paid once per size and felt style (and on every step of a resize).
#include "bench_app.hpp"
#include "table/stage_geometry.hpp"
#include "table/view/table_surface_painter.hpp"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// The felt of the table in a 1920 × 1080 window, six seats (the stage is the window less the
// top bar and the controls).
parlorix::StageMetrics largeStage()
{
    return parlorix::StageMetrics::of(1920, 860, 6);
}

void paintFeltGrain(benchmark::State& state)
{
    parlorix::bench::app();
    const auto m = largeStage();
    QImage image(static_cast<int>(m.tw), static_cast<int>(m.th), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(QColor(60, 150, 130));
        parlorix::TableSurfacePainter::paintGrain(image, 0, 0, m.tw, m.th);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(paintFeltGrain)->Unit(benchmark::kMillisecond);

void paintTableSurface(benchmark::State& state)
{
    parlorix::bench::app();
    const auto m = largeStage();
    const QString style = state.range(0) == 0 ? QStringLiteral("jade") : QStringLiteral("midnight");
    for (auto _ : state) {
        QImage image = parlorix::TableSurfacePainter::draw(static_cast<int>(m.tw), static_cast<int>(m.th), style);
        benchmark::DoNotOptimize(image.constBits());
    }
}
// 0: the default felt with its pattern; 1: a plain felt.
BENCHMARK(paintTableSurface)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
