#pragma once

// Waits on the Qt event loop, in real time, for tests against real servers and daemons: ends
// as soon as `done` holds, or after `ms` milliseconds (which only matters when something is
// broken).

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace parlorix::test {

inline bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace parlorix::test
