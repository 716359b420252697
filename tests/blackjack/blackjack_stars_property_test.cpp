// 21 with friends over the loopback hub, driven by a seeded generator: friends deal in or not,
// give their seats to a watcher mid-round, leave while waiting for the others and come back,
// and the host closes the table at any stage. Whatever happens, every star a device paid is
// either settled by a booked round or given back: its wallet always ends at the starting
// stars plus the nets its record booked.
#include "blackjack/blackjack_session.hpp"
#include "cardtables/card_guest_lobby.hpp"
#include "cardtables/card_table_host.hpp"
#include "core/manual_scheduler.hpp"
#include "core/seeded_generator.hpp"
#include "fake_blackjack_services.hpp"
#include "net/loopback_hub.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace parlorix;
using namespace parlorix::testing;
using Stage = BlackjackStage;

namespace {

constexpr std::int64_t kStartingStars = 10;

struct Friend {
    std::string name;
    FakeServices services;
    std::shared_ptr<CardGuestLobby> lobby;
    int connections = 0;
    // This round: the friend paid a Deal, and the host dealt it hands it plays.
    bool paid = false;
    bool dealtIn = false;
    std::int64_t playedBefore = 0;

    std::string peer() const { return name + "#" + std::to_string(connections); }
};

struct Table {
    explicit Table(std::uint64_t seed) : rng(seed)
    {
        hostServices.settingsStore.setSoloClock(30);
        hub = LoopbackHub::create(scheduler);
        host = CardTableHost::create(scheduler, CardGameKind::blackjack, hub->makeHostLink("host"), "Hana",
                                     blackjackSessionMakers(scheduler, &hostServices, seed));
        host->advertise();
        host->broadcastLobby();
        for (const char* name : {"Ana", "Bob", "Wes"}) {
            auto f = std::make_unique<Friend>();
            f->name = name;
            f->services.settingsStore.setSoloClock(30);
            friends.push_back(std::move(f));
        }
    }

    void connect(Friend& f, bool spectate)
    {
        const std::string id = f.name + "#" + std::to_string(++f.connections);
        f.lobby = CardGuestLobby::create(scheduler, hub->makeLink(id), "host", f.name, spectate,
                                         CardGameKind::blackjack, blackjackSessionMakers(scheduler, &f.services));
        scheduler.runPosted();
        scheduler.advance(0.2);
    }

    static std::shared_ptr<BlackjackSession> game(const Friend& f)
    {
        return f.lobby && f.lobby->session() ? f.lobby->session()->as<BlackjackSession>() : nullptr;
    }
    std::shared_ptr<BlackjackSession> hostGame() const
    {
        return host->session() ? host->session()->as<BlackjackSession>() : nullptr;
    }
    bool coin(double p) { return rng.nextDouble(0.0, 1.0) < p; }

    // A wallet with nothing at stake holds the starting stars plus what its record booked.
    static void expectSettled(const FakeServices& s, const std::string& who, std::uint64_t seed)
    {
        EXPECT_EQ(s.stars.stars(), kStartingStars + s.record().points) << who << " seed " << seed;
    }

    ManualScheduler scheduler;
    SeededGenerator rng;
    FakeServices hostServices;
    std::shared_ptr<LoopbackHub> hub;
    std::shared_ptr<CardTableHost> host;
    std::vector<std::unique_ptr<Friend>> friends;
};

} // namespace

