#include "core/app_lifecycle.hpp"

#include "core/manual_scheduler.hpp"

#include <vector>

namespace parlorix {

namespace {

Scheduler* installed = nullptr;

std::vector<std::function<void()>>& hooks()
{
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

Scheduler& mainScheduler()
{
    if (installed) {
        return *installed;
    }
    static ManualScheduler standIn;
    return standIn;
}

void setMainScheduler(Scheduler* scheduler)
{
    installed = scheduler;
}

void atQuit(std::function<void()> hook)
{
    hooks().push_back(std::move(hook));
}

void runQuitHooks()
{
    // Take the list first: a hook may register another, which then waits for the next call.
    auto list = std::move(hooks());
    hooks().clear();
    for (auto& hook : list) {
        hook();
    }
}

Signal<>& appBecameActive()
{
    static Signal<> signal;
    return signal;
}

} // namespace parlorix
