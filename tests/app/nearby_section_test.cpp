// The rooms' "Tables nearby" block: its search limit and room filter on virtual time, and its
// pictures with tables, with none, and without a discovery daemon.
#include "app/nearby_section.hpp"
#include "app_screen.hpp"
#include "core/app_lifecycle.hpp"
#include "core/manual_scheduler.hpp"
#include "table/hosting/nearby_texts.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

namespace {

// A browser whose search starts (or not) as told, and whose finds the test makes.
class FakeBrowser final : public NearbyBrowser {
public:
    bool daemonRunning = true;
    int joins = 0;
    void found(const std::string& peer, const HostLink::DiscoveryInfo& info) { peerFound(peer, info); }
    void lost(const std::string& peer) { peerLost(peer); }

protected:
    // False plays the part of an absent discovery daemon: the section then shows an error instead
    // of searching.
    bool beginSearch() override { return daemonRunning; }
    void endSearch() override {}
    std::shared_ptr<PeerLink> connect(const std::string&) override
    {
        ++joins;
        return nullptr;
    }
};

// Hands each browser over to its caller and keeps only a plain pointer to the newest one, through
// which the tests make finds. That pointer is null until a search has asked for a browser, and it
// dangles once the browser's owner drops it.
struct FakeTransport final : NearbyTransport {
    FakeBrowser* last = nullptr;
    bool daemonRunning = true;
    std::shared_ptr<HostLink> makeHostLink() override { return nullptr; }
    std::unique_ptr<NearbyBrowser> makeBrowser() override
    {
        auto b = std::make_unique<FakeBrowser>();
        // The flag is copied when the browser is made. Changing the transport's flag later affects
        // only browsers made after that, not the one a section already holds.
        b->daemonRunning = daemonRunning;
        last = b.get();
        return b;
    }
};

// A sit-and-go not yet started, with two of six seats taken. Only the table's name varies, so
// tests that need another mode, version or state spell out their own pairs.
HostLink::DiscoveryInfo poker(const std::string& name)
{
    return {{"ver", "3"}, {"table", name}, {"host", "Ann"}, {"mode", "sng"}, {"seats", "6"}, {"joined", "2"}};
}

// The order of the members matters: the section takes the scheduler by reference and its factory
// reads the transport, so both are built before it and destroyed after it.
struct SectionFixture : ::testing::Test {
    ManualScheduler scheduler;
    FakeTransport transport;
    NearbyTablesSection section{scheduler, VenueRoom::pokerRoom, [this] { return transport.makeBrowser(); }};
};

TEST_F(SectionFixture, aSearchWithoutATableOfThisRoomGivesUpAfterThirtySeconds)
{
    section.startSearch();
    ASSERT_TRUE(section.searching());
    transport.last->found("Bob ~0002", {{"ver", "3"}, {"mode", "card"}, {"game", "blackjack"}});
    EXPECT_TRUE(section.visibleTables().empty()) << "a 21 table belongs in the 21 room";
    // 29.9 s lies just inside the limit and the next step, to 30.1 s, just past it. The 21 table
    // found above doesn't keep the search alive, because it isn't visible in this room.
    scheduler.advance(29.9);
    EXPECT_TRUE(section.searching());
    scheduler.advance(0.2);
    EXPECT_FALSE(section.searching());
    EXPECT_TRUE(section.timedOut());

    // Search again: the note goes, a fresh 30 s starts; pressing twice leaves one limit.
    section.startSearch();
    scheduler.advance(20);
    section.startSearch();
    EXPECT_FALSE(section.timedOut());
    // Now 40 s after the first press but only 20 s after the second. The first limit would have
    // ended the search by now, and the second ends it after another 10.1 s, at 30.1 s.
    scheduler.advance(20);
    EXPECT_TRUE(section.searching()) << "the first limit was cancelled";
    scheduler.advance(10.1);
    EXPECT_TRUE(section.timedOut());
}

TEST_F(SectionFixture, foundTablesKeepTheSearchGoingAndStopKeepsTheList)
{
    section.startSearch();
    scheduler.advance(10);
    transport.last->found("Zed ~0001", poker("Zed's"));
    // A Stay or Fold table is a card game like 21, yet it belongs in the poker room, so the game
    // decides the room and not the mode. It is found second but listed first, which shows that the
    // list isn't in order of discovery.
    transport.last->found("Ann ~ffff", {{"ver", "3"}, {"mode", "card"}, {"game", "stayFold"}, {"table", "Stay"}});
    ASSERT_EQ(section.visibleTables().size(), 2u);
    EXPECT_EQ(section.visibleTables()[0].id, "Ann ~ffff");
    // This makes 35 s of searching, past the limit that ends an empty search. A visible table
    // keeps the search running without a timeout.
    scheduler.advance(25);
    EXPECT_TRUE(section.searching());
    EXPECT_FALSE(section.timedOut());

    section.stopSearch();
    EXPECT_FALSE(section.searching());
    EXPECT_FALSE(section.timedOut());
    EXPECT_EQ(section.visibleTables().size(), 2u);
}

TEST_F(SectionFixture, withoutADaemonTheSectionSaysSoAndCanTryAgain)
{
    // Set after the fixture has built the section, and still in time, because the section asks for
    // a browser only when a search starts.
    transport.daemonRunning = false;
    section.startSearch();
    EXPECT_FALSE(section.searching());
    ASSERT_TRUE(section.error().has_value());
    EXPECT_NE(section.error()->find("avahi-daemon"), std::string::npos);
    // The search never began, so no limit may be running: a minute later the error must not have
    // turned into a timeout.
    scheduler.advance(60);
    EXPECT_FALSE(section.timedOut());
    // This changes the browser the section already holds, while the transport would still make one
    // without a daemon. The second search can therefore succeed only if the section uses its
    // browser again after a failure.
    transport.last->daemonRunning = true;
    section.startSearch();
    EXPECT_TRUE(section.searching());
    EXPECT_FALSE(section.error().has_value());
}

TEST_F(SectionFixture, joiningHandsTheBrowserAndTableToTheInstalledHandler)
{
    section.startSearch();
    transport.last->found("Zed ~0001", poker("Zed's"));
    section.join(section.visibleTables()[0], true); // no handler: nothing happens
    std::string joined;
    bool watched = false;
    // The browser comes as a reference to the owning pointer, so a handler takes it over by moving
    // from it. Here it is destroyed when the handler returns, and transport.last must not be used
    // until the next search makes another.
    setNearbyJoinHandler([&](std::unique_ptr<NearbyBrowser>& browser, const FoundTable& t, bool spectate) {
        joined = t.id;
        watched = spectate;
        auto taken = std::move(browser); // the join model takes it over
    });
    section.join(section.visibleTables()[0], true);
    // The handler is global and refers to this test's local variables, so it must be removed
    // before they go out of scope. This fixture has no TearDown to do it.
    setNearbyJoinHandler({});
    EXPECT_EQ(joined, "Zed ~0001");
    EXPECT_TRUE(watched);
    // The list goes with the browser that was handed over.
    EXPECT_TRUE(section.visibleTables().empty());
    section.startSearch(); // a new browser for the next search
    EXPECT_TRUE(section.searching());
}

TEST(NearbyTableText, actionsAndSummaries)
{
    struct Case {
        HostLink::DiscoveryInfo info;
        bool join, watch;
        std::string title, summary;
    };
    // The rows also fix what absent keys mean: no mode reads as a sit-and-go, and no seat counts
    // read as 0. A live table can be watched, but joined only if a computer player or a vacant
    // seat can make room. Version 2 offers neither action, though it still has a title.
    const std::vector<Case> cases = {
        {poker("A"), true, false, "Join", "Sit & Go · 2 of 6 seats · host Ann"},
        {{{"ver", "3"}, {"mode", "cash"}, {"host", "Ann"}, {"live", "1"}, {"bots", "0"}}, false, true, "Sit in",
         "Cash table · in progress · host Ann"},
        {{{"ver", "3"}, {"host", "Ann"}, {"live", "1"}, {"bots", "2"}}, true, true, "Sit in",
         "Sit & Go · in progress · 2 computer players could be replaced · host Ann"},
        {{{"ver", "3"}, {"host", "Ann"}, {"live", "1"}, {"vacant", "1"}}, true, true, "Rejoin",
         "Sit & Go · in progress · a seat is free for a player who left · host Ann"},
        {{{"ver", "2"}, {"host", "Ann"}}, false, false, "Join", "Sit & Go · 0 of 0 seats · host Ann"},
        {{{"ver", "3"}, {"host", "Ann"}, {"struct", "turbo"}, {"seats", "4"}}, true, false, "Join",
         "Turbo Sit & Go · 0 of 4 seats · host Ann"},
    };
    for (const auto& c : cases) {
        // The rows have no names, so the expected summary serves as the label when a check fails.
        const FoundTable t = foundTableFromInfo("p", c.info);
        EXPECT_EQ(offersJoin(t), c.join) << c.summary;
        EXPECT_EQ(offersWatch(t), c.watch) << c.summary;
        EXPECT_EQ(actionTitle(t), c.title) << c.summary;
        EXPECT_EQ(summaryLine(t), c.summary);
    }
}

// ---- pictures ----

class NearbySectionScreens : public ::testing::Test {
protected:
    void SetUp() override { setNearbyTransport(&transport); }
    void TearDown() override
    {
        // The global pointer refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed. The screens are local to each test body and are already gone by
        // then.
        setNearbyTransport(nullptr);
        setNearbyJoinHandler({});
    }

