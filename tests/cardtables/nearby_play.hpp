/*
 * World holds a complete table in one process: the host, its advert in a directory, and guests who
 * each have a device and a join model. Time passes only through the scheduler. run() advances it
 * in quarter seconds and calls play() after each step, which acts for whoever has a choice to make
 * and then checks that no chips appeared or vanished. Call openHost() first, then add and join
 * guests, then startGame(); runHands() needs a running session.
 */
#pragma once

// A host and its guests playing Hold'em on the loopback hub, with every person's actions made
// by the test: passive play (check, else call) and a buy-back when busted at a cash table.

#include "nearby_world.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace parlorix::testing {

inline PokerAction passive(const OptionsInfo& o)
{
    return o.canCheck ? PokerAction::check() : PokerAction::call();
}


// Members are destroyed in reverse order, so the scheduler, hub and directory are declared first
// and outlive the host and guests that use them.
struct World {
    ManualScheduler scheduler;
    std::shared_ptr<LoopbackHub> hub = LoopbackHub::create(scheduler);
    Directory directory;
    Device hostDevice;
    std::shared_ptr<AdvertisedHostLink> hostLink;
    std::shared_ptr<TableHost> host;
    struct Guest {
        // Held by pointer so its address survives growth of the guests vector, and declared before
        // the model, which keeps pointers into it and must be destroyed first.
        std::unique_ptr<Device> device;
        std::shared_ptr<JoinModel> model;
    };
    std::vector<Guest> guests;
    // Chips at the table: within a hand they never change, whoever drops or comes back; between
    // hands only whole top-ups of busted seats come in.
    std::int64_t chipsAtStart = 0;
    // The hand in which chipsAtStart was last taken; -1 means no sample yet, so the first total is
    // accepted whatever it is.
    std::int64_t sampledHand = -1;
    std::int64_t chipSamples = 0;

    ~World()
    {
        guests.clear();
        host.reset();
    }

    void openHost(bool tournament = false, std::int64_t waitMinutes = 0)
    {
        hostLink = std::make_shared<AdvertisedHostLink>(hub->makeHostLink("Hana ~a1b2"), directory);
        TableHost::Options options;
        options.services = hostDevice.services();
        // A fixed seed keeps the deals the same from run to run.
        options.seed = 11;
        host = TableHost::create(scheduler, hostLink, "Hana", std::nullopt, options);
        host->setTournament(tournament);
        host->setWaitMinutes(waitMinutes);
        host->applyWaitMinutes();
        host->advertise();
        host->startTicker();
        host->broadcastLobby();
    }

    JoinModel& addGuest(const std::string& name)
    {
        Guest g;
        g.device = std::make_unique<Device>();
        g.device->settings.setMultiplayerName(name);
        g.model = openProgram(*g.device, name);
        guests.push_back(std::move(g));
        // The model lives on the heap, so this reference stays good when later guests make the
        // vector move its elements.
        return *guests.back().model;
    }

    // The program started on a device: its join model, searching the network.
    std::shared_ptr<JoinModel> openProgram(Device& device, const std::string& name)
    {
        JoinModel::Options options;
        options.settings = &device.settings;
        options.seatNames = &device.seatNames;
        options.stores = device.stores();
        auto model = JoinModel::create(scheduler, std::make_unique<LoopbackBrowser>(hub, directory, scheduler, name),
                                       true, options);
        scheduler.runPosted();
        return model;
    }

    // Joins the first listed table as a player or a watcher and lets the greeting go through.
    GuestLobby& join(JoinModel& model, bool spectate = false)
    {
        EXPECT_FALSE(model.browser().tables().empty());
        model.join(model.browser().tables().at(0), spectate);
        run(0.5);
        return *model.lobby();
    }

    std::int64_t chips() const
    {
        const auto& s = *host->session();
        std::int64_t total = 0;
        // During a hand the bets have left the stacks, so committed chips are added back: a stack
        // of 980 with 20 committed still counts as 1000. Once there is a result the players' own
        // stacks hold the total.
        if (s.hand && !s.hand->result) {
            for (const auto& seat : s.hand->seats) {
                total += seat.stack + seat.committed;
            }
        } else {
            for (const auto& p : s.players) {
                total += p.stack;
            }
        }
        return total;
    }

    void play()
    {
        if (!host || !host->session()) {
            return;
        }
        auto& s = *host->session();
        if (s.state().options) {
            s.act(passive(*s.state().options));
        }
        if (const auto me = s.localSeat(); me && s.players[*me].stack == 0) {
            s.rebuy();
        }
        for (auto& g : guests) {
            const auto& lobby = g.model->lobby();
            // A guest who is still in the lobby, or whose table has ended, has nothing to act on;
            // the other guests must still get their turn.
            if (!lobby || !lobby->table() || lobby->table()->endedReason()) {
                continue;
            }
            RemoteTable& table = *lobby->table();
            if (table.state().options) {
                table.act(passive(*table.state().options));
            }
            // Watchers have no seat, and a busted sit-and-go player stays out, so neither asks for
            // chips.
            if (const auto me = table.state().mySeat; me && table.state().seats.at(*me).stack == 0 &&
                                                      !table.state().mode.isSitAndGo()) {
                table.rebuy();
            }
        }
        if (host->closed()) {
            return;
        }
        if (!s.hand || s.hand->result) {
            return; // settling: the pot is being paid out
        }
        const std::int64_t now = chips();
        if (s.handNumber != sampledHand) {
            const std::int64_t added = now - chipsAtStart;
            // Two busted seats bought back between hands add 2 * kTopUp, remainder 0, and pass. A
            // negative difference, or a part of a top-up, means chips were lost or invented.
            EXPECT_TRUE(sampledHand < 0 || (added >= 0 && added % TableSession::kTopUp == 0))
                << "hand " << s.handNumber << " added " << added;
            sampledHand = s.handNumber;
        } else {
            EXPECT_EQ(now, chipsAtStart) << "hand " << s.handNumber;
        }
        // The new total becomes the baseline, so the next sample is compared with this one and not
        // with the start of the game.
        chipsAtStart = now;
        ++chipSamples;
    }

    void run(double secondsToRun)
    {
        // Small steps let play() answer each choice soon after it appears; one long advance would
        // leave the people silent for all of it. run(0.5) makes two steps.
        for (double t = 0; t < secondsToRun; t += 0.25) {
            scheduler.advance(0.25);
            play();
        }
    }

    void runHands(std::int64_t hands)
    {
        const std::int64_t target = host->session()->handNumber + hands;
        // From hand 1, runHands(6) stops on reaching hand 7. The step limit ends the loop if the
        // game stalls.
        for (int guard = 0; guard < 100000 && host->session()->handNumber < target; ++guard) {
            run(0.25);
        }
    }

    void startGame(bool fillWithBots = false)
    {
        host->start(fillWithBots);
        run(0.5);
    }

    // A socket killed under a guest: both ends notice.
    static void dropConnection(JoinModel& model)
    {
        // Closing the link does not tell this guest's lobby, so its disconnect is reported by
        // hand.
        auto lobby = model.lobby();
        lobby->link().close();
        lobby->peerDisconnected(lobby->hostID());
    }
};

// Gives the position in the session's players, the same number guests see as mySeat, or -1 when
// nobody has that exact name. The session must exist.
inline std::int64_t seatOf(const TableHost& host, const std::string& name)
{
    const auto& players = host.session()->players;
    const auto it = std::find_if(players.begin(), players.end(), [&](const TablePlayer& p) { return p.name == name; });
    return it == players.end() ? -1 : it - players.begin();
}


} // namespace parlorix::testing
