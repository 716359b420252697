// The join case in the program, on an in-process network: a table hosted elsewhere shows up in
// the list, joining it brings the guest's lobby, and leaving returns to the program.

#include "app_screen.hpp"

#include "cardtables/nearby_world.hpp"
#include "core/app_lifecycle.hpp"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

struct LoopbackTransport final : NearbyTransport {
    std::shared_ptr<LoopbackHub> hub = LoopbackHub::create(mainScheduler());
    Directory directory;
    std::shared_ptr<HostLink> makeHostLink() override
    {
        return std::make_shared<AdvertisedHostLink>(hub->makeHostLink("Hana ~a1b2"), directory);
    }
    std::unique_ptr<NearbyBrowser> makeBrowser() override
    {
        return std::make_unique<LoopbackBrowser>(hub, directory, mainScheduler(), "Ann");
    }
};

// The program at the small window with the nearby join screen open and Hana hosting a table
// on the in-process network. The screen goes before the program and the network last.
class NearbyCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        setNearbyTransport(&transport);
        screen = std::make_unique<AppScreen>();
        ASSERT_TRUE(screen->loadMain(440, 780)) << screen->errors().toStdString();
        screen->passSplash();
        TableHost::Options options;
        options.services = hostDevice.services();
        host = TableHost::create(mainScheduler(), transport.makeHostLink(), "Hana", std::nullopt, options);
    }
    void TearDown() override
    {
        if (screen) {
            joinScreen.reset();
            screen->advance(0.5);
        }
        host.reset();
        screen.reset();
        setNearbyTransport(nullptr);
    }

    // Opens the join screen, as the room's "Join a Table" does.
    void openJoinScreen()
    {
        QQmlComponent component(&screen->engine());
        component.setData("import QtQuick\nimport Parlorix.App\nNearbyJoinScreen { anchors.fill: parent }", QUrl());
        joinScreen.reset(component.create());
        ASSERT_TRUE(joinScreen) << component.errorString().toStdString();
        qobject_cast<QQuickItem*>(joinScreen.get())->setParentItem(screen->window()->contentItem());
        screen->advance(0.5);
    }

    // Joins Hana's table from the list, as tapping its row does.
    void joinHana()
    {
        QObject* model = screen->item(QStringLiteral("joinScreen"))->property("model").value<QObject*>();
        ASSERT_TRUE(model);
        QMetaObject::invokeMethod(model, "join", Q_ARG(QString, QStringLiteral("Hana ~a1b2")), Q_ARG(bool, false));
        screen->advance(0.5);
        ASSERT_EQ(host->guests().size(), 1u);
    }

    LoopbackTransport transport;
    Device hostDevice;
    std::shared_ptr<TableHost> host;
    std::unique_ptr<AppScreen> screen;
    std::unique_ptr<QObject> joinScreen;
};

} // namespace

TEST_F(NearbyCase, TheJoinCaseListsATableNearbyJoinsItAndLeaves)
{
    AppScreen& s = *screen;
    host->advertise();
    ASSERT_NO_FATAL_FAILURE(openJoinScreen());
    EXPECT_TRUE(s.texts().contains(QStringLiteral("Join a Table")));
    EXPECT_TRUE(s.texts().contains(QStringLiteral("Hana's table")));

    ASSERT_NO_FATAL_FAILURE(joinHana());
    EXPECT_TRUE(s.texts().contains(QStringLiteral("Waiting for the host. The game starts by itself in 5:00.")) ||
                s.texts().contains(QStringLiteral("Waiting for the host to start the game…")));
    s.shot("nearby-app-join-lobby");

    // Leaving tells the host at once.
    ASSERT_TRUE(s.clickItem(QStringLiteral("leaveButton")));
    s.advance(0.5);
    EXPECT_TRUE(host->guests().empty());
    EXPECT_TRUE(s.texts().contains(QStringLiteral("Join a Table")));
}

// A guest's table has the same hand-history sheet as the room's tables: the kept hands with
// their star filter, and the table's log, which keeps growing while the sheet is open.
TEST_F(NearbyCase, AGuestsTableHasTheHistorySheetWithALiveLog)
{
    AppScreen& s = *screen;
    host->setTournament(false);
    host->advertise();
    ASSERT_NO_FATAL_FAILURE(openJoinScreen());
    ASSERT_NO_FATAL_FAILURE(joinHana());
    host->start(true);
    s.advance(3.0);

    ASSERT_TRUE(s.clickItem(QStringLiteral("historyButton")));
    s.advance(0.5);
    ASSERT_TRUE(s.item(QStringLiteral("handsTab")) && s.item(QStringLiteral("handsTab"))->isVisible());
    EXPECT_TRUE(s.item(QStringLiteral("starFilter"))->isVisible());
    ASSERT_TRUE(s.clickItem(QStringLiteral("logTab")));
    s.advance(0.2);
    QQuickItem* log = s.item(QStringLiteral("logList"));
    ASSERT_TRUE(log && log->isVisible());
    const int before = log->property("count").toInt();
    for (int i = 0; i < 60 && log->property("count").toInt() <= before; ++i) s.advance(1.0);
    EXPECT_GT(log->property("count").toInt(), before);
    s.shot("nearby-guest-history-log");
}
