/*
 * Builds a delayed step that can be paused, cancelled or tied to an owner, out of plain scheduler
 * callbacks. startTask arms a shared step, and each time it fires it either stops, arms itself
 * again while paused, or acts once. The returned Task shares only the outer state with the step,
 * so it stays valid across every re-arming.
 */
#include "core/scheduler.hpp"

namespace parlorix {

namespace {

struct PacedStep : std::enable_shared_from_this<PacedStep> {
    Scheduler* scheduler = nullptr;
    std::function<void()> act;
    const PauseSource* pause = nullptr;
    std::weak_ptr<const void> owner;
    bool hasOwner = false;
    Duration poll{};
    std::shared_ptr<TaskHandle::State> outer;

    void arm(Duration delay)
    {
        // The callback holds the step alive; nothing else does once startTask returns.
        auto self = shared_from_this();
        scheduler->schedule(delay, [self] { self->fire(); });
    }

    void fire()
    {
        if (outer->cancelled) {
            return;
        }
        if (hasOwner && owner.expired()) {
            outer->finished = true;
            return;
        }
        if (pause && pause->isPaused()) {
            arm(poll);
            return;
        }
        // Marked finished before the call, so the Task no longer reads as pending while the action
        // runs.
        outer->finished = true;
        auto fn = std::move(act);
        act = nullptr;
        fn();
    }
};

bool ownerGiven(const std::weak_ptr<const void>& w)
{
    // A default weak_ptr and an expired one compare equal under owner_before; only a weak
    // pointer made from a real owner differs from an empty one.
    const std::weak_ptr<const void> empty;
    return w.owner_before(empty) || empty.owner_before(w);
}

} // namespace

Task startTask(Scheduler& scheduler, Duration delay, std::function<void()> act,
               const PauseSource* pause, std::weak_ptr<const void> owner, Duration pollInterval)
{
    auto step = std::make_shared<PacedStep>();
    step->scheduler = &scheduler;
    step->act = std::move(act);
    step->pause = pause;
    step->hasOwner = ownerGiven(owner);
    step->owner = std::move(owner);
    // A zero interval would make a paused step due again at the same instant, and
    // ManualScheduler::advance would never leave its loop.
    step->poll = pollInterval.count() > 0 ? pollInterval : std::chrono::milliseconds(100);
    step->outer = std::make_shared<TaskHandle::State>();
    step->arm(delay);
    return Task(TaskHandle(step->outer));
}

} // namespace parlorix