    bool show(parlorix::testing::AppScreen& screen, int width, int height)
    {
        // The block is at most 600 wide and centred. In a 440 window it is 400 wide with 20 on
        // either side; in a 1280 window it is 600 wide and starts at x = 340.
        const QByteArray qml = R"(
import QtQuick
import Parlorix.Ui
import Parlorix.App
Item {
    RoomBackdrop { anchors.fill: parent; room: "pokerRoom" }
    NearbyTablesSection {
        objectName: "section"
        width: Math.min(600, parent.width - 40)
        x: (parent.width - width) / 2; y: 30
        room: "pokerRoom"
    }
})";
        return screen.loadText(qml, {}, width, height);
    }
    // The C++ object behind the QML block, whose startSearch is invoked by name. It can be read
    // only after show() has loaded the scene.
    QObject* model(parlorix::testing::AppScreen& screen)
    {
        return screen.find("section")->property("model").value<QObject*>();
    }

    FakeTransport transport;
};

const std::vector<std::pair<int, int>> kSizes = {{440, 780}, {1280, 800}};

TEST_F(NearbySectionScreens, withTables)
{
    setNearbyJoinHandler([](std::unique_ptr<NearbyBrowser>&, const FoundTable&, bool) {});
    for (const auto& [w, h] : kSizes) {
        parlorix::testing::AppScreen screen;
        ASSERT_TRUE(show(screen, w, h)) << screen.errors().toStdString();
        QMetaObject::invokeMethod(model(screen), "startSearch");
        ASSERT_NE(transport.last, nullptr);
        // Four of these five finds belong in the poker room, each in a different state: open, live
        // with computer players, live with a vacant seat, and of another version. The blackjack
        // table must be left out.
        transport.last->found("Studio ~3f9a", poker("Friday Night Poker"));
        transport.last->found("Den ~0c0c", {{"ver", "3"}, {"table", "Ben's cash game"}, {"host", "Ben"},
                                            {"mode", "cash"}, {"live", "1"}, {"bots", "2"}, {"seats", "6"}});
        transport.last->found("Attic ~1111", {{"ver", "3"}, {"table", "Stay or Fold with Cat"}, {"host", "Cat"},
                                              {"mode", "card"}, {"game", "stayFold"}, {"live", "1"}, {"vacant", "1"}});
        transport.last->found("Old ~2222", {{"ver", "2"}, {"table", "Dave's old table"}, {"host", "Dave"}});
        transport.last->found("Kitchen ~3333", {{"ver", "3"}, {"table", "21 in the kitchen"}, {"mode", "card"},
                                                {"game", "blackjack"}});
        screen.wait(50);
        const QStringList texts = screen.texts();
        EXPECT_TRUE(texts.contains("Friday Night Poker"));
        EXPECT_TRUE(texts.contains("Different version"));
        EXPECT_TRUE(texts.contains("Rejoin"));
        EXPECT_FALSE(texts.contains("21 in the kitchen")) << "not a table of this room";
        screen.shot("nearby-section-tables-" + std::to_string(w) + "x" + std::to_string(h));
    }
}

