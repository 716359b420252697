// The hostCards case in the program, on an in-process network: hosting a friends' Stay or Fold
// or 21 table opens the host's lobby and advertises the table; "Cancel" closes it and goes back
// to the room.

#include "app_screen.hpp"

#include "app/app_model.hpp"
#include "cardtables/nearby_world.hpp"
#include "core/app_lifecycle.hpp"

#include <gtest/gtest.h>

#include <QQmlEngine>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

struct HostCase {
    const char* game;  // AppModel's raw kind
    const char* room;  // where the set-up sheet is
    const char* title; // the lobby's game title
};

const HostCase kHostCases[] = {
    {"stayFold", "pokerRoom", "Stay or Fold"},
    {"blackjack", "twentyOne", "21"},
};

} // namespace

TEST(CardHostCase, HostsATableNearbyShowsTheLobbyAndCancelsBackToTheRoom)
{
    HostOnlyTransport transport;
    setNearbyTransport(&transport);
    {
        AppScreen s;
        ASSERT_TRUE(s.loadMain(440, 780)) << s.errors().toStdString();
        s.passSplash();
        auto* m = appModel(s);
        ASSERT_NE(m, nullptr);

        for (const HostCase& c : kHostCases) {
            SCOPED_TRACE(c.game);
            s.resize(440, 780);
            m->enterRoom(QString::fromUtf8(c.room));
            s.wait(30);
            m->setUpTable(QString::fromUtf8(c.game), true);
            s.advance(0.5);
            ASSERT_EQ(m->screen(), QStringLiteral("hostCards"));
            ASSERT_NE(s.item(QStringLiteral("cardHostCase")), nullptr);
            ASSERT_NE(s.item(QStringLiteral("cardHostLobby")), nullptr);
            EXPECT_TRUE(s.texts().contains(QStringLiteral("Host a Table")));
            EXPECT_TRUE(s.texts().contains(QString::fromUtf8(c.title))) << s.texts().join(", ").toStdString();

            // Shown, the lobby advertises the table under its game.
            ASSERT_EQ(transport.directory.adverts.count("Hana ~c4d5"), 1u);
            EXPECT_EQ(transport.directory.adverts["Hana ~c4d5"]["game"], c.game);
            s.shot(std::string("app-hostCards-lobby-") + c.game + "-small");
            s.resize(1280, 800);
            s.advance(0.2);
            s.shot(std::string("app-hostCards-lobby-") + c.game + "-large");

            // "Cancel" closes the table (no longer advertised) and leads back to the room.
            ASSERT_TRUE(s.clickItem(QStringLiteral("cancelButton")));
            s.advance(0.6);
            EXPECT_EQ(m->screen(), QStringLiteral("room"));
            EXPECT_EQ(m->room(), QString::fromUtf8(c.room));
            EXPECT_EQ(transport.directory.adverts.count("Hana ~c4d5"), 0u);
            m->backToLobby();
            s.advance(0.2);
        }
    }
    setNearbyTransport(nullptr);
}
