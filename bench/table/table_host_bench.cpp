// A hosted table with seven guests and three watchers: what one change costs the host, from the
// session's pictures through the encoding and sending of one state to each of the ten links.

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "net/loopback_hub.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/stats_store.hpp"
#include "table/hosting/table_host.hpp"

#include <benchmark/benchmark.h>

namespace parlorix {
namespace {

void BM_HostSendsOneChangeToTenLinks(benchmark::State& state)
{
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    StatsStore stats{defaults};
    ProgressStore progress{defaults};
    ManualScheduler scheduler;
    auto hub = LoopbackHub::create(scheduler);
    TableHost::Options options;
    options.services = {&settings, &stats, &progress};
    options.seed = 1;
    auto host = TableHost::create(scheduler, hub->makeHostLink("host"), "Hana", std::nullopt, options);
    host->setSeatCount(9);
    std::vector<std::shared_ptr<LoopbackHub::Link>> guests;
    for (int i = 0; i < 10; ++i) {
        guests.push_back(hub->makeLink('g' + std::to_string(i)));
        host->handleLobbyMessage(guests.back()->id(), NetMessage{NetMessage::Version{3}});
    }
    for (int i = 0; i < 7; ++i) {
        host->handleLobbyMessage(guests[i]->id(), NetMessage{NetMessage::Hello{"Guest " + std::to_string(i)}});
    }
    host->start(true);
    // Eight people already play, more than a spectate request is granted for: the watchers
    // are added directly.
    for (int i = 7; i < 10; ++i) {
        host->session()->addSpectator(guests[i]->id());
    }
    scheduler.runPosted();
    std::int64_t delivered = 0;
    for (auto& g : guests) {
        g->onMessage = [&delivered](const std::string&, const NetMessage&) { ++delivered; };
    }
    for (auto _ : state) {
        host->session()->republish();
        scheduler.runPosted();
    }
    state.counters["states per change"] =
        benchmark::Counter(static_cast<double>(delivered) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HostSendsOneChangeToTenLinks)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace parlorix
