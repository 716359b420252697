#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"

#include <functional>

namespace parlorix {

// The program's main-thread scheduler, for the shared stores that are built on first use and
// so cannot be handed one. The program installs its event-loop scheduler at start; without
// one (tests, tools) a process-wide manual scheduler stands in, on which nothing runs by itself.
Scheduler& mainScheduler();
void setMainScheduler(Scheduler* scheduler);

// Work that must be done before the program ends, such as a save still waiting for its
// debounce. The program calls runQuitHooks once as it quits; hooks run in registration order.
void atQuit(std::function<void()> hook);
void runQuitHooks();

// "wqb.appBecameActive": announced on the main thread whenever the program's window becomes
// active, so hosts advertise their tables again and searches restart.
inline constexpr const char* kAppBecameActive = "wqb.appBecameActive";
Signal<>& appBecameActive();

} // namespace parlorix
