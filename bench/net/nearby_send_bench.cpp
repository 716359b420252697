// A host sends each change of the table to every guest and watcher: one state to ten links.
// Measured three ways: the state encoded once per link (what PeerLink::send does for each
// guest), encoded once and framed for all, and over real TCP sockets on 127.0.0.1 until all ten
// guests have decoded it. A table is smooth when this stays well under a frame (16 ms).
#include "core/manual_scheduler.hpp"
#include "net/nearby_connection.hpp"
#include "net/nearby_frame.hpp"
#include "net/nearby_qt_support.hpp"
#include "net/wire_fixtures.hpp"
#include "platform/nearby_tcp_links.hpp"
#include "platform/qt_scheduler.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace parlorix;

namespace {

constexpr int kLinks = 10;

const NetMessage& stateMessage()
{
    static const NetMessage m{NetMessage::State{parlorix::testing::fullTableState()}};
    return m;
}

// Ten connections whose socket side only counts bytes.
struct TenConnections {
    ManualScheduler scheduler;
    std::size_t written = 0;
    std::vector<std::unique_ptr<NearbyConnection>> connections;
    TenConnections()
    {
        for (int i = 0; i < kLinks; ++i) {
            NearbyConnection::Io io;
            io.write = [this](std::string_view b) { written += b.size(); };
            connections.push_back(std::make_unique<NearbyConnection>(scheduler, io, "Host ~0001"));
        }
    }
};

void encodePerLink(benchmark::State& state)
{
    TenConnections ten;
    for (auto _ : state) {
        for (auto& c : ten.connections) {
            c->send(stateMessage());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(ten.written));
}
BENCHMARK(encodePerLink)->Unit(benchmark::kMicrosecond);

void encodeOnceForAll(benchmark::State& state)
{
    TenConnections ten;
    for (auto _ : state) {
        const auto frame = encodeMessageFrame(stateMessage());
        for (auto& c : ten.connections) {
            c->sendFrame(*frame);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(ten.written));
}
BENCHMARK(encodeOnceForAll)->Unit(benchmark::kMicrosecond);

// Send to ten guests over loopback TCP and wait until every one of them decoded the state. A
// link takes at most seven guests (the table's own limit of people), so two hosts share the
// ten: seven at one, three at the other.
void tcpToTenGuests(benchmark::State& state)
{
    parlorix::testing::nearbyApp();
    QtScheduler scheduler;
    struct Host {
        std::shared_ptr<NearbyHostLink> link;
        std::vector<std::string> ids;
    };
    std::vector<std::unique_ptr<Host>> hosts;
    for (const char* name : {"Host ~0001", "Host ~0002"}) {
        auto h = std::make_unique<Host>();
        h->link = std::make_shared<NearbyHostLink>(scheduler, name, nullptr, QHostAddress::LocalHost);
        h->link->onPeerConnected = [h = h.get()](const std::string& id) { h->ids.push_back(id); };
        h->link->setOpen(true, {});
        hosts.push_back(std::move(h));
    }
    std::vector<std::shared_ptr<NearbyGuestLink>> guests;
    int received = 0;
    for (int i = 0; i < kLinks; ++i) {
        const auto& host = *hosts[i < 7 ? 0 : 1];
        auto g = std::make_shared<NearbyGuestLink>(scheduler, "Guest ~000" + std::to_string(i), "Host",
                                                   NearbyEndpoint{{QHostAddress(QHostAddress::LocalHost)}, host.link->port()});
        g->onMessage = [&](const std::string&, const NetMessage&) { ++received; };
        guests.push_back(g);
    }
    if (!parlorix::testing::waitUntil([&] { return hosts[0]->ids.size() + hosts[1]->ids.size() == kLinks; })) {
        state.SkipWithError("guests did not connect");
        return;
    }
    for (auto _ : state) {
        received = 0;
        for (const auto& h : hosts) {
            for (const auto& id : h->ids) {
                h->link->send(stateMessage(), id);
            }
        }
        parlorix::testing::waitUntil([&] { return received >= kLinks; });
    }
    state.SetLabel("ten guests over TCP, until all decoded");
}
BENCHMARK(tcpToTenGuests)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
