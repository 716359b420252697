#pragma once

// How the nearby play tests move a table on: virtual time in small steps, the Qt event loop
// carrying over the sockets what each step wrote, and the peers of the test's own making
// pumped at every step.
#include "core/manual_scheduler.hpp"
#include "net/hostile_peers.hpp"

#include <QCoreApplication>

#include <cstdint>
#include <vector>

namespace parlorix::testing {

// Runs `seconds` of virtual time in steps of 0.05 s, calling `afterStep` after each. `steps`
// counts the steps across calls, so the peers send their heartbeat once a second, as a real
// peer does.
template <class AfterStep>
void runNearbySteps(ManualScheduler& clock, std::int64_t& steps, const std::vector<RawGuest*>& raws,
                    double seconds, AfterStep afterStep)
{
    for (double t = 0; t < seconds; t += 0.05) {
        clock.advance(0.05);
        const bool beat = ++steps % 20 == 0;
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            for (auto* raw : raws) {
                if (beat && i == 0) {
                    raw->heartbeat();
                }
                raw->pump();
            }
        }
        afterStep();
    }
}

} // namespace parlorix::testing
