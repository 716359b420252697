// The 2048 screen: keys by position, swipes, drags, undo, hint, panels, and its pictures.
#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "game2048/view/game2048_model.hpp"
#include "sound/sound_output.hpp"
#include "support/recording_sound.hpp"
#include "support/screen_test.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <iostream>

// Plugins linked in statically have to be named like this to be kept and registered; the QML text
// in open() imports Parlorix.Game2048 by name.
Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_SolitairePlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_Game2048Plugin)

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// Walks up the parents because opacity() gives an item's own value only: a button inside a fully
// faded panel still reports itself visible. A null item, such as a failed find(), counts as not
// shown.
bool shown(QQuickItem* item)
{
    for (QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0) return false;
    }
    return item != nullptr;
}

// Hosts the real view and model on a hand-driven scheduler and in-memory defaults. Call store()
// first if a game is to be resumed, then open(), then send input; the model is null until open()
// has run. Input goes to the window as Qt events, so it takes the same path as a user's, and
// results are read from the model's state. The game's timers move with scheduler.advance(), not
// with screen.wait().
class Screen2048 {
public:
    QQuickItem* find(const QString& name) { return screen.findItem(name); }


    // A stored game to resume, written as the session stores it.
    void store(const Game2048& g)
    {
        const std::string text = g.encode();
        defaults.setData(Game2048Session::kSaveKey, Bytes(text.begin(), text.end()));
    }

    bool open(bool resume, bool watch, int width = 440, int height = 780)
    {
        // Background jobs run inline, so a search has finished when the call that started it
        // returns, and the last function gives the same number at each call.
        Game2048ScreenServices services{scheduler, defaults, nullptr, nullptr,
                                        [](std::function<void()> job) { job(); }, [] { return std::uint64_t{4242}; }};
        model = std::make_unique<Game2048Model>(services, resume, watch);
        screen.engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Set before the QML is loaded, since the text below binds its game to this name.
        screen.setContextObject(QStringLiteral("testGame"), model.get());
        // The exits property belongs to this wrapper: it counts exitRequested signals so that a
        // test can read them from the root item.
        const QByteArray qml = "import QtQuick\nimport Parlorix.Game2048\nGame2048View { game: testGame; "
                               "animationsEnabled: false; property int exits: 0; onExitRequested: exits += 1 }";
        if (!screen.loadText(qml, {}, width, height)) {
            std::cerr << screen.errors().toStdString() << "\n";
            return false;
        }
        screen.wait(60);
        return true;
    }

    QVariantMap st() { return model->state(); }
    qint64 moves() { return st().value(QStringLiteral("moves")).toLongLong(); }

    // Takes the physical key and the symbol separately, so a test can pair them as another layout
    // would: code 25 with Key_Z is the W position on an AZERTY keyboard.
    void key(quint32 scanCode, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, scanCode, 0, 0);
        QCoreApplication::sendEvent(screen.window(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, scanCode, 0, 0);
        QCoreApplication::sendEvent(screen.window(), &release);
        screen.wait(1);
    }

    bool wheel(QPoint pixels, Qt::ScrollPhase phase, quint64 ms)
    {
        const QPointF at(200, 300);
        QWheelEvent e(at, screen.window()->mapToGlobal(at), pixels, pixels * 2, Qt::NoButton, Qt::NoModifier, phase,
                      false);
        // The caller sets the time, because swipes without phases are told apart by the gap
        // between events; a test can leave a second between two without waiting.
        e.setTimestamp(ms);
        e.setAccepted(false);
        const bool filtered = QCoreApplication::sendEvent(screen.window(), &e);
        screen.wait(1);
        return filtered;
    }

    // Clicks the middle of the item. The ASSERT leaves only this helper, so after a missing item
    // is reported the calling test goes on.
    void click(const QString& name)
    {
        QQuickItem* it = find(name);
        ASSERT_NE(it, nullptr) << name.toStdString();
        const QPointF p = it->mapToScene(QPointF(it->width() / 2, it->height() / 2));
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::NoButton);
        screen.wait(1);
    }

    // Drags from the middle of the board by d in two steps: for (60, 10) the moves are at (30, 5)
    // and (60, 10), and the release is at the second.
    void dragOnBoard(QPointF d)
    {
        QQuickItem* board = find(QStringLiteral("game2048Board"));
        const QPointF from = board->mapToScene(QPointF(board->width() / 2, board->height() / 2));
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, from + d / 2, Qt::LeftButton);
        mouse(QEvent::MouseMove, from + d, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + d, Qt::NoButton);
        screen.wait(1);
    }

    // The buttons argument is what is still held after the event, which is why a release passes
    // NoButton.
    void mouse(QEvent::Type type, QPointF scene, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, scene, scene, screen.window()->mapToGlobal(scene.toPoint()), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(screen.window(), &e);
    }

    // The scheduler and the defaults come before the model so that they are destroyed after it, as
    // it is built on them.
    ManualScheduler scheduler;
    MemoryDefaults defaults;
    testing_sound::RecordingSound sound;
    // Destroyed after the screen, which closes the game as it goes.
    std::unique_ptr<Game2048Model> model;
    ScreenTest screen;
};

