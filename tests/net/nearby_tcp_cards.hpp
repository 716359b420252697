#pragma once

// A friends' 21 or Stay or Fold host over the real nearby links on 127.0.0.1, with guests on
// the program's own guest lobby and peers of the test's own making. The game's clock is
// virtual and the sockets run on the Qt event loop between its steps; the host and every
// guest play their seat as soon as they may (deal in and stand at 21, stay at Stay or Fold).
#include "blackjack/blackjack_session.hpp"
#include "blackjack/fake_blackjack_services.hpp"
#include "cardtables/card_guest_lobby.hpp"
#include "cardtables/card_table_host.hpp"
#include "core/manual_scheduler.hpp"
#include "net/hostile_peers.hpp"
#include "net/nearby_qt_support.hpp"
#include "net/nearby_tcp_steps.hpp"
#include "platform/nearby_tcp_links.hpp"
#include "stayfold/stay_fold_session.hpp"

#include <memory>
#include <string>
#include <vector>

namespace parlorix::testing {

struct CardTcpTable {
    ManualScheduler clock;
    CardGameKind kind;
    FakeServices blackjackServices;
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    ProgressStore progress{defaults, [] { return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000)); }};
    CardSessionMakers makers;
    std::shared_ptr<NearbyHostLink> hostLink;
    std::shared_ptr<CardTableHost> host;
    std::vector<std::shared_ptr<CardGuestLobby>> guests;
    // Peers of the test's own making, pumped (with a heartbeat a second) at every step.
    std::vector<RawGuest*> raws;
    std::int64_t steps = 0;

    explicit CardTcpTable(CardGameKind game) : kind(game)
    {
        nearbyApp();
        blackjackServices.settingsStore.setSoloClock(30);
        makers = kind == CardGameKind::blackjack ? blackjackSessionMakers(clock, &blackjackServices, 11)
                                                 : stayFoldSessionMakers(clock, {&settings, &progress}, 11);
        hostLink = std::make_shared<NearbyHostLink>(clock, "Hana ~a1b2", nullptr, QHostAddress::LocalHost);
        host = CardTableHost::create(clock, kind, hostLink, "Hana", makers);
        host->advertise();
        host->broadcastLobby();
    }
    ~CardTcpTable()
    {
        guests.clear();
        host.reset();
    }

    std::uint16_t port() const { return hostLink->port(); }

    // A guest on the program's own lobby over a link of its own from 127.0.0.1.
    CardGuestLobby& join(const std::string& name, bool spectate = false, std::shared_ptr<PeerLink> link = nullptr)
    {
        if (!link) {
            link = std::make_shared<NearbyGuestLink>(clock, name + " ~0c0c", "Hana ~a1b2",
                                                     NearbyEndpoint{{QHostAddress(QHostAddress::LocalHost)}, port()});
        }
        guests.push_back(CardGuestLobby::create(clock, std::move(link), "Hana ~a1b2", name, spectate, kind, makers));
        CardGuestLobby& lobby = *guests.back();
        run(1.5);
        return lobby;
    }

    void start()
    {
        host->start();
        run(1);
    }

    // Virtual time in small steps, the sockets carrying what each step wrote.
    void run(double seconds)
    {
        runNearbySteps(clock, steps, raws, seconds, [this] { play(); });
    }

    void play()
    {
        if (!host || !host->session() || host->closed()) {
            return;
        }
        // The host and the guests share one wallet here: it never runs dry.
        if (blackjackServices.stars.stars() < 10) {
            blackjackServices.stars.setStars(100);
        }
        playSeat(host->session()->session);
        for (const auto& g : guests) {
            if (g->session() && !g->closedReason()) {
                playSeat(g->session()->session);
            }
        }
    }

    static void playSeat(const std::shared_ptr<CardSession>& session)
    {
        if (auto bj = std::dynamic_pointer_cast<BlackjackSession>(session)) {
            bj->dealMeIn();
            if (bj->canAct()) {
                bj->act(BJ::Action::stand);
            }
        } else if (auto sf = std::dynamic_pointer_cast<StayFoldSession>(session); sf && sf->canAct()) {
            sf->choose(SFChoice::stay);
        }
    }
};

} // namespace parlorix::testing
