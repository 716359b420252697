// Discovery through a real avahi daemon: a table is published, found, updated and lost, two
// computers claiming one name both stay listed, and a guest joins through what was found. The
// daemon runs in a network namespace of the test's own (nearby_discovery_netns.sh), so nothing
// reaches the machine's network.
#include "net/nearby_qt_support.hpp"
#include "platform/nearby_avahi.hpp"
#include "platform/nearby_tcp_links.hpp"
#include "platform/qt_scheduler.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace parlorix;
using parlorix::testing::waitUntil;

namespace {

class NearbyDiscovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("PARLORIX_NEARBY_DAEMON")) {
            const char* why = std::getenv("PARLORIX_NEARBY_SKIP");
            GTEST_SKIP() << (why ? why : "run through nearby_discovery_netns.sh, which starts the daemon");
        }
        parlorix::testing::nearbyApp();
    }

    std::shared_ptr<NearbyHostLink> host(const std::string& name, const HostLink::DiscoveryInfo& info)
    {
        auto link = std::make_shared<NearbyHostLink>(scheduler, name, std::make_unique<AvahiAdvertiser>());
        link->onProblem = [this](const std::string& text) { problems.push_back(text); };
        link->setOpen(true, info);
        return link;
    }
    const FoundTable* table(const NearbyBrowser& browser, const std::string& id)
    {
        for (const auto& t : browser.tables()) {
            if (t.id == id) return &t;
        }
        return nullptr;
    }

    QtScheduler scheduler;
    std::vector<std::string> problems;
};

TEST_F(NearbyDiscovery, aTableIsPublishedFoundUpdatedJoinedAndLost)
{
    auto hostLink = host("Studio ~3f9a", {{"table", "Friday night, a table with a very long name"},
                                          {"host", "Ann"}, {"mode", "cash"}, {"seats", "6"}, {"joined", "1"}});
    AvahiNearbyBrowser browser(scheduler, "Guest ~0b0b");
    browser.start();
    EXPECT_TRUE(browser.searching());
    EXPECT_FALSE(browser.error().has_value());
    ASSERT_TRUE(waitUntil([&] { return table(browser, "Studio ~3f9a") != nullptr; }, 20000));
    {
        const FoundTable& t = *table(browser, "Studio ~3f9a");
        EXPECT_EQ(t.tableName, "Friday night, a table with a very long n"); // cut to 40
        EXPECT_EQ(t.hostName, "Ann");
        EXPECT_FALSE(t.tournament);
        EXPECT_EQ(t.seats, 6);
        EXPECT_EQ(t.joined, 1);
        EXPECT_EQ(t.version, 3);
        EXPECT_FALSE(t.inProgress);
    }

    // New information replaces the old in place: the table does not drop out on the way.
    int vanished = 0;
    auto watch = browser.changed.connect([&] {
        if (!table(browser, "Studio ~3f9a")) ++vanished;
    });
    hostLink->setOpen(true, {{"table", "Friday"}, {"host", "Ann"}, {"mode", "cash"}, {"seats", "6"},
                             {"joined", "2"}, {"live", "1"}, {"vacant", "0"}, {"bots", "3"}});
    ASSERT_TRUE(waitUntil([&] {
        const FoundTable* t = table(browser, "Studio ~3f9a");
        return t && t->inProgress && t->joined == 2;
    }, 20000));
    EXPECT_EQ(table(browser, "Studio ~3f9a")->botSeats, 3);
    EXPECT_EQ(table(browser, "Studio ~3f9a")->tableName, "Friday");
    EXPECT_EQ(vanished, 0);

    // Joining connects to the address the table was found at.
    std::vector<std::string> hostSaw;
    hostLink->onPeerConnected = [&](const std::string& p) { hostSaw.push_back(p); };
    bool guestConnected = false;
    std::vector<NetMessage> guestGot;
    auto link = browser.join(*table(browser, "Studio ~3f9a"));
    ASSERT_NE(link, nullptr);
    link->onPeerConnected = [&](const std::string& p) { guestConnected = p == "Studio ~3f9a"; };
    link->onMessage = [&](const std::string&, const NetMessage& m) { guestGot.push_back(m); };
    ASSERT_TRUE(waitUntil([&] { return guestConnected && hostSaw.size() == 1; }));
    EXPECT_TRUE(hostSaw[0].starts_with("Guest ~0b0b"));
    hostLink->send(NetMessage{NetMessage::Started{}}, hostSaw[0]);
    ASSERT_TRUE(waitUntil([&] { return guestGot.size() == 1; }));

    // A second join replaces the first link, which is closed first: the host sees it go.
    std::vector<std::string> hostLost;
    hostLink->onPeerDisconnected = [&](const std::string& p) { hostLost.push_back(p); };
    auto second = browser.join(*table(browser, "Studio ~3f9a"));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(waitUntil([&] { return hostLost.size() == 1 && hostSaw.size() == 2; }));
    EXPECT_EQ(hostLost[0], hostSaw[0]);

    // Closing the table to newcomers withdraws the advert.
    hostLink->setOpen(false, {});
    ASSERT_TRUE(waitUntil([&] { return browser.tables().empty(); }, 20000));
    EXPECT_TRUE(browser.searching());
    EXPECT_TRUE(problems.empty());

    browser.stop();
    EXPECT_FALSE(browser.searching());
    FoundTable gone;
    gone.id = "Studio ~3f9a";
    EXPECT_EQ(browser.join(gone), nullptr);
}

TEST_F(NearbyDiscovery, tablesAreListedByNameAndAClashingNameGetsAnother)
{
    auto zed = host("Zed ~0001", {{"table", "Zed's"}});
    auto ann = host("Ann ~ffff", {{"table", "Ann's"}});
    auto twin = host("Ann ~ffff", {{"table", "Twin"}});
    AvahiNearbyBrowser browser(scheduler, "Guest ~0b0b");
    browser.start();
    ASSERT_TRUE(waitUntil([&] { return browser.tables().size() == 3; }, 20000));
    EXPECT_EQ(browser.tables()[0].id, "Ann ~ffff");
    EXPECT_EQ(browser.tables()[2].id, "Zed ~0001");
    // Whichever of the twins lost the name shows under avahi's alternative.
    EXPECT_TRUE(browser.tables()[1].id.starts_with("Ann ~ffff #")) << browser.tables()[1].id;

    // A host that goes away (program closed) is lost.
    zed.reset();
    ASSERT_TRUE(waitUntil([&] { return browser.tables().size() == 2; }, 20000));
    EXPECT_EQ(table(browser, "Zed ~0001"), nullptr);

    // Restarting the search empties the list, which then fills again.
    browser.start();
    EXPECT_TRUE(browser.tables().empty());
    ASSERT_TRUE(waitUntil([&] { return browser.tables().size() == 2; }, 20000));
}

} // namespace
