/*
 * Checks two process-wide services: the replaceable main scheduler and the list of hooks run at
 * quitting.
 */
#include "core/app_lifecycle.hpp"
#include "core/manual_scheduler.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace parlorix;

TEST(AppLifecycle, MainSchedulerIsTheInstalledOneOrAStandIn)
{
    Scheduler& standIn = mainScheduler();
    ManualScheduler installed;
    setMainScheduler(&installed);
    EXPECT_EQ(&mainScheduler(), &installed);
    // Uninstalled here because the local scheduler is destroyed when the test ends.
    setMainScheduler(nullptr);
    EXPECT_EQ(&mainScheduler(), &standIn);
}

TEST(AppLifecycle, QuitHooksRunOnceInOrder)
{
    std::vector<int> ran;
    atQuit([&] { ran.push_back(1); });
    atQuit([&] {
        ran.push_back(2);
        atQuit([&] { ran.push_back(3); }); // registered while quitting: waits for the next call
    });
    runQuitHooks();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    runQuitHooks();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    // Hooks that have run are dropped, so a further call adds nothing.
    runQuitHooks();
    EXPECT_EQ(ran.size(), 3u);
}
