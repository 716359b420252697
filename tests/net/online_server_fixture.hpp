#pragma once

// What the tests against the throwaway chat server (Prosody on 127.0.0.1, see prosody_fixture)
// share: one server for the suite, clients that trust its certificate, friendships, and online
// tables whose chat traffic runs in real time while the tables run on virtual time.

#include "core/manual_scheduler.hpp"
#include "net/online_model.hpp"
#include "platform/qt_scheduler.hpp"
#include "platform/xmpp_online_service.hpp"
#include "event_loop_wait.hpp"
#include "prosody_fixture.hpp"
#include "table/hosting/online_table.hpp"
#include "table/table_fixture.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace parlorix::test {

class OnlineServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_online_server";
            static char* argv[] = {name, nullptr};
            app_ = new QCoreApplication(argc, argv);
        }
        prosody_ = new ProsodyFixture();
    }
    static void TearDownTestSuite()
    {
        delete prosody_;
        prosody_ = nullptr;
    }
    void SetUp() override
    {
        if (!prosody_->running()) {
            GTEST_SKIP() << "no test server: " << prosody_->why();
        }
    }

    // resource: the address's last part, as a second computer of the same account has its own.
    std::unique_ptr<XmppOnlineService> client(std::string ca = {}, std::string resource = {})
    {
        XmppOnlineService::Options options;
        options.caFiles = {ca.empty() ? prosody_->caFile() : ca};
        options.resource = std::move(resource);
        return std::make_unique<XmppOnlineService>(options);
    }
    OnlineServerAddress server(int port = 0) { return OnlineServerAddress{"127.0.0.1", port ? port : prosody_->port()}; }

    std::optional<std::string> signIn(XmppOnlineService& c, const std::string& account, const std::string& password,
                                      int port = 0)
    {
        bool finished = false;
        std::optional<std::string> problem;
        c.signIn(account, password, server(port), [&](std::optional<std::string> p) {
            problem = std::move(p);
            finished = true;
        });
        EXPECT_TRUE(waitFor([&] { return finished; }));
        return problem;
    }

    static std::string account(const std::string& node) { return node + "@localhost"; }

    // A new account on the server, signed in.
    std::unique_ptr<XmppOnlineService> newAccount(const std::string& node, const std::string& password)
    {
        EXPECT_TRUE(prosody_->registerUser(node, password)) << node;
        auto c = client();
        EXPECT_EQ(signIn(*c, account(node), password), std::nullopt) << node;
        return c;
    }

    inline static QCoreApplication* app_ = nullptr;
    inline static ProsodyFixture* prosody_ = nullptr;
    QtScheduler scheduler;
};

inline void befriend(XmppOnlineService& a, XmppOnlineService& b)
{
    a.addFriend(b.account());
    ASSERT_TRUE(waitFor([&] { return !b.friendRequests().empty(); }));
    b.answerFriendRequest(a.account(), true);
    ASSERT_TRUE(waitFor([&] { return a.isFriend(b.account()) && b.isFriend(a.account()); }));
}

// The chat traffic goes through the server in real time on the event loop; the tables run on
// virtual time, which stands still while the player who must act waits for the news.
struct PacedClock {
    ManualScheduler clock;
    void pump(int ms = 2)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        clock.runPosted();
    }
    bool waitFor(const std::function<bool()>& done, int ms = 5000)
    {
        QElapsedTimer real;
        real.start();
        while (!done()) {
            if (real.elapsed() > ms) {
                return false;
            }
            pump();
        }
        return true;
    }
};

// Friends meet at online tables through the server: the inviter hosts, each friend who
// accepted greets the host; every table runs on the paced clock, each on a device of its own.
// Beats as usual; silence is never taken for a drop, since virtual time may run ahead of the
// server.
struct OnlineTables {
    PacedClock paced;
    std::deque<parlorix::testing::TableFixture> devices;

    std::shared_ptr<OnlineTable> table(std::shared_ptr<OnlineModel> model)
    {
        auto& device = devices.emplace_back();
        model->setLinkTiming(OnlineLink::Timing{OnlineLink::kBeatEvery, std::chrono::hours(1)});
        OnlineTable::Options options;
        options.host.services = device.services();
        options.host.seed = 5;
        options.stores = {&device.stats, &device.progress};
        return OnlineTable::create(std::move(model), paced.clock, options);
    }

    // The host opens a table and invites every friend.
    std::shared_ptr<OnlineTable> host(XmppOnlineService& host, const std::string& name)
    {
        return table(OnlineModel::create(host, paced.clock, OnlineModel::Role::host, std::nullopt, host.friends(), name));
    }

    // The guest accepts the one invitation it waits for; nothing when none came.
    std::shared_ptr<OnlineTable> accept(XmppOnlineService& guest, const std::string& name)
    {
        if (!paced.waitFor([&] { return guest.invites().size() == 1; })) {
            return nullptr;
        }
        const auto invite = guest.invites()[0];
        guest.acceptInvite(invite);
        return table(OnlineModel::create(guest, paced.clock, OnlineModel::Role::guest, invite, {}, name));
    }

    // Once the friends of `guests` have accepted, the host presses Play and their lobbies open;
    // false when that did not happen.
    bool play(OnlineTable& host, const std::vector<std::shared_ptr<OnlineTable>>& guests)
    {
        const auto accepted = [&] {
            const auto& all = host.model().invitees();
            return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](const auto& i) {
                       return i.answer == OnlineModel::Invitee::Answer::accepted;
                   })) == guests.size();
        };
        if (!paced.waitFor(accepted)) {
            return false;
        }
        host.model().play();
        return paced.waitFor([&] {
            return host.host() && std::all_of(guests.begin(), guests.end(), [](const auto& g) { return g && g->lobby(); });
        });
    }
};

} // namespace parlorix::test
