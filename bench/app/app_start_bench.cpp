// Cold start: from an empty engine to the window's first drawn frame, as the program loads it
// (the splash over a live concourse), on a fresh profile. The first run is the coldest (QML
// types, fonts, art); later runs in the same process show the warm cost.
#include "app/app_setup.hpp"
#include "core/app_lifecycle.hpp"
#include "platform/qt_scheduler.hpp"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_AppPlugin)

namespace {

QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "bench_app";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        char pattern[] = "/tmp/parlorix-bench-XXXXXX";
        if (const char* dir = ::mkdtemp(pattern)) {
            const std::filesystem::path root(dir);
            ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        }
        auto* created = new QGuiApplication(argc, argv);
        static parlorix::AppSetup setup(created->arguments());
        parlorix::setMainScheduler(&parlorix::QtScheduler::shared());
        return created;
    }();
    return *a;
}

// Milliseconds from creating the engine to the first frame the window has drawn.
double startToFirstFrame()
{
    QElapsedTimer clock;
    clock.start();
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Parlorix/App/Main.qml")));
    auto* window = engine->rootObjects().isEmpty() ? nullptr
                                                    : qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    if (!window) return -1;
    double ms = -1;
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (ms < 0) ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void coldStartToFirstFrame(benchmark::State& state)
{
    app();
    double first = -1;
    for (auto _ : state) {
        const double ms = startToFirstFrame();
        if (first < 0) first = ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["first_ms"] = first;
}
BENCHMARK(coldStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