TEST_F(NearbySectionScreens, noTables)
{
    for (const auto& [w, h] : kSizes) {
        parlorix::testing::AppScreen screen;
        ASSERT_TRUE(show(screen, w, h)) << screen.errors().toStdString();
        EXPECT_TRUE(screen.texts().contains("Look for tables nearby"));
        screen.shot("nearby-section-idle-" + std::to_string(w) + "x" + std::to_string(h));
        QMetaObject::invokeMethod(model(screen), "startSearch");
        screen.wait(50);
        EXPECT_TRUE(screen.texts().contains("Looking for tables…"));
        screen.shot("nearby-section-searching-" + std::to_string(w) + "x" + std::to_string(h));
        // One second past the 30 s limit, so the same scene goes from idle through searching to
        // the note that offers another search.
        screen.advance(31);
        EXPECT_TRUE(screen.texts().contains("Search again"));
        screen.shot("nearby-section-none-" + std::to_string(w) + "x" + std::to_string(h));
    }
}

TEST_F(NearbySectionScreens, daemonMissing)
{
    transport.daemonRunning = false;
    for (const auto& [w, h] : kSizes) {
        parlorix::testing::AppScreen screen;
        ASSERT_TRUE(show(screen, w, h)) << screen.errors().toStdString();
        QMetaObject::invokeMethod(model(screen), "startSearch");
        screen.wait(50);
        const QStringList texts = screen.texts();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(NearbyBrowser::kCouldNotSearch)));
        EXPECT_TRUE(texts.contains("Search again"));
        screen.shot("nearby-section-nodaemon-" + std::to_string(w) + "x" + std::to_string(h));
    }
}

