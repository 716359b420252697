// A nearby host in its lobby with three guests connected, on 127.0.0.1 and the real event loop,
// for five seconds: once alone, once with a peer that floods refused greetings and never reads
// (it comes back whenever it is let go), once with that flooder and a peer opening silent
// connections. Figures: the longest turn of the host's event loop (a heartbeat goes out every
// second, and a guest gives up after five silent ones), the memory the process grew by, what
// the flooder managed to send, and the guests still connected at the end.
#include "net/hostile_peers.hpp"
#include "net/nearby_qt_support.hpp"
#include "platform/nearby_tcp_links.hpp"
#include "platform/qt_scheduler.hpp"
#include "table/hosting/table_host.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace parlorix;

namespace {

void hostUnderFlood(benchmark::State& state)
{
    parlorix::testing::nearbyApp();
    const bool flood = state.range(0) > 0;
    const bool open = state.range(0) > 1;
    for (auto _ : state) {
        QtScheduler scheduler;
        auto link = std::make_shared<NearbyHostLink>(scheduler, "Hana ~a1b2", nullptr, QHostAddress::LocalHost);
        auto host = TableHost::create(scheduler, link, "Hana");
        host->setSeatCount(9);
        host->advertise();
        std::vector<std::unique_ptr<NearbyGuestLink>> guests;
        int connected = 0;
        for (int i = 0; i < 3; ++i) {
            auto guest = std::make_unique<NearbyGuestLink>(
                scheduler, "Guest ~000" + std::to_string(i), "Hana ~a1b2",
                NearbyEndpoint{{QHostAddress(QHostAddress::LocalHost)}, link->port()});
            guest->onPeerConnected = [&connected](const std::string&) { ++connected; };
            guest->onPeerDisconnected = [&connected](const std::string&) { --connected; };
            guests.push_back(std::move(guest));
        }
        parlorix::testing::waitUntil([&] { return connected == 3; });

        parlorix::testing::Flooder flooder(link->port());
        parlorix::testing::Opener opener(link->port(), 300);
        const std::size_t memoryBefore = parlorix::testing::residentBytes();
        double worstTurnMs = 0;
        std::int64_t turns = 0;
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < 5000) {
            if (flood) flooder.pump();
            if (open) opener.pump(2);
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            worstTurnMs = std::max(worstTurnMs, double(turn.nsecsElapsed()) / 1e6);
            ++turns;
        }
        const double grewMb = double(parlorix::testing::residentBytes()) / 1048576.0 - double(memoryBefore) / 1048576.0;
        state.counters["worst_turn_ms"] = worstTurnMs;
        state.counters["turns"] = double(turns);
        state.counters["memory_grew_MB"] = grewMb;
        state.counters["flood_MB"] = double(flooder.bytesSent()) / 1048576.0;
        state.counters["flooder_let_go"] = std::max(0, flooder.connections() - 1);
        state.counters["silent_opened"] = double(opener.open());
        state.counters["guests_connected"] = connected;
        flooder.disconnect();
        host->close();
        guests.clear();
        parlorix::testing::waitUntil([] { return false; }, 300);
    }
}

} // namespace

BENCHMARK(hostUnderFlood)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
