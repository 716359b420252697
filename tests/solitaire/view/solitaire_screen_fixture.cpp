/*
 * Hosts a solitaire game view in a test window and drives it with synthetic mouse events. open()
 * builds the game model, hands it to QML as a context object and loads the view; it has to succeed
 * before the pointer helpers are used. Those helpers take points in board coordinates, map them to
 * the scene and pass them to send(), then let the screen settle once the button is up.
 */
#include "solitaire_screen_fixture.hpp"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <iostream>

// Static QML plugins have to be imported by name to be linked in and registered. The macro belongs
// at global scope, outside the namespace below.
Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_SolitairePlugin)

namespace parlorix::testing {

namespace {

void send(QQuickWindow* window, QEvent::Type type, QPointF scene, Qt::MouseButtons buttons)
{
    // A move event names no button of its own; the held ones go in `buttons`. A release names the
    // left button but passes none as held, since it is already up.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, scene, scene, window->mapToGlobal(scene.toPoint()), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &e);
}

} // namespace

SolitaireScreenFixture::SolitaireScreenFixture()
{
    // Lets the engine find QML modules that are compiled into the resources.
    screen.engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
}

SolitaireScreenFixture::~SolitaireScreenFixture() = default;

bool SolitaireScreenFixture::open(const QString& kind, SolitaireOpening opening, int width, int height,
                                  bool animations)
{
    SolitaireScreenServices services{scheduler, worker, store, defaults, {}, [] { return true; }};
    // A fixed day number keeps anything that depends on the date the same on every run.
    services.hooks.today = [] { return std::int64_t{9000}; };
    model_ = std::make_unique<SolitaireGameModel>(kind, services, opening);
    // Must come before loadText, because the view binds `game` to testGame while it loads. The
    // fixture owns the model, and QML only refers to it.
    screen.setContextObject(QStringLiteral("testGame"), model_.get());
    // `exits` counts the view's exit requests so that tests can read them from the root item.
    const QByteArray qml = "import QtQuick\nimport Parlorix.Solitaire\nSolitaireGameView { game: testGame; "
                           "property int exits: 0; onExitRequested: exits += 1; animationsEnabled: " +
                           QByteArray(animations ? "true" : "false") + " }";
    if (!screen.loadText(qml, {}, width, height)) {
        std::cerr << screen.errors().toStdString() << "\n";
        return false;
    }
    settle(80);
    return true;
}

QSizeF SolitaireScreenFixture::boardSize()
{
    auto* b = board();
    return b ? QSizeF(b->width(), b->height()) : QSizeF();
}

QPointF SolitaireScreenFixture::stockPoint()
{
    for (const QVariant& v : state().value(QStringLiteral("slots")).toList()) {
        const QVariantMap s = v.toMap();
        if (s.value(QStringLiteral("isStock")).toBool()) {
            return {s.value(QStringLiteral("x")).toDouble(), s.value(QStringLiteral("y")).toDouble()};
        }
    }
    // Records a failure and returns the origin, so the calling test carries on with a point that
    // is not the stock.
    ADD_FAILURE() << "no stock slot";
    return {};
}

void SolitaireScreenFixture::press(QPointF at)
{
    // press, moveTo and release split a gesture into parts, so a test can look at the board in the
    // middle of a drag.
    send(screen.window(), QEvent::MouseButtonPress, board()->mapToScene(at), Qt::LeftButton);
}

void SolitaireScreenFixture::moveTo(QPointF at)
{
    send(screen.window(), QEvent::MouseMove, board()->mapToScene(at), Qt::LeftButton);
}

void SolitaireScreenFixture::release(QPointF at)
{
    send(screen.window(), QEvent::MouseButtonRelease, board()->mapToScene(at), Qt::NoButton);
    settle(1);
}

QQuickItem* SolitaireScreenFixture::cardItem(int id)
{
    const QString name = QStringLiteral("card%1").arg(id);
    // Looks only at direct children of the board, and gives null when no card has that id.
    for (QQuickItem* child : board()->childItems()) {
        if (child->objectName() == name) return child;
    }
    return nullptr;
}

void SolitaireScreenFixture::clickBoard(QPointF at)
{
    const QPointF scene = board()->mapToScene(at);
    send(screen.window(), QEvent::MouseButtonPress, scene, Qt::LeftButton);
    send(screen.window(), QEvent::MouseButtonRelease, scene, Qt::NoButton);
    settle(1);
}

void SolitaireScreenFixture::dragBoard(QPointF from, QPointF to, int steps)
{
    send(screen.window(), QEvent::MouseButtonPress, board()->mapToScene(from), Qt::LeftButton);
    // With 4 steps the pointer stops at 25, 50, 75 and 100 percent of the way, so the last move is
    // already on the target before the release. With 0 steps no move is sent at all.
    for (int i = 1; i <= steps; ++i) {
        const QPointF p = from + (to - from) * (double(i) / steps);
        send(screen.window(), QEvent::MouseMove, board()->mapToScene(p), Qt::LeftButton);
    }
    send(screen.window(), QEvent::MouseButtonRelease, board()->mapToScene(to), Qt::NoButton);
    settle(1);
}

void SolitaireScreenFixture::clickItem(const QString& objectName)
{
    QQuickItem* it = item(objectName);
    if (!it) {
        ADD_FAILURE() << "no item " << objectName.toStdString();
        return;
    }
    // Clicks the middle of the item, mapped from its own coordinates rather than the board's, so
    // it also works for items outside the board.
    const QPointF scene = it->mapToScene(QPointF(it->width() / 2, it->height() / 2));
    send(screen.window(), QEvent::MouseButtonPress, scene, Qt::LeftButton);
    send(screen.window(), QEvent::MouseButtonRelease, scene, Qt::NoButton);
    settle(1);
}

} // namespace parlorix::testing
