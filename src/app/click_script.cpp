#include "app/click_script.hpp"
#include "ui/view/scroll_into_view.hpp"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>

namespace parlorix {

namespace {

constexpr int kTickMs = 100;
constexpr int kGiveUpTicks = 300; // 30 s
// An item is clicked once it has been on screen this long, so that a sheet or dialog that
// fades or slides in has arrived.
constexpr int kSettleTicks = 6;

bool shown(const QQuickItem* it)
{
    for (const QQuickItem* p = it; p; p = p->parentItem()) {
        if (!p->isVisible() || p->opacity() <= 0) return false;
    }
    return it->isEnabled();
}

QQuickItem* findShown(QQuickItem* at, const QString& name)
{
    if (!at || !at->isVisible()) return nullptr;
    if (at->objectName() == name && shown(at)) return at;
    for (QQuickItem* child : at->childItems()) {
        if (QQuickItem* found = findShown(child, name)) return found;
    }
    return nullptr;
}

// Scrolls every flickable on the way so that the item is in view, as a player would.
void click(QQuickWindow* window, QQuickItem* item)
{
    const QPointF scene = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF global = window->mapToGlobal(scene.toPoint());
    QMouseEvent press(QEvent::MouseButtonPress, scene, scene, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, scene, scene, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

} // namespace

ClickScript::ClickScript(QQuickWindow* window, QStringList steps, QObject* parent)
    : QObject(parent), window_(window), steps_(std::move(steps))
{
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &ClickScript::tick);
    timer_.start();
}

QStringList ClickScript::fromArguments(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("-clicks"));
    if (at < 0 || at + 1 >= arguments.size()) return {};
    return arguments[at + 1].split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QQuickItem* ClickScript::find(const QString& name) const
{
    return window_ ? findShown(window_->contentItem(), name) : nullptr;
}

void ClickScript::tick()
{
    if (steps_.isEmpty() || !window_) {
        timer_.stop();
        std::fputs("clicks: done\n", stderr);
        std::fflush(stderr);
        return;
    }
    const QString step = steps_.first();
    // "~15" lets 1.5 s go by.
    if (step.startsWith(QLatin1Char('~'))) {
        if (++waited_ < step.mid(1).toInt() * 100 / kTickMs) return;
        steps_.removeFirst();
        waited_ = 0;
        return;
    }
    const bool waitOnly = step.startsWith(QLatin1Char('?'));
    const bool waitGone = step.startsWith(QLatin1Char('!'));
    QString name = waitOnly || waitGone ? step.mid(1) : step;
    // "name@600" waits up to 600 s for the item instead of 30 (a moment that comes rarely,
    // such as an all-in on a watched table).
    int giveUpTicks = kGiveUpTicks;
    if (const qsizetype at = name.lastIndexOf(QLatin1Char('@')); at > 0) {
        bool ok = false;
        const int seconds = name.mid(at + 1).toInt(&ok);
        if (ok && seconds > 0) {
            giveUpTicks = seconds * (1000 / kTickMs);
            name.truncate(at);
        }
    }
    QQuickItem* it = find(name);
    if (waitGone == (it != nullptr)) {
        settled_ = 0;
        if (++waited_ > giveUpTicks) {
            timer_.stop();
            std::fprintf(stderr, "clicks: gave up at %s\n", qPrintable(name));
            std::fflush(stderr);
        }
        return;
    }
    // Only a click waits for its item to settle; a wait is over the moment the item shows.
    if (!waitOnly && ++settled_ < kSettleTicks) return;
    if (!waitOnly && !waitGone) {
        scrollIntoView(it);
        click(window_, it);
    }
    steps_.removeFirst();
    waited_ = 0;
    settled_ = 0;
}

} // namespace parlorix
