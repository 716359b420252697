// What a frame of the solitaire screen costs while the player drags a run of cards across the
// tableau: the screen at 1280 × 800 (and 1920 × 1080) on Qt Quick's software renderer, the
// pointer moved by 9 points a frame along a sweep over the columns and back, each move
// followed by one frame drawn as the render loop draws it (polish, sync, render of the changed
// region, flush; no read-back). A 4-card Klondike run and the longest Spider run (12 cards: a
// run of 13 is a completed suit and leaves the tableau at once).
//
// For scale, the same screen still: a frame with nothing changed (the render loop's own cost),
// a frame in which the whole window is repainted (the root's opacity nudged), and the window
// grab the screen tests take (without the 20 ms their grab() first waits).
//
// Counters: frame_mean/median/p95/worst_ms (the frame), input_mean/p95_ms (the pointer event
// and the bindings it moves), dirty_share (the part of the window repainted per frame).
#include "../ui/frame_clock.hpp"

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "solitaire/solitaire_layout.hpp"
#include "solitaire/solitaire_store.hpp"
#include "solitaire/solver_worker.hpp"
#include "solitaire/view/solitaire_game_model.hpp"

#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_SolitairePlugin)

namespace parlorix {
namespace {

// The position reached by playing the solver's plan for the deal until a run of `want` cards
// can be picked up (or the longest seen, when the plan never makes one that long).
template <typename G, typename L>
G positionWithRun(const G& start, std::size_t want)
{
    G game = start;
    G best = start;
    std::size_t longest = 0;
    const auto plan = G::solve(start, kSolverBudget * 4);
    if (!plan) {
        return start;
    }
    for (const auto& m : *plan) {
        game.apply(m);
        std::size_t here = 0;
        for (const auto& [id, p] : L(game, 1000, 700, true).places(game)) {
            if (p.source) here = std::max(here, p.group.size());
        }
        if (here > longest) {
            longest = here;
            best = game;
        }
        if (here >= want) break;
    }
    return best;
}

// One solitaire screen in a shown window, opened on a saved position.
class SolitaireWindow {
public:
    template <typename G>
    SolitaireWindow(const char* kind, const G& position, int width, int height)
    {
        SolitaireSaved<G> saved{position, {}};
        store_.writeSave(saved);
        SolitaireScreenServices services{scheduler_, worker_, store_, defaults_, {}, [] { return true; }};
        services.hooks.today = [] { return std::int64_t{9000}; };
        model_ = std::make_unique<SolitaireGameModel>(QString::fromLatin1(kind), services,
                                                      SolitaireOpening{SolitaireOpening::How::play, {}, {}, std::nullopt});
        root_ = bench::showScreen(engine_, window_, "import QtQuick\nimport Parlorix.Solitaire\nSolitaireGameView {}",
                                  {{QStringLiteral("game"), QVariant::fromValue<QObject*>(model_.get())}}, width, height,
                                  error_);
        if (root_) settle(600); // the board measures itself and the first layout settles
    }
    ~SolitaireWindow()
    {
        root_.reset();
    }

    const std::string& error() const { return error_; }
    QQuickWindow* window() { return &window_; }
    QQuickItem* root() { return root_.get(); }
    QQuickItem* board() { return root_ ? root_->findChild<QQuickItem*>(QStringLiteral("solitaireBoard")) : nullptr; }
    SolitaireGameModel& model() { return *model_; }

    void settle(int ms) { bench::settle(ms); }

