#pragma once

// Times the frames a shown Qt Quick window draws, one at a time, the way the render loop draws
// them on a display's tick: the window's update request runs polish, sync, render (only the
// region that changed, on the software renderer) and the flush of that region to the window.
// Nothing is read back, unlike a grab. Used by the screens' frame benchmarks.
//
// The dirty region of each frame comes from the software renderer's own debug line ("render"
// followed by the region it flushed), caught through a message handler; the benchmark reports
// its area so a figure can be told apart from a full-window repaint.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace parlorix::bench {

// The offscreen application with Qt Quick's software renderer (the renderer of machines
// without a GPU, and the one the frame-rate goals are stated for).
inline QGuiApplication& softwareApp()
{
    static int argc = 1;
    static char name[] = "parlorix-frame-bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return new QGuiApplication(argc, argv);
    }();
    return *a;
}

// Mean, median, 95th percentile and worst of a set of times in milliseconds.
struct FrameFigures {
    double mean = 0;
    double median = 0;
    double p95 = 0;
    double worst = 0;

    static FrameFigures of(std::vector<double> ms)
    {
        FrameFigures f;
        if (ms.empty()) {
            return f;
        }
        std::sort(ms.begin(), ms.end());
        f.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
        f.median = ms[ms.size() / 2];
        f.p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        f.worst = ms.back();
        return f;
    }
};

// The area of the regions the software renderer flushed since the last take(), in pixels.
class DirtyArea {
public:
    DirtyArea()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.softwarecontext.renderer.debug=true"));
        current() = this;
        previous_ = qInstallMessageHandler(&DirtyArea::handle);
    }
    ~DirtyArea()
    {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.softwarecontext.renderer.debug=false"));
        current() = nullptr;
    }
    DirtyArea(const DirtyArea&) = delete;
    DirtyArea& operator=(const DirtyArea&) = delete;

    double take()
    {
        const double a = area_;
        area_ = 0;
        return a;
    }
    // Whether any flushed region was seen at all (the debug line exists in this Qt build).
    bool seen() const { return seen_; }

private:
    static DirtyArea*& current()
    {
        static DirtyArea* c = nullptr;
        return c;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        DirtyArea* self = current();
        if (self && context.category && QByteArray(context.category) == "qt.scenegraph.softwarecontext.renderer") {
            // "render QRegion(x,y w×h, …) …": every rectangle of the flushed region.
            if (message.startsWith(QLatin1String("render"))) {
                static const QRegularExpression rect(QStringLiteral("(-?\\d+),(-?\\d+) (\\d+)x(\\d+)"));
                const qsizetype end = message.indexOf(QLatin1Char(')'));
                const QString region = message.left(end < 0 ? message.size() : end);
                for (auto it = rect.globalMatch(region); it.hasNext();) {
                    const auto m = it.next();
                    self->area_ += m.captured(3).toDouble() * m.captured(4).toDouble();
                    self->seen_ = true;
                }
            }
            return;
        }
        if (self && self->previous_) {
            self->previous_(type, context, message);
        }
    }

    QtMessageHandler previous_ = nullptr;
    double area_ = 0;
    bool seen_ = false;
};

// Lets the event loop run for ms milliseconds (timers, animations, the frames they ask for).
inline void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Makes a screen from QML text with its initial properties and shows it filling the window at
// width × height. Null, with the error in `error`, when it does not load.
inline std::unique_ptr<QQuickItem> showScreen(QQmlEngine& engine, QQuickWindow& window, const QByteArray& qml,
                                              const QVariantMap& properties, int width, int height, std::string& error)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("file:///bench/Screen.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
    if (!root) {
        error = component.errorString().toStdString();
        return root;
    }
    window.resize(width, height);
    root->setParentItem(window.contentItem());
    root->setSize(QSizeF(width, height));
    window.show();
    return root;
}

// Draws the window's pending changes in one frame and returns how long it took, in ms.
inline double renderFrame(QQuickWindow* window)
{
    QElapsedTimer timer;
    timer.start();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &request);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A mouse event at a point of the window, delivered at once.
inline void sendMouse(QQuickWindow* window, QEvent::Type type, QPointF scene, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, scene, scene, window->mapToGlobal(scene.toPoint()), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &e);
}

// Reports the figures of a run of frames as the benchmark's counters.
inline void reportFrames(benchmark::State& state, const std::vector<double>& frameMs, const std::vector<double>& eventMs,
                         double dirtyPixels, double windowPixels)
{
    const FrameFigures f = FrameFigures::of(frameMs);
    state.counters["frame_mean_ms"] = f.mean;
    state.counters["frame_median_ms"] = f.median;
    state.counters["frame_p95_ms"] = f.p95;
    state.counters["frame_worst_ms"] = f.worst;
    if (!eventMs.empty()) {
        const FrameFigures e = FrameFigures::of(eventMs);
        state.counters["input_mean_ms"] = e.mean;
        state.counters["input_p95_ms"] = e.p95;
    }
    if (!frameMs.empty() && windowPixels > 0) {
        // Share of the window repainted per frame, on average (1 = the whole window).
        state.counters["dirty_share"] = dirtyPixels / static_cast<double>(frameMs.size()) / windowPixels;
    }
}

} // namespace parlorix::bench
