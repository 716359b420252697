#pragma once

#include "core/scheduler.hpp"

#include <QElapsedTimer>
#include <QObject>

namespace parlorix {

// The main thread's scheduler on the Qt event loop. Build it on the main thread.
class QtScheduler final : public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;

    TaskHandle schedule(Duration delay, std::function<void()> fn) override;
    void post(std::function<void()> fn) override;
    TimePoint now() const override;

    // The program's scheduler (built on first use, on the main thread).
    static QtScheduler& shared();

private:
    QObject context_;
    QElapsedTimer clock_;
};

} // namespace parlorix
