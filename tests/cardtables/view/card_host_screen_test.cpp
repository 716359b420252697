// The host's card-table screens for any game: a 21 lobby with its captions and a link warning,
// the switch to the game's own screen (a stand-in component here) and the ways out, which
// close the table first.
#include "cardtables/card_table_fakes.hpp"
#include "cardtables/view/card_table_models.hpp"
#include "cardtables/view/screens.hpp"
#include "core/manual_scheduler.hpp"

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_CardTablesPlugin)

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// The game's screen as the host screen sees it: a session handle in, an exit out.
const QByteArray kHost =
    "import QtQuick\nimport Parlorix.CardTables\n"
    "CardHostScreen { host: testHost; property int exits: 0; onExitRequested: exits += 1\n"
    "  gameView: Component { Item { objectName: 'standIn'; property CardSessionHandle session\n"
    "    property string kind: session ? session.kind : ''; signal exitRequested() } } }";

struct HostScreen {
    explicit HostScreen(CardGameKind kind)
    {
        link = std::make_shared<RecordingHostLink>();
        CardSessionMakers makers;
        makers.host = [this](CardGameKind, CardTableSetup setup) {
            return std::make_shared<FakeCardSession>(scheduler, std::move(setup), std::nullopt);
        };
        host = CardTableHost::create(scheduler, kind, link, "Hana", makers);
        model = std::make_unique<CardHostModel>(host);
    }
    int exits() { return screens.small.test.root()->property("exits").toInt(); }

    ManualScheduler scheduler;
    std::shared_ptr<RecordingHostLink> link;
    std::shared_ptr<CardTableHost> host;
    std::unique_ptr<CardHostModel> model;
    ScreenPair screens;
};

} // namespace

TEST(CardHostScreen, aTwentyOneLobbyWithAWarningThenTheGameAndTheWayOut)
{
    HostScreen h(CardGameKind::blackjack);
    ASSERT_TRUE(h.screens.load(kHost, "testHost", h.model.get()));
    auto& s = h.screens.small;
    // Shown: advertised and the lobby sent.
    EXPECT_FALSE(h.host->lastInfo().empty());
    EXPECT_EQ(s.text("slotCaption1"), QStringLiteral("To your right"));
    EXPECT_EQ(s.text("slotCaption2"), QStringLiteral("To your left"));
    EXPECT_EQ(s.find("slotRow3"), nullptr);
    EXPECT_FALSE(s.visible("hostWarning"));
    h.host->setWarning("Could not open the table to people nearby.");
    h.screens.wait(30);
    EXPECT_TRUE(s.visible("hostWarning"));
    EXPECT_TRUE(s.visible("addComputer1"));
    EXPECT_FALSE(s.visible("remove0"));
    h.screens.save("cardtables-host-lobby21");

    ASSERT_TRUE(s.click("startButton"));
    h.screens.wait(30);
    ASSERT_TRUE(h.host->session());
    EXPECT_FALSE(s.visible("cardHostLobby"));
    auto* game = s.find("standIn");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->property("kind").toString(), QStringLiteral("blackjack")); // the table's game
    EXPECT_FALSE(h.host->closed());
    QMetaObject::invokeMethod(game, "exitRequested");
    EXPECT_TRUE(h.host->closed());
    EXPECT_EQ(h.exits(), 1);
}

TEST(CardHostScreen, cancelClosesTheTableFirst)
{
    HostScreen h(CardGameKind::stayFold);
    ASSERT_TRUE(h.screens.load(kHost, "testHost", h.model.get()));
    ASSERT_TRUE(h.screens.small.click("cancelButton"));
    EXPECT_TRUE(h.host->closed());
    EXPECT_EQ(h.exits(), 1);
}
