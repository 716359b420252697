#pragma once

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

namespace parlorix {

// Time on a scheduler's clock, counted from the scheduler's own origin.
using Duration = std::chrono::microseconds;
using TimePoint = std::chrono::microseconds;

// A duration from seconds, rounded to the nearest microsecond.
inline Duration seconds(double s)
{
    return Duration(static_cast<Duration::rep>(std::llround(s * 1'000'000.0)));
}
inline double toSeconds(Duration d)
{
    return static_cast<double>(d.count()) / 1'000'000.0;
}

// Handle to one scheduled task. Copies share the task; cancel() from any copy stops it.
// A default handle refers to nothing.
class TaskHandle {
public:
    struct State {
        bool cancelled = false;
        bool finished = false;
    };

    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void cancel()
    {
        if (state_) {
            state_->cancelled = true;
        }
    }
    bool isCancelled() const { return state_ && state_->cancelled; }
    // Scheduled, not yet run and not cancelled.
    bool isPending() const { return state_ && !state_->cancelled && !state_->finished; }

private:
    std::shared_ptr<State> state_;
};

// A task owned by a field of its owner: cancelled when replaced or destroyed, so a delayed
// step never outlives the object it acts on.
class Task {
public:
    Task() = default;
    Task(TaskHandle h) : handle_(std::move(h)) {}
    Task(Task&& other) noexcept : handle_(std::move(other.handle_)) { other.handle_ = {}; }
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            handle_.cancel();
            handle_ = std::move(other.handle_);
            other.handle_ = {};
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { handle_.cancel(); }

    void cancel() { handle_.cancel(); }
    bool isPending() const { return handle_.isPending(); }
    // Lets the task go on without this field owning it.
    TaskHandle release()
    {
        TaskHandle h = std::move(handle_);
        handle_ = {};
        return h;
    }

private:
    TaskHandle handle_;
};

// The main thread's clock and delayed work. Everything but post() is main-thread only.
class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Runs fn on the main thread once delay has passed (a zero or negative delay means as
    // soon as possible, after what is already due). Tasks due at the same time run in the
    // order they were scheduled.
    virtual TaskHandle schedule(Duration delay, std::function<void()> fn) = 0;

    // Callable from any thread: runs fn on the main thread, in posting order.
    virtual void post(std::function<void()> fn) = 0;

    virtual TimePoint now() const = 0;
};

// The pause state of a watched game: delayed steps wait while it is paused.
class PauseSource {
public:
    virtual ~PauseSource() = default;
    virtual bool isPaused() const = 0;
};

// The delayed-step pattern every session uses: sleep for delay; when due, wait while pause
// (if any) is paused, checking every pollInterval; stop if cancelled; then act. The owner
// keeps the returned Task in a field, so destroying the owner cancels the step, and act may
// use the owner directly. When an owner is also given weakly, the step stops if it is gone.
Task startTask(Scheduler& scheduler, Duration delay, std::function<void()> act,
               const PauseSource* pause = nullptr, std::weak_ptr<const void> owner = {},
               Duration pollInterval = std::chrono::milliseconds(100));

} // namespace parlorix