// A board that merges two 1024 tiles into 2048 with a move left.
Game2048 nearlyWon()
{
    Game2048 g = Game2048::newGame(4, 9);
    g.tiles = {{1, 1024, 0, 0}, {2, 1024, 0, 1}, {3, 512, 1, 0}, {4, 256, 1, 1}, {5, 128, 2, 0},
               {6, 64, 2, 1},   {7, 32, 3, 0},   {8, 16, 3, 1},  {9, 8, 1, 3},   {10, 4, 2, 3}, {11, 2, 3, 3}};
    // Ids 1 to 11 are taken above, so the next tile must start at 12 to stay unique.
    g.nextID = 12;
    g.score = 20000;
    g.moveCount = 800;
    return g;
}

} // namespace

TEST(Game2048Screen, GameThroughKeysWithUndoAndHint)
{
    Screen2048 s;
    ASSERT_TRUE(s.open(false, false));
    EXPECT_EQ(s.st().value(QStringLiteral("subtitle")).toString(), QStringLiteral("4\u00D74"));
    EXPECT_FALSE(s.find(QStringLiteral("undoButton"))->isEnabled());

    // Arrows and W A S D by their XKB key codes, and a key typed with Shift, until 30 moves.
    const std::vector<std::pair<quint32, int>> keys{{111, Qt::Key_Up}, {38, Qt::Key_A}, {116, Qt::Key_Down},
                                                    {40, Qt::Key_D},   {25, Qt::Key_Z}, {113, Qt::Key_Left},
                                                    {39, Qt::Key_S},   {114, Qt::Key_Right}};
    // Some presses slide nothing, so the loop counts moves rather than keys, with 200 presses as
    // its limit. Shift falls on every fifth press; as 5 and 8 share no factor, it shifts from key
    // to key instead of sticking to one.
    for (int i = 0; i < 200 && s.moves() < 30 && !s.st().value(QStringLiteral("over")).toBool(); ++i) {
        const auto& [code, key] = keys[static_cast<std::size_t>(i) % keys.size()];
        s.key(code, key, i % 5 == 0 ? Qt::ShiftModifier : Qt::NoModifier);
        s.scheduler.advance(0.3);
    }
    const qint64 played = s.moves();
    // Fewer than 30 is allowed because the board may get stuck first.
    EXPECT_GE(played, 20);
    ASSERT_TRUE(s.find(QStringLiteral("undoButton"))->isEnabled());

    // Keys the game does not take, or taken with Super, Alt or Control, move nothing.
    s.key(65, Qt::Key_Space);
    s.key(111, Qt::Key_Up, Qt::ControlModifier);
    s.key(25, Qt::Key_W, Qt::AltModifier);
    s.key(114, Qt::Key_Right, Qt::MetaModifier);
    EXPECT_EQ(s.moves(), played);

    s.click(QStringLiteral("undoButton"));
    EXPECT_EQ(s.moves(), played - 1);

    s.click(QStringLiteral("hintButton"));
    // Readable without advancing the scheduler, because open() runs the search inline.
    const QString hint = s.st().value(QStringLiteral("hint")).toString();
    EXPECT_FALSE(hint.isEmpty());
    s.screen.wait(30);
    EXPECT_TRUE(shown(s.find(QStringLiteral("hintArrow"))));
    s.screen.savePng("game2048-game-hint-440x780");
    s.scheduler.advance(2.0);
    s.screen.wait(30);
    EXPECT_TRUE(s.st().value(QStringLiteral("hint")).toString().isEmpty());

    // While the new-game card is open keys do nothing.
    s.screen.root()->setProperty("showNew", true);
    s.screen.wait(200);
    s.screen.savePng("game2048-game-newgame-440x780");
    const qint64 before = s.moves();
    // These keys cover all four directions, so a blocked slide cannot be what keeps the count
    // still.
    for (const auto& [code, key] : keys) s.key(code, key);
    EXPECT_EQ(s.moves(), before);
    s.click(QStringLiteral("row-5"));
    EXPECT_EQ(s.st().value(QStringLiteral("size")).toInt(), 5);
    EXPECT_EQ(s.moves(), 0);
    EXPECT_FALSE(s.screen.root()->property("showNew").toBool());
}

