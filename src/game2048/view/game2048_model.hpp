#pragma once

#include "core/defaults.hpp"
#include "core/scheduler.hpp"
#include "game2048/game2048_input.hpp"
#include "game2048/game2048_session.hpp"
#include "ui/view/watch_play_model.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace parlorix {

// What the 2048 screen needs from the program.
struct Game2048ScreenServices {
    Scheduler& scheduler;
    Defaults& defaults;
    // Missing: the program's sound output with the shared haptics setting.
    Game2048Feedback* feedback = nullptr;
    Game2048Rewards* rewards = nullptr;
    // Missing: a worker thread of the session's own.
    BackgroundRunner runInBackground;
    // Missing: the system's random seed.
    std::function<std::uint64_t()> newSeed;
};

// The QML face of one 2048 game: the board's tiles and ghosts, the scores, the panels' flags,
// the hint arrow and the animation of the last change; and the player's actions. It owns the
// session; the app makes one per opened screen.
class Game2048Model : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app with a session")
    Q_PROPERTY(QVariantMap state READ state NOTIFY changed)
    Q_PROPERTY(WatchPlayModel* watch READ watchModel NOTIFY changed)

public:
    // resume: continue the stored game when there is one; watch: the computer plays.
    Game2048Model(Game2048ScreenServices services, bool resume, bool watch, QObject* parent = nullptr);
    ~Game2048Model() override;

    QVariantMap state();
    WatchPlayModel* watchModel();
    Game2048Session& session() { return *session_; }

    // The screen came into view: a watched game starts its computer player.
    Q_INVOKABLE void start();
    // The screen goes away: tasks stop, and an unfinished game of more than 9 moves that was
    // not yet counted counts as lost.
    Q_INVOKABLE void close();
    // "up", "down", "left" or "right", as the player's move.
    Q_INVOKABLE void move(const QString& direction);
    // A drag on the board; short ones are no move.
    Q_INVOKABLE void drag(double dx, double dy);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void undoAfterLoss();
    Q_INVOKABLE void newGame(int size, bool keepSize);
    Q_INVOKABLE void continueAfterWin();
    Q_INVOKABLE void hint();
    Q_INVOKABLE void startWatching();
    Q_INVOKABLE void stopWatching();

    // The card face of a tile value: suit, glyph, size factor, accent, number factor, flags.
    static QVariantMap tileFace(qint64 value);
    static QString directionName(Game2048::Direction d);

Q_SIGNALS:
    void changed();

private:
    void republish(Game2048Session::Animation animation);

    std::unique_ptr<Game2048Session> session_;
    ScopedConnection connection_;
    WatchPlayModel watchModel_;
    std::shared_ptr<WatchPlay> followed_;
    Game2048Session::Animation animation_;
    QVariantMap state_;
    bool stale_ = true;
    bool closed_ = false;
};

// The tile card's values for QML (TileCard and the value ladder).
class TileFaces : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QVariantMap face(qint64 value) const { return Game2048Model::tileFace(value); }
};

// Invisible; while it is in a window it watches that window's key and scroll events: the
// arrows and W A S D by key position, and two-finger touchpad swipes, become moved(direction)
// and are consumed. Other keys, wheels of a mouse, and everything while disabled pass on.
class Game2048InputCatcher : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit Game2048InputCatcher(QQuickItem* parent = nullptr);
    ~Game2048InputCatcher() override;

Q_SIGNALS:
    void moved(const QString& direction);

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow(QQuickWindow* window);

    QPointer<QQuickWindow> window_;
    SwipeInput swipe_;
};

} // namespace parlorix