    // The card that picks up a run of `want` cards (or the longest run there is): where to
    // grab it and how many cards it carries.
    std::pair<QPointF, int> run(qsizetype want)
    {
        QVariantMap best;
        qsizetype size = 0;
        const QVariantMap st = model_->state();
        for (const QVariant& v : st.value(QStringLiteral("cards")).toList()) {
            const QVariantMap c = v.toMap();
            const qsizetype n = c.value(QStringLiteral("group")).toList().size();
            if (c.value(QStringLiteral("takes")).toBool() && size != want && (n > size || n == want)) {
                size = n;
                best = c;
            }
        }
        // By its top edge, the part of a card in a fan that shows.
        const double ch = st.value(QStringLiteral("cardHeight")).toDouble();
        return {QPointF(best.value(QStringLiteral("x")).toDouble(), best.value(QStringLiteral("y")).toDouble() - ch / 2 + 3),
                static_cast<int>(size)};
    }

private:
    // Made first: the engine and the window need the application.
    QGuiApplication& app_ = bench::softwareApp();
    ManualScheduler scheduler_;
    InlineSolverWorker worker_;
    MemoryDefaults defaults_;
    SolitaireStore store_{&defaults_};
    std::unique_ptr<SolitaireGameModel> model_;
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
    std::string error_;
};

// The pointer's place at frame i of the sweep: 9 points a frame to the right across 60 % of
// the board, a gentle arc up and down on the way, then back again.
QPointF sweep(QPointF from, double boardWidth, long i)
{
    const double reach = 0.6 * boardWidth;
    const long steps = std::max(2L, static_cast<long>(reach / 9));
    const long k = i % (2 * steps);
    const double t = static_cast<double>(k < steps ? k : 2 * steps - k) / static_cast<double>(steps);
    return from + QPointF((from.x() + reach < boardWidth ? 1 : -1) * reach * t, -60 * std::sin(t * 3.14159));
}

void dragRun(benchmark::State& state, SolitaireWindow& screen, qsizetype want)
{
    if (!screen.error().empty() || !screen.board()) {
        state.SkipWithError(screen.error().empty() ? "no board" : screen.error().c_str());
        return;
    }
    QQuickWindow* window = screen.window();
    QQuickItem* board = screen.board();
    const auto [grab, cards] = screen.run(want);
    bench::DirtyArea dirty;
    bench::sendMouse(window, QEvent::MouseButtonPress, board->mapToScene(grab), Qt::LeftButton);
    // Past the 8-point threshold: the run is lifted (its shadow shows) before timing starts.
    bench::sendMouse(window, QEvent::MouseMove, board->mapToScene(grab + QPointF(10, 0)), Qt::LeftButton);
    bench::renderFrame(window);
    dirty.take();
    std::vector<double> frames;
    std::vector<double> inputs;
    long i = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bench::sendMouse(window, QEvent::MouseMove, board->mapToScene(sweep(grab + QPointF(10, 0), board->width(), ++i)),
                         Qt::LeftButton);
        const double input = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const double frame = bench::renderFrame(window);
        inputs.push_back(input);
        frames.push_back(frame);
        state.SetIterationTime((input + frame) / 1000.0);
    }
    const double area = dirty.take();
    bench::sendMouse(window, QEvent::MouseButtonRelease, board->mapToScene(grab), Qt::NoButton);
    screen.settle(400);
    const int dragged = board->property("dragIds").toList().size();
    bench::reportFrames(state, frames, inputs, area, window->width() * window->height() * window->devicePixelRatio() *
                                                      window->devicePixelRatio());
    state.counters["run_cards"] = cards;
    state.counters["dirty_seen"] = dirty.seen() ? 1 : 0;
    if (dragged != 0) state.SkipWithError("the run was not let go");
}

SolitaireWindow& klondikeScreen(int width, int height)
{
    static const Klondike position =
        positionWithRun<Klondike, KlondikeLayout>(Klondike::newGame(10000, Klondike::Draw::one), 4);
    static std::map<std::pair<int, int>, std::unique_ptr<SolitaireWindow>> screens;
    auto& s = screens[{width, height}];
    if (!s) s = std::make_unique<SolitaireWindow>("solitaire", position, width, height);
    return *s;
}

SolitaireWindow& spiderScreen(int width, int height)
{
    static const Spider position =
        positionWithRun<Spider, SpiderLayout>(Spider::newGame(10001, Spider::Suits::one), 13);
    static std::map<std::pair<int, int>, std::unique_ptr<SolitaireWindow>> screens;
    auto& s = screens[{width, height}];
    if (!s) s = std::make_unique<SolitaireWindow>("spider", position, width, height);
    return *s;
}

void KlondikeDragFrame(benchmark::State& state)
{
    dragRun(state, klondikeScreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), 4);
}
BENCHMARK(KlondikeDragFrame)->Args({1280, 800})->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond);

void SpiderDragFrame(benchmark::State& state)
{
    dragRun(state, spiderScreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), 13);
}
BENCHMARK(SpiderDragFrame)->Args({1280, 800})->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond);

// 0: nothing changed (the render loop's own cost); 1: everything repainted (the root's
// opacity nudged, so every node is drawn again; no painted item paints its picture anew);
// 2: the window grab of the screen tests, which draws only what changed and hands out the
// window's picture.
void KlondikeStillFrame(benchmark::State& state)
{
    SolitaireWindow& screen = klondikeScreen(1280, 800);
    if (!screen.root()) {
        state.SkipWithError(screen.error().c_str());
        return;
    }
    QQuickWindow* window = screen.window();
    bench::DirtyArea dirty;
    bench::renderFrame(window);
    dirty.take();
    std::vector<double> frames;
    long i = 0;
    for (auto _ : state) {
        double ms = 0;
        if (state.range(0) == 0) {
            ms = bench::renderFrame(window);
        } else if (state.range(0) == 1) {
            screen.root()->setOpacity((++i % 2) != 0 ? 0.999 : 1.0);
            ms = bench::renderFrame(window);
        } else {
            QElapsedTimer timer;
            timer.start();
            const QImage image = window->grabWindow();
            benchmark::DoNotOptimize(image.constBits());
            ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        }
        frames.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    const double area = dirty.take();
    screen.root()->setOpacity(1.0);
    bench::renderFrame(window);
    bench::reportFrames(state, frames, {}, area, window->width() * window->height());
}
BENCHMARK(KlondikeStillFrame)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace parlorix

BENCHMARK_MAIN();