TEST(Game2048Screen, SwipesAndDragsMoveOnce)
{
    Screen2048 s;
    ASSERT_TRUE(s.open(false, false));
    // A swipe with phases: one move however long it goes on.
    quint64 t = 10000;
    s.wheel({0, 0}, Qt::ScrollBegin, t);
    // Six steps of 15 add up to 90 pixels, yet count as one swipe until the phase ends.
    for (int i = 0; i < 6; ++i) s.wheel({-15, 0}, Qt::ScrollUpdate, t += 16);
    s.wheel({0, 0}, Qt::ScrollEnd, t += 16);
    EXPECT_EQ(s.moves(), 1);
    // The glide after it moves nothing.
    for (int i = 0; i < 4; ++i) s.wheel({-30, 0}, Qt::ScrollMomentum, t += 16);
    EXPECT_EQ(s.moves(), 1);
    // A device without phases: the time-out splits swipes.
    t += 1000;
    for (int i = 0; i < 5; ++i) s.wheel({0, 15}, Qt::NoScrollPhase, t += 16);
    t += 1000;
    for (int i = 0; i < 5; ++i) s.wheel({0, -15}, Qt::NoScrollPhase, t += 16);
    // One move came before, and these two swipes add one or two: a swipe towards a side where
    // nothing can slide makes no move.
    EXPECT_GE(s.moves(), 2);
    EXPECT_LE(s.moves(), 3);

    const qint64 before = s.moves();
    // About 11 points long, from the square root of 10² + 5².
    s.dragOnBoard(QPointF(10, 5));
    EXPECT_EQ(s.moves(), before) << "a drag under 18 points is no move";
    // Right, down, left and up, each a little slanted. Some may slide nothing, so only a rise in
    // the count is required.
    for (const QPointF d : {QPointF(60, 10), QPointF(-10, 70), QPointF(-60, -20), QPointF(5, -80)}) {
        s.dragOnBoard(d);
    }
    EXPECT_GT(s.moves(), before);
}

TEST(Game2048Screen, WinPanelKeepGoingAndLeaving)
{
    Screen2048 s;
    s.store(nearlyWon());
    ASSERT_TRUE(s.open(true, false));
    // The stored game already has 800 moves, so leaving it asks even before a key is pressed.
    EXPECT_TRUE(s.st().value(QStringLiteral("leaveAsks")).toBool());
    // Joins the two 1024 tiles at the left of the top row into 2048, which opens the win panel.
    s.key(113, Qt::Key_Left);
    s.screen.wait(30);
    ASSERT_TRUE(s.st().value(QStringLiteral("showWin")).toBool());
    EXPECT_TRUE(shown(s.find(QStringLiteral("keepGoing"))));
    EXPECT_TRUE(shown(s.find(QStringLiteral("ladder2048"))));
    s.screen.savePng("game2048-game-won-440x780");
    s.click(QStringLiteral("keepGoing"));
    EXPECT_FALSE(s.st().value(QStringLiteral("showWin")).toBool());

    // A game with moves asks before leaving; the dialog's confirm leaves.
    s.click(QStringLiteral("backButton"));
    s.screen.wait(200);
    EXPECT_TRUE(s.screen.root()->property("confirmExit").toBool());
    s.click(QStringLiteral("dialogConfirm"));
    s.screen.wait(50);
    EXPECT_EQ(s.screen.root()->property("exits").toInt(), 1);
}

TEST(Game2048Screen, WatchModeHidesToolsAndDropsKeys)
{
    Screen2048 s;
    ASSERT_TRUE(s.open(false, true));
    EXPECT_FALSE(shown(s.find(QStringLiteral("tools"))));
    EXPECT_TRUE(shown(s.find(QStringLiteral("takeSeatButton"))));
    s.scheduler.advance(3.0);
    s.screen.wait(5);
    const qint64 watched = s.moves();
    EXPECT_GT(watched, 0);
    s.key(111, Qt::Key_Up);
    s.scheduler.runPosted();
    // The watched game has moves as well, but leaving it does not ask.
    EXPECT_FALSE(s.st().value(QStringLiteral("leaveAsks")).toBool());
    s.click(QStringLiteral("takeSeatButton"));
    EXPECT_FALSE(s.st().value(QStringLiteral("watching")).toBool());
    EXPECT_TRUE(shown(s.find(QStringLiteral("tools"))));
}

TEST(Game2048Screen, Pictures)
{
    // A tall and a wide window. Each picture set gets its own Screen2048, so no state carries over
    // from one to the next.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{440, 780}, {1280, 800}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        {
            Screen2048 s;
            ASSERT_TRUE(s.open(false, false, w, h));
            s.screen.wait(100);
            s.screen.savePng("game2048-game-start-" + size);
        }
        {
            Screen2048 s;
            Game2048 g = nearlyWon();
            // Drops tile 11, the 2 in the bottom right corner. The 1024 pair stays, so Left still
            // wins after the hint picture is taken.
            g.tiles.pop_back();
            s.store(g);
            ASSERT_TRUE(s.open(true, false, w, h));
            s.click(QStringLiteral("hintButton"));
            s.screen.wait(100);
            s.screen.savePng("game2048-game-midgame-hint-" + size);
            s.key(113, Qt::Key_Left);
            s.screen.wait(100);
            s.screen.savePng("game2048-game-won-" + size);
        }
    }
}
