/*
 * Runs delayed and posted tasks on the Qt event loop through one context object, so destroying the
 * scheduler drops those still waiting.
 */
#include "platform/qt_scheduler.hpp"

#include <QMetaObject>
#include <QTimer>

namespace parlorix {

QtScheduler::QtScheduler()
{
    clock_.start();
}

QtScheduler::~QtScheduler() = default;

TaskHandle QtScheduler::schedule(Duration delay, std::function<void()> fn)
{
    auto state = std::make_shared<TaskHandle::State>();
    // Rounds up so the delay is not cut short: a count of 1500 gives 2 ms, 1000 gives 1, and a
    // negative one gives 0.
    const auto ms = std::max<long long>(0, (delay.count() + 999) / 1000);
    QTimer::singleShot(std::chrono::milliseconds(ms), Qt::PreciseTimer, &context_,
                       [state, fn = std::move(fn)] {
                           // Cancelling leaves the timer running; it still fires, and does nothing
                           // here.
                           if (state->cancelled) {
                               return;
                           }
                           state->finished = true;
                           fn();
                       });
    return TaskHandle(state);
}

void QtScheduler::post(std::function<void()> fn)
{
    // A queued call to an object of the main thread: safe from any thread, run in order.
    QMetaObject::invokeMethod(&context_, std::move(fn), Qt::QueuedConnection);
}

TimePoint QtScheduler::now() const
{
    return std::chrono::duration_cast<TimePoint>(std::chrono::nanoseconds(clock_.nsecsElapsed()));
}

QtScheduler& QtScheduler::shared()
{
    static QtScheduler instance;
    return instance;
}

} // namespace parlorix