TEST(BlackjackStars, EveryStarPaidAtAFriendsTableIsSettledOrGivenBack)
{
    constexpr std::uint64_t kSeeds = 30;
    std::int64_t roundsBooked = 0;
    std::int64_t seatsGiven = 0;
    std::int64_t leftWaiting = 0;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Table t(seed);
        Friend& ana = *t.friends[0];
        Friend& bob = *t.friends[1];
        Friend& wes = *t.friends[2];
        t.connect(ana, false);
        t.connect(bob, false);
        t.host->start();
        t.scheduler.advance(0.2);
        t.connect(wes, true);
        ASSERT_TRUE(t.hostGame()) << seed;

        // The host closes in one round, at one of the stages a round goes through.
        const auto closeRound = static_cast<int>(t.rng.nextBelow(6));
        const auto closeStage = static_cast<Stage>(t.rng.nextBelow(6));
        bool closed = false;
        for (int round = 0; round < 6 && !closed; ++round) {
            auto host = t.hostGame();
            const std::int64_t dealtBefore = host->state().roundNumber;
            if (t.coin(0.8)) host->dealMeIn();
            for (auto& f : t.friends) {
                f->paid = f->dealtIn = false;
                f->playedBefore = f->services.record().played;
                const auto stars = f->services.stars.stars();
                if (auto g = Table::game(*f); g && !g->isWatching() && t.coin(0.8)) g->dealMeIn();
                f->paid = f->services.stars.stars() < stars;
            }
            bool dealt = false;
            t.scheduler.advance(0.1);
            // A friend who paid leaves while waiting for the others, and comes back later.
            for (auto& f : t.friends) {
                if (auto g = Table::game(*f); g && g->isWaitingForOthers() && t.coin(0.15)) {
                    f->lobby->leave();
                    f->lobby.reset();
                    ++leftWaiting;
                }
            }
            const bool giveSeat = t.coin(0.4);
            const auto giveAtStep = static_cast<int>(t.rng.nextBelow(60));
            for (int step = 0; step < 4000; ++step) {
                if (round == closeRound && host->state().stage == closeStage && t.coin(0.3)) {
                    t.host->close();
                    closed = true;
                    break;
                }
                if (step == giveAtStep && giveSeat) {
                    // A watcher asks a seated friend for the seat during the round.
                    for (auto& f : t.friends) {
                        auto g = Table::game(*f);
                        if (!g || !g->isWatching()) continue;
                        for (auto& holder : t.friends) {
                            if (holder.get() == f.get() || !holder->lobby || !Table::game(*holder) ||
                                Table::game(*holder)->isWatching()) {
                                continue;
                            }
                            const auto seat = host->net().seatOfPeer(holder->peer());
                            if (seat) f->lobby->askForSeat(*seat);
                            break;
                        }
                        break;
                    }
                }
                t.scheduler.advance(0.05);
                if (!dealt && host->state().stage == Stage::dealing && host->state().round) {
                    dealt = true;
                    for (auto& f : t.friends) {
                        const auto core = f->lobby ? host->net().seatOfPeer(f->peer()) : std::nullopt;
                        if (!core || *core > 2) continue;
                        const auto& hands =
                            host->state().round->seats[BlackjackSession::coreToSession[static_cast<std::size_t>(*core)]].hands;
                        f->dealtIn = std::any_of(hands.begin(), hands.end(), [](const BJHand& h) { return !h.sitOut; });
                    }
                }
                for (auto& f : t.friends) {
                    if (f->lobby && f->lobby->seatPrompt()) {
                        f->lobby->replyToSeatQuestion(true);
                        ++seatsGiven;
                    }
                    if (auto g = Table::game(*f); g && g->canAct()) g->act(t.coin(0.3) ? BJ::Action::hit : BJ::Action::stand);
                }
                if (host->canAct()) host->act(t.coin(0.3) ? BJ::Action::hit : BJ::Action::stand);
                if (host->state().stage == Stage::settled && host->state().roundNumber > dealtBefore) break;
                if (host->state().stage == Stage::betting && !host->state().secondsLeft && step > 100) break;
            }
            t.scheduler.advance(0.5);
            if (closed) break;
            // Every friend who paid and was dealt in booked the round, wherever it sits now.
            for (auto& f : t.friends) {
                if (f->lobby && f->paid && f->dealtIn) {
                    EXPECT_EQ(f->services.record().played, f->playedBefore + 1) << f->name << " seed " << seed;
                }
            }
            // Between rounds nobody has a stake out: each device booked its round.
            if (!host->isWaitingForOthers()) Table::expectSettled(t.hostServices, "host", seed);
            for (auto& f : t.friends) {
                if (auto g = Table::game(*f); g && !g->isWaitingForOthers()) Table::expectSettled(f->services, f->name, seed);
            }
            // Friends who left come back under their names.
            for (auto& f : t.friends) {
                if (!f->lobby) t.connect(*f, false);
            }
        }
        if (!closed) t.host->close();
        t.scheduler.advance(1.0);
        Table::expectSettled(t.hostServices, "host", seed);
        roundsBooked += t.hostServices.record().played;
        for (auto& f : t.friends) {
            if (f->lobby) {
                EXPECT_TRUE(f->lobby->closedReason()) << f->name << " seed " << seed;
            }
            Table::expectSettled(f->services, f->name, seed);
            roundsBooked += f->services.record().played;
        }
    }
    // The runs did what they are for.
    EXPECT_GT(roundsBooked, 100);
    EXPECT_GT(seatsGiven, 5);
    EXPECT_GT(leftWaiting, 3);
    std::printf("rounds booked %lld, seats given %lld, left while waiting %lld\n", static_cast<long long>(roundsBooked),
                static_cast<long long>(seatsGiven), static_cast<long long>(leftWaiting));
}
