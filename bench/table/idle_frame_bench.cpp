// What one frame of an idle poker table costs with the dealer portrait on. Nothing at the
// table changes, yet the kit's dealer portrait bobs and blinks on its own timer (12 times a
// second, by design), and every tick draws a frame. The whole table screen of a solo
// sit-and-go, the player to act, at 1280 × 800 and 1920 × 1080 on the software renderer; each
// frame is one tick of the portrait's clock drawn as the render loop draws it (polish, sync,
// render of the changed region, flush).
//
// Argument 2: 0 the ticks in their real order (a blink every 4.3 s among the bobbing), 1 every
// frame a change of face (blink, open, blink, ...), the dearest tick there is.
#include "../ui/frame_clock.hpp"

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/stats_store.hpp"
#include "table/table_session.hpp"
#include "table/view/table_screen_model.hpp"

#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_TablePlugin)

namespace parlorix {
namespace {

QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (!item) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
}

// A solo six-seat sit-and-go on virtual time, played on until the player is to act, on the
// table screen in a shown window.
class IdleTable {
public:
    IdleTable(int width, int height)
    {
        settings_.setShowDealer(true);
        session_ = TableSession::solo(scheduler_, GameMode::sitAndGo(6), 7, {&settings_, &stats_, &progress_});
        session_->start();
        for (int i = 0; i < 2000 && session_->phase().kind != TableSession::Phase::Case::humanTurn; ++i) {
            const auto due = scheduler_.nextDue();
            scheduler_.advance(due ? *due - scheduler_.now() : seconds(0.1));
        }
        model_ = std::make_unique<TableScreenModel>(*session_, scheduler_, settings_, QStringLiteral("x"));
        root_ = bench::showScreen(engine_, window_, "import QtQuick\nimport Parlorix.Table\nTableView {}",
                                  {{QStringLiteral("model"), QVariant::fromValue<QObject*>(model_.get())}}, width, height,
                                  error_);
        if (!root_) return;
        scheduler_.advance(10); // the first picture's effects are over
        settle(1500);           // and every entrance animation has settled
        dealer_ = findItem(root_.get(), QStringLiteral("stageDealer"));
        if (!dealer_) error_ = "no dealer portrait";
    }
    ~IdleTable()
    {
        root_.reset();
        model_.reset();
        if (session_) session_->stop();
    }

    const std::string& error() const { return error_; }
    QQuickWindow* window() { return &window_; }
    QQuickItem* dealer() { return dealer_; }

    void settle(int ms) { bench::settle(ms); }

private:
    // Made first: the engine and the window need the application.
    QGuiApplication& app_ = bench::softwareApp();
    ManualScheduler scheduler_;
    MemoryDefaults defaults_;
    SettingsStore settings_{defaults_};
    StatsStore stats_{defaults_};
    ProgressStore progress_{defaults_};
    std::shared_ptr<TableSession> session_;
    std::unique_ptr<TableScreenModel> model_;
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
    QQuickItem* dealer_ = nullptr;
    std::string error_;
};

IdleTable& idleTable(int width, int height)
{
    static std::map<std::pair<int, int>, std::unique_ptr<IdleTable>> tables;
    auto& t = tables[{width, height}];
    if (!t) t = std::make_unique<IdleTable>(width, height);
    return *t;
}

void IdleTableDealerFrame(benchmark::State& state)
{
    IdleTable& table = idleTable(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!table.error().empty()) {
        state.SkipWithError(table.error().c_str());
        return;
    }
    QQuickWindow* window = table.window();
    QQuickItem* dealer = table.dealer();
    const bool faces = state.range(2) != 0;
    // The portrait's clock: seconds since 2001; a blink is the first 0.11 s of every 4.3 s.
    const double start = 4.3 * std::floor(dealer->property("t").toDouble() / 4.3) + 4.3;
    bench::DirtyArea dirty;
    bench::renderFrame(window);
    dirty.take();
    std::vector<double> frames;
    long tick = 0;
    for (auto _ : state) {
        ++tick;
        const double t = faces ? start + 4.3 * static_cast<double>(tick / 2) + ((tick % 2) != 0 ? 0.05 : 0.5)
                               : start + static_cast<double>(tick) / 12.0;
        dealer->setProperty("t", t);
        const double ms = bench::renderFrame(window);
        frames.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    bench::reportFrames(state, frames, {}, dirty.take(), window->width() * window->height());
    state.counters["dirty_seen"] = dirty.seen() ? 1 : 0;
}
BENCHMARK(IdleTableDealerFrame)
    ->Args({1280, 800, 0})
    ->Args({1280, 800, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace parlorix

BENCHMARK_MAIN();
