/*
 * Bridges a 2048 session to QML in both directions. Each change the session announces goes through
 * republish, which marks the cached state map stale and emits changed; the map is rebuilt only
 * when state is next read. Player actions arrive as direction words, drags or plain calls and are
 * passed to the session, which holds the game itself. A separate invisible item filters its
 * window's key and wheel events and emits the same direction words. Free helpers at the top
 * translate between Qt or QML values and the game's enums.
 */
#include "game2048/view/game2048_model.hpp"

#include "core/localizer.hpp"
#include "game2048/game2048_profile.hpp"
#include "game2048/tile_face.hpp"
#include "ui/view/qt_text.hpp"

#include <QColor>
#include <QKeyEvent>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QWheelEvent>

namespace parlorix {

namespace {

// Accepts exactly the four lower-case words that directionName produces. Any other text gives
// nullopt, which move() treats as no move.
std::optional<Game2048::Direction> directionNamed(const QString& name)
{
    if (name == QStringLiteral("up")) return Game2048::Direction::up;
    if (name == QStringLiteral("down")) return Game2048::Direction::down;
    if (name == QStringLiteral("left")) return Game2048::Direction::left;
    if (name == QStringLiteral("right")) return Game2048::Direction::right;
    return std::nullopt;
}

// Serves both the board's tiles and the ghosts. A tile pops when its id is in the set, so an empty
// set leaves every entry unpopped. Order follows the input vector.
QVariantList tilesOf(const std::vector<Game2048::Tile>& tiles, const std::set<std::int64_t>& popping)
{
    QVariantList out;
    for (const auto& t : tiles) {
        out.append(QVariantMap{{QStringLiteral("id"), static_cast<qlonglong>(t.id)},
                               {QStringLiteral("value"), static_cast<qlonglong>(t.value)},
                               {QStringLiteral("row"), static_cast<qlonglong>(t.row)},
                               {QStringLiteral("col"), static_cast<qlonglong>(t.col)},
                               {QStringLiteral("popping"), popping.contains(t.id)}});
    }
    return out;
}

QString curveName(Game2048Session::Animation::Curve c)
{
    switch (c) {
    case Game2048Session::Animation::Curve::spring: return QStringLiteral("spring");
    case Game2048Session::Animation::Curve::easeOut: return QStringLiteral("easeOut");
    case Game2048Session::Animation::Curve::none: break;
    }
    return QStringLiteral("none");
}

// Keys outside the arrows and W A S D become other rather than being rejected here, since
// directionForKey also gets the scan code and makes the decision.
KeyPress::Logical logicalOf(int key)
{
    switch (key) {
    case Qt::Key_Up: return KeyPress::Logical::up;
    case Qt::Key_Down: return KeyPress::Logical::down;
    case Qt::Key_Left: return KeyPress::Logical::left;
    case Qt::Key_Right: return KeyPress::Logical::right;
    case Qt::Key_W: return KeyPress::Logical::w;
    case Qt::Key_A: return KeyPress::Logical::a;
    case Qt::Key_S: return KeyPress::Logical::s;
    case Qt::Key_D: return KeyPress::Logical::d;
    default: return KeyPress::Logical::other;
    }
}

ScrollInput::Phase phaseOf(Qt::ScrollPhase p)
{
    switch (p) {
    case Qt::ScrollBegin: return ScrollInput::Phase::began;
    case Qt::ScrollUpdate: return ScrollInput::Phase::changed;
    case Qt::ScrollEnd: return ScrollInput::Phase::ended;
    // Momentum counts as a continuing scroll; the event filter sets a separate momentum flag so
    // the two can still be told apart.
    case Qt::ScrollMomentum: return ScrollInput::Phase::changed;
    case Qt::NoScrollPhase: break;
    }
    return ScrollInput::Phase::none;
}

} // namespace

Game2048Model::Game2048Model(Game2048ScreenServices services, bool resume, bool watch, QObject* parent)
    : QObject(parent)
{
    // The fallback is a shared object, so the session borrows its feedback either way and this
    // model never deletes it.
    Game2048Feedback* feedback = services.feedback ? services.feedback : &Game2048SoundFeedback::shared();
    Game2048Services s{services.scheduler, services.defaults, feedback, services.rewards,
                       std::move(services.runInBackground), std::move(services.newSeed)};
    session_ = std::make_unique<Game2048Session>(std::move(s), resume, watch);
    // The session is already built when this connection is made, so nothing its constructor
    // announced was heard. The direct republish below picks up the starting state, including a
    // watch that already exists.
    connection_ = session_->changed.connect([this](Game2048Session::Animation a) { republish(a); });
    republish({});
}

Game2048Model::~Game2048Model()
{
    // Disconnecting comes first so that no late announcement reaches republish during teardown.
    // The watch model then drops its raw pointer while followed_ still keeps the watch alive.
    connection_.disconnect();
    watchModel_.setWatch(nullptr);
}

void Game2048Model::republish(Game2048Session::Animation animation)
{
    animation_ = animation;
    const auto& w = session_->watch();
    // The watch model is switched before followed_ is replaced: followed_ holds the old watch
    // alive until nothing in watchModel_ points to it. An unchanged watch is not set again.
    if (w != followed_) {
        watchModel_.setWatch(w.get());
        followed_ = w;
    }
    // Must precede the signal, because a handler that reads state() during changed would otherwise
    // get the old map.
    stale_ = true;
    Q_EMIT changed();
}

WatchPlayModel* Game2048Model::watchModel()
{
    return followed_ ? &watchModel_ : nullptr;
}

QVariantMap Game2048Model::state()
{
    // Several bindings reading the state after one change share a single rebuild.
    if (!stale_) {
        return state_;
    }
    const Game2048& g = session_->game();
    QVariantMap out;
    out[QStringLiteral("size")] = static_cast<qlonglong>(g.size);
    // One arg() call fills both %1 places, so size 4 reads "4×4".
    out[QStringLiteral("subtitle")] = QStringLiteral("%1\u00D7%1").arg(g.size);
    out[QStringLiteral("score")] = static_cast<qlonglong>(g.score);
    out[QStringLiteral("best")] = static_cast<qlonglong>(session_->bestScore());
    out[QStringLiteral("moves")] = static_cast<qlonglong>(g.moveCount);
    out[QStringLiteral("largest")] = static_cast<qlonglong>(g.largestTile());
    out[QStringLiteral("tiles")] = tilesOf(g.tiles, session_->popping());
    out[QStringLiteral("ghosts")] = tilesOf(session_->ghosts(), {});
    out[QStringLiteral("showWin")] = session_->showWin();
    out[QStringLiteral("over")] = session_->over();
    out[QStringLiteral("canUndo")] = session_->canUndo();
    out[QStringLiteral("undoAfterLoss")] = session_->over() && !session_->trail().empty();
    out[QStringLiteral("hint")] =
        session_->hintDirection() ? directionName(*session_->hintDirection()) : QString();
    const bool watching = session_->watch() != nullptr;
    out[QStringLiteral("watching")] = watching;
    // Leaving asks only when the player's own game is under way: one move is enough, while a fresh
    // board, a finished game or a watched one leaves without asking.
    out[QStringLiteral("leaveAsks")] = !watching && g.moveCount > 0 && !session_->over();
    out[QStringLiteral("animation")] = QVariantMap{{QStringLiteral("curve"), curveName(animation_.curve)},
                                                   {QStringLiteral("duration"), animation_.duration},
                                                   {QStringLiteral("damping"), animation_.damping}};
    state_ = out;
    stale_ = false;
    return state_;
}

void Game2048Model::start()
{
    // Reopens the model, so a screen shown again after close() can be closed and counted again.
    closed_ = false;
    if (session_->watch()) {
        session_->startComputerPlayer();
    }
}

void Game2048Model::close()
{
    // A repeated close does nothing until start() is called, which keeps one departure from being
    // handled twice.
    if (closed_) {
        return;
    }
    closed_ = true;
    session_->stopTasks();
    const Game2048& g = session_->game();
    // The comparison is strict: a game with exactly kAbandonAfterMoves moves is not recorded, one
    // more move and it is.
    if (!session_->counted() && g.moveCount > Game2048Session::kAbandonAfterMoves && !session_->over()) {
        session_->recordResult(false);
    }
}

void Game2048Model::move(const QString& direction)
{
    if (const auto d = directionNamed(direction)) {
        session_->move(*d, false);
    }
}

void Game2048Model::drag(double dx, double dy)
{
    if (const auto d = directionForDrag(dx, dy)) {
        session_->move(*d, false);
    }
}

void Game2048Model::undo() { session_->undo(); }
void Game2048Model::undoAfterLoss() { session_->undoAfterLoss(); }
void Game2048Model::newGame(int size, bool keepSize) { session_->newGame(size, keepSize); }
void Game2048Model::continueAfterWin() { session_->continueAfterWin(); }
void Game2048Model::hint() { session_->hint(); }
void Game2048Model::startWatching() { session_->startWatching(); }
void Game2048Model::stopWatching() { session_->stopWatching(); }

QString Game2048Model::directionName(Game2048::Direction d)
{
    switch (d) {
    case Game2048::Direction::up: return QStringLiteral("up");
    case Game2048::Direction::down: return QStringLiteral("down");
    case Game2048::Direction::left: return QStringLiteral("left");
    case Game2048::Direction::right: return QStringLiteral("right");
    }
    // Reached only by a value outside the enum; the switch covers all four directions.
    return {};
}

QVariantMap Game2048Model::tileFace(qint64 value)
{
    const TileFace f = TileFace::of(value);
    return QVariantMap{{QStringLiteral("suit"), f.suit},
                       {QStringLiteral("glyph"), qs(f.glyph)},
                       {QStringLiteral("sizeFactor"), f.sizeFactor},
                       {QStringLiteral("accent"), QColor::fromRgbF(f.accent.r, f.accent.g, f.accent.b)},
                       {QStringLiteral("numberFactor"), f.numberFactor},
                       {QStringLiteral("tinted"), f.tinted},
                       {QStringLiteral("glows"), f.glows},
                       {QStringLiteral("crowned"), f.crowned}};
}

Game2048InputCatcher::Game2048InputCatcher(QQuickItem* parent) : QQuickItem(parent) {}

Game2048InputCatcher::~Game2048InputCatcher()
{
    watchWindow(nullptr);
}

void Game2048InputCatcher::itemChange(ItemChange change, const ItemChangeData& data)
{
    // The window in the data is null when the item leaves its scene, which makes watchWindow drop
    // the filter.
    if (change == ItemSceneChange) {
        watchWindow(data.window);
    }
    QQuickItem::itemChange(change, data);
}

void Game2048InputCatcher::watchWindow(QQuickWindow* window)
{
    // Returning early for the same window avoids reinstalling the filter. window_ is a QPointer,
    // so it turns null if the window is destroyed first, and no call is made on a dead object.
    if (window_ == window) {
        return;
    }
    if (window_) {
        window_->removeEventFilter(this);
    }
    window_ = window;
    if (window_) {
        window_->installEventFilter(this);
    }
}

bool Game2048InputCatcher::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the event travel on to the window, so a disabled catcher changes
    // nothing.
    if (watched != window_ || !isEnabled()) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        KeyPress press;
        press.scanCode = k->nativeScanCode();
        press.logical = logicalOf(k->key());
        press.command = k->modifiers().testFlag(Qt::MetaModifier);
        press.option = k->modifiers().testFlag(Qt::AltModifier);
        press.control = k->modifiers().testFlag(Qt::ControlModifier);
        if (const auto d = directionForKey(press)) {
            Q_EMIT moved(Game2048Model::directionName(*d));
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        const auto* w = static_cast<QWheelEvent*>(event);
        ScrollInput in;
        // An event may carry no pointing device, hence the null check before its type is asked.
        const bool touchpad = w->pointingDevice() && w->pointingDevice()->type() == QInputDevice::DeviceType::TouchPad;
        in.precise = !w->pixelDelta().isNull() || touchpad;
        // Pixel deltas where the system gives them; else a touchpad's wheel units, an eighth of
        // a degree each, at about four points per degree of the usual 15-degree notch.
        const QPointF delta = !w->pixelDelta().isNull() ? QPointF(w->pixelDelta()) : QPointF(w->angleDelta()) / 4.0;
        // A wheel event without pixel deltas and with an angle of 120 units arrives here as 30.
        in.dx = delta.x();
        in.dy = delta.y();
        in.momentum = w->phase() == Qt::ScrollMomentum;
        in.phase = phaseOf(w->phase());
        in.inverted = w->inverted();
        // Qt stamps events in milliseconds; the cast before dividing keeps the fraction, so 1500
        // becomes 1.5 seconds.
        in.time = static_cast<double>(w->timestamp()) / 1000.0;
        // swipe_ lives across events, so a gesture is judged over its whole run. Consumption is
        // returned apart from the direction, because an event can belong to a swipe without
        // completing a move.
        const auto r = swipe_.feed(in);
        if (r.direction) {
            Q_EMIT moved(Game2048Model::directionName(*r.direction));
        }
        return r.consumed;
    }
    return false;
}

} // namespace parlorix
