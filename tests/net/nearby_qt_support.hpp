#pragma once

// What the nearby platform tests share: one Qt application per process and a wait that runs the
// event loop until a condition holds. Real sockets and a real discovery daemon answer in real
// time, so these tests wait for events (never a fixed sleep), with a generous limit.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace parlorix::testing {

inline QCoreApplication& nearbyApp()
{
    static int argc = 1;
    static char name[] = "nearby-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                : new QCoreApplication(argc, argv);
    return *app;
}

inline bool waitUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    nearbyApp();
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace parlorix::testing
