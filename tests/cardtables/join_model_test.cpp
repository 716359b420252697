/*
 * Checks how a guest finds tables: first how the text fields of an advert become a FoundTable,
 * then how a browser keeps its list as adverts come, change and go. Directory changes reach the
 * browser as posted work, so the list is read after runPosted().
 */
#include "nearby_world.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;

TEST(FoundTable, AdvertsAreReadLeniently)
{
    const FoundTable empty = foundTableFromInfo("Zed ~0001", {});
    EXPECT_EQ(empty.tableName, "Zed ~0001");
    EXPECT_EQ(empty.hostName, "Zed ~0001");
    EXPECT_TRUE(empty.tournament);
    EXPECT_EQ(empty.version, 0);
    EXPECT_FALSE(empty.game);

    struct Case {
        const char* text;
        std::int64_t value;
    };
    // A sign and leading zeros are accepted, so "+3" and "03" give 3. A space, a fraction, a
    // double sign or a number too large for the type gives 0, the same as a missing version.
    for (const Case c : {Case{"3", 3}, {"03", 3}, {"+3", 3}, {" 3", 0}, {"3.0", 0}, {"three", 0}, {"4", 4},
                         {"-1", -1}, {"+-1", 0}, {"", 0}, {"99999999999999999999", 0}}) {
        EXPECT_EQ(foundTableFromInfo("p", {{"ver", c.text}}).version, c.value) << c.text;
    }
    // A flag needs "1": "true" leaves inProgress false. An unknown game name gives no game and
    // does not spoil the other fields.
    const FoundTable t = foundTableFromInfo(
        "p", {{"mode", "cash"}, {"struct", "deep"}, {"live", "true"}, {"vacant", "1"}, {"bots", "2"}, {"game", "poker"}});
    EXPECT_FALSE(t.tournament);
    EXPECT_EQ(t.structure, TournamentStructure::deep);
    EXPECT_FALSE(t.inProgress);
    EXPECT_TRUE(t.hasVacancy);
    EXPECT_EQ(t.botSeats, 2);
    EXPECT_FALSE(t.game);
    EXPECT_EQ(foundTableFromInfo("p", {{"mode", "card"}, {"game", "stayFold"}}).game, CardGameKind::stayFold);
}

TEST(NearbyBrowser, ListsByPeerNameKeepsTheListWhenStoppedAndJoinsOnlyWhileSearching)
{
    ManualScheduler scheduler;
    auto hub = LoopbackHub::create(scheduler);
    Directory directory;
    LoopbackBrowser browser(hub, directory, scheduler, "me");
    HostLink::DiscoveryInfo info{{"table", "T"}};
    directory.publish("Zed ~0001", &info);
    browser.start();
    directory.publish("Ann ~ffff", &info);
    scheduler.runPosted();
    ASSERT_EQ(browser.tables().size(), 2u);
    EXPECT_EQ(browser.tables()[0].id, "Ann ~ffff");
    info["seats"] = "6";
    directory.publish("Ann ~ffff", &info);
    scheduler.runPosted();
    EXPECT_EQ(browser.tables()[0].seats, 6) << "found again with new information, in the same place";
    // A copy, because start() below empties the list and a reference into it would dangle.
    const FoundTable ann = browser.tables()[0];
    browser.stop();
    EXPECT_EQ(browser.tables().size(), 2u);
    EXPECT_FALSE(browser.join(ann));
    browser.start();
    EXPECT_TRUE(browser.tables().empty());
    scheduler.runPosted();
    EXPECT_TRUE(browser.join(ann));
    directory.publish("Ann ~ffff", nullptr);
    scheduler.runPosted();
    EXPECT_EQ(browser.tables().size(), 1u);
    // The browser is searching again, but the advert is gone, so the old copy can no longer be
    // joined.
    EXPECT_FALSE(browser.join(ann));
}
