// Signing in and out again and again against a throwaway chat server on 127.0.0.1, with the
// system's trusted certificates as the program uses them: the program's resident memory must
// stay flat, however often the connection comes and goes.
//
// Figures: resident memory at the start, after the first sign-in and out (the trust store is
// read then, once), and after 50 more; the growth per sign-in over those 50; the TLS steps
// still alive at the end (0: each one was released with its connection).
#include "net/event_loop_wait.hpp"
#include "net/prosody_fixture.hpp"
#include "platform/xmpp_online_service.hpp"
#include "platform/xmpp_online_service_tls.hpp"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <fstream>
#include <unistd.h>

using namespace parlorix;
using parlorix::test::ProsodyFixture;
using parlorix::test::waitFor;

namespace {

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "bench_net_online_signin";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = new QCoreApplication(argc, argv);
    return *instance;
}

// One sign-in and its sign-out, waited for on the event loop; false when it failed.
bool signInAndOut(XmppOnlineService& service, const OnlineServerAddress& server)
{
    std::optional<std::string> problem;
    bool answered = false;
    service.signIn("ana@localhost", "ana's secret", server, [&](std::optional<std::string> p) {
        problem = std::move(p);
        answered = true;
    });
    if (!waitFor([&] { return answered; }, 10'000) || problem || !service.signedIn()) {
        return false;
    }
    service.signOut();
    // The retired connection goes from the event loop.
    return waitFor([] { return XmppTls::liveCount() == 0; }, 5'000);
}

void BM_SignInAndOut50Times(benchmark::State& state)
{
    app();
    ProsodyFixture prosody;
    if (!prosody.running()) {
        state.SkipWithError(("no test server: " + prosody.why()).c_str());
        return;
    }
    if (!prosody.registerUser("ana", "ana's secret")) {
        state.SkipWithError("the account could not be made");
        return;
    }
    const auto server = *OnlineServerAddress::parse("127.0.0.1:" + std::to_string(prosody.port()));
    XmppOnlineService::Options options;
    options.caFiles = {"/etc/ssl/certs/ca-certificates.crt", prosody.caFile()};
    constexpr int kRounds = 50;
    for (auto _ : state) {
        XmppOnlineService service(options);
        const double start = residentMegabytes();
        if (!signInAndOut(service, server)) {
            state.SkipWithError("the first sign-in failed");
            return;
        }
        const double afterFirst = residentMegabytes();
        for (int i = 0; i < kRounds; ++i) {
            if (!signInAndOut(service, server)) {
                state.SkipWithError("a sign-in failed");
                return;
            }
        }
        const double afterAll = residentMegabytes();
        state.counters["rss_start_MB"] = start;
        state.counters["rss_after_first_MB"] = afterFirst;
        state.counters["rss_after_50_MB"] = afterAll;
        state.counters["growth_KB_per_signin"] = (afterAll - afterFirst) * 1024.0 / kRounds;
        state.counters["tls_alive"] = XmppTls::liveCount();
    }
}
BENCHMARK(BM_SignInAndOut50Times)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