TEST_F(NearbySectionScreens, hiddenWithoutATransport)
{
    // Undoes SetUp before the scene loads. The block must still load without a transport, but stay
    // hidden.
    setNearbyTransport(nullptr);
    parlorix::testing::AppScreen screen;
    ASSERT_TRUE(show(screen, 440, 780)) << screen.errors().toStdString();
    EXPECT_FALSE(screen.findItem("section")->isVisible());
}

} // namespace

namespace {

// The block where players meet it: below the poker room's tiles, the room scrolled to it.
TEST_F(NearbySectionScreens, inThePokerRoom)
{
    setNearbyJoinHandler([](std::unique_ptr<NearbyBrowser>&, const FoundTable&, bool) {});
    parlorix::testing::AppScreen s;
    ASSERT_TRUE(s.loadMain(440, 780)) << s.errors().toStdString();
    s.passSplash();
    auto* app = s.engine().singletonInstance<QObject*>(qmlTypeId("Parlorix.App", 1, 0, "AppModel"));
    ASSERT_NE(app, nullptr);
    QMetaObject::invokeMethod(app, "enterRoom", Q_ARG(QString, QStringLiteral("pokerRoom")));
    s.wait(40);
    QQuickItem* section = s.item("nearbyTablesSection");
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->isVisible());
    // The search has to start before the finds, since it is what makes the browser that
    // transport.last points to.
    QMetaObject::invokeMethod(section->property("model").value<QObject*>(), "startSearch");
    transport.last->found("Studio ~3f9a", poker("Friday Night Poker"));
    transport.last->found("Den ~0c0c", {{"ver", "3"}, {"table", "Ben's cash game"}, {"host", "Ben"},
                                        {"mode", "cash"}, {"live", "1"}, {"bots", "2"}, {"seats", "6"}});
    s.wait(40);
    // The tables are found once, and the same running program is then resized, so the list has to
    // survive the change of layout.
    for (const auto& [w, h] : kSizes) {
        s.resize(w, h);
        s.wait(40);
        // Scroll the room so the block is in view.
        for (QQuickItem* p = section->parentItem(); p; p = p->parentItem()) {
            if (p->inherits("QQuickFlickable")) {
                // Measured against the scrolled content and not the window, so the position
                // doesn't depend on how far the room is scrolled already.
                const QPointF at = section->mapToItem(p->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
                const qreal most = p->property("contentHeight").toReal() - p->height();
                // Leaves 60 above the block where the page is long enough. With the block at 900
                // in a page of 1500 and a view of 780, the target 840 is cut to the furthest
                // scroll, 720. A page shorter than its view makes that limit negative, and the
                // outer max then gives 0.
                p->setProperty("contentY", std::max<qreal>(0, std::min<qreal>(most, at.y() - 60)));
                break;
            }
        }
        s.wait(40);
        s.shot("nearby-section-room-" + std::to_string(w) + "x" + std::to_string(h));
    }
    EXPECT_TRUE(s.texts().contains("Ben's cash game"));
}

} // namespace
