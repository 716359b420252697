// A nearby host in its lobby with three guests connected, on 127.0.0.1 and the real event loop,
// for five seconds: once alone, once with a peer that floods refused greetings and never reads
// (it comes back whenever it is let go), once with that flooder and a peer opening silent
// connections. Figures: the longest turn of the host's event loop (a heartbeat goes out every
// second, and a guest gives up after five silent ones), the memory the process grew by, what
// the flooder managed to send, and the guests still connected at the end. Then a running
// poker table with three honest guests and a seated guest leaving and greeting again as fast
// as its socket goes, for twenty seconds: the host's longest turn, the memory it grew by, the
// hands an honest guest saw a minute and the honest guests still seated at the end.
#include "net/hostile_peers.hpp"
#include "net/nearby_qt_support.hpp"
#include "platform/nearby_tcp_links.hpp"
#include "platform/qt_scheduler.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/stats_store.hpp"
#include "table/hosting/guest_lobby.hpp"
#include "table/hosting/remote_table.hpp"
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

struct Device {
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    StatsStore stats{defaults};
    ProgressStore progress{defaults};
};

void hostWithTogglingGuest(benchmark::State& state)
{
    parlorix::testing::nearbyApp();
    const bool toggle = state.range(0) > 0;
    for (auto _ : state) {
        QtScheduler scheduler;
        Device hostDevice;
        auto link = std::make_shared<NearbyHostLink>(scheduler, "Hana ~a1b2", nullptr, QHostAddress::LocalHost);
        TableHost::Options options;
        options.services = {&hostDevice.settings, &hostDevice.stats, &hostDevice.progress};
        auto host = TableHost::create(scheduler, link, "Hana", std::nullopt, options);
        host->advertise();
        std::vector<std::unique_ptr<Device>> devices;
        std::vector<std::shared_ptr<GuestLobby>> guests;
        for (int i = 0; i < 3; ++i) {
            devices.push_back(std::make_unique<Device>());
            auto guestLink = std::make_shared<NearbyGuestLink>(
                scheduler, "Guest" + std::to_string(i) + " ~000" + std::to_string(i), "Hana ~a1b2",
                NearbyEndpoint{{QHostAddress(QHostAddress::LocalHost)}, link->port()});
            guests.push_back(GuestLobby::create(scheduler, guestLink, "Hana ~a1b2", "Guest" + std::to_string(i),
                                                false, {&devices.back()->stats, &devices.back()->progress}));
        }
        parlorix::testing::RawGuest tog(link->port(), "Tog ~7070");
        tog.send(NetMessage{NetMessage::Hello{"Tog"}});
        parlorix::testing::waitUntil([&] {
            tog.pump();
            return host->guests().size() == 4;
        });
        host->start(false);
        // Everyone plays along: checks or calls, and buys back in when broke.
        const auto play = [&] {
            auto& s = *host->session();
            if (s.state().options) {
                s.act(s.state().options->canCheck ? PokerAction::check() : PokerAction::call());
            }
            for (auto& g : guests) {
                if (!g->table()) continue;
                RemoteTable& table = *g->table();
                if (table.state().options) {
                    table.act(table.state().options->canCheck ? PokerAction::check() : PokerAction::call());
                }
                if (const auto me = table.state().mySeat; me && table.state().seats.at(*me).stack == 0) {
                    table.rebuy();
                }
            }
        };
        const std::size_t memoryBefore = parlorix::testing::residentBytes();
        const std::int64_t handsBefore = host->session()->handNumber;
        double worstTurnMs = 0;
        std::int64_t toggles = 0;
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < 20000) {
            if (toggle && tog.connected()) {
                for (int i = 0; i < 50; ++i) {
                    tog.send(NetMessage{NetMessage::Leave{}});
                    tog.send(NetMessage{NetMessage::Hello{"Tog"}});
                }
                toggles += 50;
            }
            tog.pump();
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            worstTurnMs = std::max(worstTurnMs, double(turn.nsecsElapsed()) / 1e6);
            play();
        }
        const double minutes = double(run.elapsed()) / 60000.0;
        int seated = 0;
        double guestHands = 0;
        for (auto& g : guests) {
            if (g->table() && g->table()->state().mySeat && !g->lostConnection()) {
                ++seated;
            }
            guestHands = std::max(guestHands, g->table() ? double(g->table()->state().handNumber - handsBefore) : 0.0);
        }
        state.counters["worst_turn_ms"] = worstTurnMs;
        state.counters["memory_grew_MB"] =
            double(parlorix::testing::residentBytes()) / 1048576.0 - double(memoryBefore) / 1048576.0;
        state.counters["honest_hands_per_min"] = guestHands / minutes;
        state.counters["honest_seated"] = seated;
        state.counters["toggles_sent"] = double(toggles);
        state.counters["toggler_let_go"] = tog.connected() ? 0 : 1;
        host->close();
        guests.clear();
        parlorix::testing::waitUntil([] { return false; }, 300);
    }
}

} // namespace

BENCHMARK(hostWithTogglingGuest)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(hostUnderFlood)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
