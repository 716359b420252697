/*
 * Adapts avahi's C poll interface to Qt's event loop. Each watch drives three socket notifiers and
 * each timeout one timer; when Qt signals, the stored callback runs with its userdata. Freeing
 * only marks a handle, silences it and leaves deletion to the event loop, so the freed flag is
 * checked before a callback is made.
 */
#include "platform/avahi_qt_poll.hpp"

#include <avahi-common/watch.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/time.h>

#include <algorithm>

// The poll interface is a C interface: these structures are the handles avahi holds. Each is a
// QObject so freeing one from inside its own callback (which avahi allows) can wait for the
// event loop with deleteLater.
struct AvahiWatch : QObject {
    int fd = -1;
    AvahiWatchCallback callback = nullptr;
    void* userdata = nullptr;
    AvahiWatchEvent wanted = AvahiWatchEvent(0);
    // Nonzero only around the callback, which reads it back through watchGetEvents.
    AvahiWatchEvent happened = AvahiWatchEvent(0);
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
    QSocketNotifier* error = nullptr;
    bool freed = false;

    void setWanted(AvahiWatchEvent events)
    {
        wanted = events;
        read->setEnabled(!freed && (events & AVAHI_WATCH_IN));
        write->setEnabled(!freed && (events & AVAHI_WATCH_OUT));
        error->setEnabled(!freed && (events & (AVAHI_WATCH_ERR | AVAHI_WATCH_HUP)));
    }
    void fire(AvahiWatchEvent event)
    {
        if (freed) {
            return;
        }
        happened = event;
        callback(this, fd, event, userdata);
        // The callback may have freed this watch. The object still exists then, because
        // deleteLater waits for the event loop.
        if (!freed) {
            happened = AvahiWatchEvent(0);
        }
    }
};

struct AvahiTimeout : QObject {
    QTimer timer;
    AvahiTimeoutCallback callback = nullptr;
    void* userdata = nullptr;
    bool freed = false;

    void arm(const struct timeval* tv)
    {
        timer.stop();
        // A null time leaves the timeout disarmed but alive, ready for a later update.
        if (!tv || freed) {
            return;
        }
        struct timeval now {};
        gettimeofday(&now, nullptr);
        // The deadline is an absolute wall-clock time, while QTimer wants a delay. From 9 s 900000
        // us to 10 s 200000 us gives 1000 - 700 = 300 ms. A past deadline becomes 0 and fires from
        // the event loop; the upper bound keeps the cast within int.
        const long long ms = (static_cast<long long>(tv->tv_sec) - now.tv_sec) * 1000 +
                             (static_cast<long long>(tv->tv_usec) - now.tv_usec) / 1000;
        timer.start(static_cast<int>(std::clamp<long long>(ms, 0, 24LL * 3600 * 1000)));
    }
};

namespace {

AvahiWatch* watchNew(const AvahiPoll*, int fd, AvahiWatchEvent event, AvahiWatchCallback callback, void* userdata)
{
    auto* w = new AvahiWatch;
    w->fd = fd;
    w->callback = callback;
    w->userdata = userdata;
    w->read = new QSocketNotifier(fd, QSocketNotifier::Read, w);
    w->write = new QSocketNotifier(fd, QSocketNotifier::Write, w);
    w->error = new QSocketNotifier(fd, QSocketNotifier::Exception, w);
    QObject::connect(w->read, &QSocketNotifier::activated, w, [w] { w->fire(AVAHI_WATCH_IN); });
    QObject::connect(w->write, &QSocketNotifier::activated, w, [w] { w->fire(AVAHI_WATCH_OUT); });
    QObject::connect(w->error, &QSocketNotifier::activated, w, [w] { w->fire(AVAHI_WATCH_ERR); });
    // Notifiers start out enabled, so this switches off those that were not asked for.
    w->setWanted(event);
    return w;
}

void watchUpdate(AvahiWatch* w, AvahiWatchEvent event)
{
    w->setWanted(event);
}

AvahiWatchEvent watchGetEvents(AvahiWatch* w)
{
    return w->happened;
}

void watchFree(AvahiWatch* w)
{
    // Set before setWanted, which then keeps all three notifiers off.
    w->freed = true;
    w->setWanted(AvahiWatchEvent(0));
    w->deleteLater();
}

AvahiTimeout* timeoutNew(const AvahiPoll*, const struct timeval* tv, AvahiTimeoutCallback callback, void* userdata)
{
    auto* t = new AvahiTimeout;
    t->callback = callback;
    t->userdata = userdata;
    t->timer.setSingleShot(true);
    QObject::connect(&t->timer, &QTimer::timeout, t, [t] {
        if (!t->freed) {
            t->callback(t, t->userdata);
        }
    });
    t->arm(tv);
    return t;
}

void timeoutUpdate(AvahiTimeout* t, const struct timeval* tv)
{
    t->arm(tv);
}

void timeoutFree(AvahiTimeout* t)
{
    t->freed = true;
    t->timer.stop();
    t->deleteLater();
}

// Filled by position, so the order must match AvahiPoll's fields. The leading null is its
// userdata, which these functions do not use.
const AvahiPoll qtPoll = {nullptr, watchNew, watchUpdate, watchGetEvents, watchFree, timeoutNew, timeoutUpdate, timeoutFree};

} // namespace

namespace parlorix {

const AvahiPoll* qtAvahiPoll()
{
    return &qtPoll;
}

} // namespace parlorix
