// The hostPoker case in the program, on an in-process network: a Hold'em table hosted for
// friends nearby from the poker room's set-up sheet ("Wait for Players"), its lobby, the start
// with computer players and the table; a saved hosted game resumed through "Continue"; and the
// network link's problem shown in the lobby.

#include "app_screen.hpp"

#include "app/app_model.hpp"
#include "cardtables/nearby_world.hpp"
#include "core/app_lifecycle.hpp"
#include "platform/nearby_tcp_links.hpp"
#include "table/saved_poker_store.hpp"
#include "table/hosting/table_host.hpp"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QQmlEngine>
#include <QQmlError>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

constexpr const char* kPeer = "Hana ~c4d5";

// The discovery service refuses every advert, a moment after it was asked (as avahi answers).
struct RefusingAdvertiser final : NearbyAdvertiser {
    int published = 0;
    void publish(const std::string&, std::uint16_t, const HostLink::DiscoveryInfo&) override
    {
        ++published;
        mainScheduler().post([this] {
            if (onFailed) onFailed();
        });
    }
    void withdraw() override {}
};

// The program's own TCP host link on 127.0.0.1, with a discovery service that refuses it.
struct RefusedTransport final : NearbyTransport {
    RefusingAdvertiser* advertiser = nullptr;
    std::shared_ptr<HostLink> makeHostLink() override
    {
        auto refusing = std::make_unique<RefusingAdvertiser>();
        advertiser = refusing.get();
        return std::make_shared<NearbyHostLink>(mainScheduler(), kPeer, std::move(refusing), QHostAddress::LocalHost);
    }
    std::unique_ptr<NearbyBrowser> makeBrowser() override { return nullptr; }
};

struct Warnings {
    explicit Warnings(QQmlEngine& engine)
    {
        QObject::connect(&engine, &QQmlEngine::warnings, &engine, [this](const QList<QQmlError>& list) {
            for (const auto& e : list) all.append(e.toString());
        });
    }
    QStringList all;
};

// A hosted sit-and-go of four saved after hand 7: the host, Ann (a friend) and two computers.
SavedPokerGame savedHostedGame()
{
    SavedPokerGame g(GameMode::sitAndGo(4, TournamentStructure::turbo));
    g.hosted = true;
    g.tableName = "Friday Night";
    g.hostName = "Player";
    using R = SavedPokerGame::Seat::Role;
    g.seats = {{"Player", R::local, 1200, std::nullopt, 0, 0, 0},
               {"Ann", R::person, 900, std::nullopt, 0, 0, 0},
               {"Bix", R::bot, 1100, std::nullopt, 0.4, 0.5, 0.1},
               {"Coco", R::bot, 800, std::nullopt, 0.6, 0.3, 0.2}};
    g.button = 1;
    g.handNumber = 7;
    g.summary = "Turbo Sit & Go · Hand 7";
    return g;
}

bool shown(AppScreen& s, const char* name)
{
    QQuickItem* i = s.item(QString::fromUtf8(name));
    return i && i->isVisible();
}

// The program's nearby transport for as long as this lives.
struct TransportInstalled {
    explicit TransportInstalled(NearbyTransport& t) { setNearbyTransport(&t); }
    ~TransportInstalled() { setNearbyTransport(nullptr); }
};

// The program at 440×780 over a nearby transport (installed before the window and removed after
// it), taken past its splash into the poker room.
struct HostingProgram {
    explicit HostingProgram(NearbyTransport& t) : installed(t) {}
    // A closed host lets its link go 0.4 s later: that happens while the transport still lives.
    ~HostingProgram() { s.advance(1.0); }
    bool intoPokerRoom()
    {
        if (!s.loadMain(440, 780)) return false;
        s.passSplash();
        m = appModel(s);
        if (!m) return false;
        m->enterRoom(QStringLiteral("pokerRoom"));
        s.advance(0.3);
        return true;
    }
    TransportInstalled installed;
    AppScreen s;
    AppModel* m = nullptr;
};

} // namespace

// From the poker room: Sit & Go → set-up sheet → "Wait for Players" opens the host's lobby with
// the sheet's choice (turbo, 4 seats), advertised nearby; two computer players are added and
// "Start Game" reaches the table; leaving closes the table for everyone and withdraws the advert.
TEST(PokerHostCase, HostsFromTheRoomStartsWithComputersAndReachesTheTable)
{
    HostOnlyTransport transport;
    HostingProgram p(transport);
    AppScreen& s = p.s;
    ASSERT_TRUE(p.intoPokerRoom()) << s.errors().toStdString();
    AppModel* m = p.m;
    Warnings warnings(s.engine());
    {
        ASSERT_TRUE(s.clickItem(QStringLiteral("sitAndGoTile")));
        s.advance(0.3);
        ASSERT_TRUE(shown(s, "waitForPlayers")) << "the set-up sheet offers no hosting";
        // Turbo blinds, four players: clicked on the sheet's pickers.
        ASSERT_TRUE(s.clickItem(QStringLiteral("segment_turbo")));
        ASSERT_TRUE(s.clickItem(QStringLiteral("segment_4")));
        s.advance(0.1);
        s.shot("app-hostPoker-setup-small");
        s.resize(1280, 800);
        s.advance(0.2);
        s.shot("app-hostPoker-setup-large");
        s.resize(440, 780);
        s.advance(0.2);
        ASSERT_TRUE(s.clickItem(QStringLiteral("waitForPlayers")));
        s.advance(0.5);

        ASSERT_EQ(m->screen(), QStringLiteral("hostPoker"));
        ASSERT_NE(s.item(QStringLiteral("hostPokerCase")), nullptr);
        ASSERT_TRUE(shown(s, "startButton"));
        const QStringList texts = s.texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("Host a Table")));
        EXPECT_TRUE(texts.contains(QStringLiteral("At the table (1 of 4)"))) << texts.join(", ").toStdString();
        const auto host = m->hostedPoker();
        ASSERT_NE(host, nullptr);
        EXPECT_TRUE(host->tournament());
        EXPECT_EQ(host->structure(), TournamentStructure::turbo);
        EXPECT_EQ(host->seatCount(), 4);
        // Shown, the lobby advertises the table with its setup.
        ASSERT_EQ(transport.directory.adverts.count(kPeer), 1u);
        EXPECT_EQ(transport.directory.adverts[kPeer]["seats"], "4");
        EXPECT_EQ(transport.directory.adverts[kPeer]["struct"], "turbo");
        s.shot("app-hostPoker-lobby-small");
        s.resize(1280, 800);
        s.advance(0.2);
        s.shot("app-hostPoker-lobby-large");
        s.resize(440, 780);
        s.advance(0.2);

        // Two computer players, then Start: a game of three.
        ASSERT_TRUE(s.clickItem(QStringLiteral("addBot")));
        s.advance(0.1);
        ASSERT_TRUE(s.clickItem(QStringLiteral("addBot")));
        s.advance(0.1);
        EXPECT_EQ(host->botCount(), 2);
        EXPECT_TRUE(s.texts().contains(QStringLiteral("Start Game")));
        ASSERT_TRUE(s.clickItem(QStringLiteral("startButton")));
        s.advance(0.5);
        ASSERT_NE(host->session(), nullptr);
        EXPECT_EQ(host->session()->players.size(), 3u);
        EXPECT_TRUE(shown(s, "tableView"));
        EXPECT_FALSE(shown(s, "startButton"));
        EXPECT_EQ(transport.directory.adverts[kPeer]["live"], "1");
        s.advance(3);
        s.shot("app-hostPoker-table-small");
        s.resize(1280, 800);
        s.advance(0.5);
        s.shot("app-hostPoker-table-large");

        // Leaving the table (its leave question) closes it for everyone and back to the room.
        ASSERT_TRUE(s.clickItem(QStringLiteral("backButton")));
        s.advance(0.3);
        s.wait(300);
        ASSERT_TRUE(shown(s, "dialogConfirm"));
        EXPECT_TRUE(s.texts().contains(QStringLiteral(
            "The table closes for everyone. Players still at the table are sent back to the menu.")));
        ASSERT_TRUE(s.clickItem(QStringLiteral("dialogConfirm")));
        s.advance(0.6);
        EXPECT_EQ(m->screen(), QStringLiteral("room"));
        EXPECT_TRUE(host->closed());
        EXPECT_EQ(m->hostedPoker(), nullptr);
        EXPECT_EQ(transport.directory.adverts.count(kPeer), 0u);
        EXPECT_TRUE(warnings.all.isEmpty()) << warnings.all.join(QLatin1Char('\n')).toStdString();
    }
}

// A saved hosted game: "Continue" in the poker room (marked as a table with friends) opens it
// again for them — straight onto the table, no lobby, Ann's seat held for her by name and the
// table advertised as running. Hosting anew over the save asks the replace question first; a
// hosted game that cannot be rebuilt leaves the room as it was.
TEST(PokerHostCase, ContinuesASavedHostedGameForFriendsNearby)
{
    HostOnlyTransport transport;
    HostingProgram p(transport);
    AppScreen& s = p.s;
    ASSERT_TRUE(p.intoPokerRoom()) << s.errors().toStdString();
    AppModel* m = p.m;
    {
        SavedPokerStore::shared().save(savedHostedGame());
        EXPECT_TRUE(m->savedPokerHosted());
        s.advance(0.3);
        ASSERT_TRUE(shown(s, "continueTile"));
        EXPECT_TRUE(s.texts().contains(QStringLiteral("With friends nearby · Turbo · 4 players · Hand 7")))
            << s.texts().join(", ").toStdString();
        s.shot("app-hostPoker-continue-small");

        // Hosting a new table over the save asks first; "no" keeps the room and the save.
        m->hostPoker(QStringLiteral("cash"), QStringLiteral("standard"), 6);
        EXPECT_TRUE(m->replaceQuestion());
        m->answerReplace(false);
        s.advance(0.3);
        EXPECT_EQ(m->screen(), QStringLiteral("room"));
        EXPECT_TRUE(SavedPokerStore::shared().game().has_value());

        ASSERT_TRUE(s.clickItem(QStringLiteral("continueTile")));
        s.advance(0.5);
        ASSERT_EQ(m->screen(), QStringLiteral("hostPoker"));
        const auto host = m->hostedPoker();
        ASSERT_NE(host, nullptr);
        ASSERT_NE(host->session(), nullptr);
        EXPECT_EQ(host->tableName(), "Friday Night");
        EXPECT_EQ(host->seatCount(), 4);
        EXPECT_EQ(host->structure(), TournamentStructure::turbo);
        ASSERT_EQ(host->session()->vacated.size(), 1u);
        EXPECT_EQ(host->session()->vacated.begin()->second, "Ann");
        EXPECT_TRUE(shown(s, "tableView"));
        EXPECT_EQ(s.item(QStringLiteral("startButton")), nullptr) << "the lobby came up for a resumed game";
        ASSERT_EQ(transport.directory.adverts.count(kPeer), 1u);
        EXPECT_EQ(transport.directory.adverts[kPeer]["live"], "1");
        EXPECT_EQ(transport.directory.adverts[kPeer]["vacant"], "1");
        s.advance(2);
        s.shot("app-hostPoker-resumed-small");
        s.resize(1280, 800);
        s.advance(0.5);
        s.shot("app-hostPoker-resumed-large");
        s.resize(440, 780);
        m->leaveGame();
        s.advance(0.6);
        EXPECT_EQ(m->screen(), QStringLiteral("room"));
        EXPECT_TRUE(host->closed());
        EXPECT_EQ(transport.directory.adverts.count(kPeer), 0u);

        // A save that cannot make a table (no hand played yet): nothing opens.
        SavedPokerGame broken = savedHostedGame();
        broken.handNumber = 0;
        SavedPokerStore::shared().save(broken);
        m->continuePoker();
        s.advance(0.3);
        EXPECT_EQ(m->screen(), QStringLiteral("room"));
        EXPECT_EQ(m->hostedPoker(), nullptr);
        EXPECT_EQ(transport.directory.adverts.count(kPeer), 0u);
        SavedPokerStore::shared().discard();
    }
}

// The network link cannot advertise the table (the discovery service refuses): the lobby shows
// the link's sentence under the seat list, and it stays there through later changes.
TEST(PokerHostCase, TheLobbyShowsTheLinksAdvertisingProblem)
{
    RefusedTransport transport;
    HostingProgram p(transport);
    AppScreen& s = p.s;
    ASSERT_TRUE(p.intoPokerRoom()) << s.errors().toStdString();
    AppModel* m = p.m;
    {
        SavedPokerStore::shared().discard();
        m->hostPoker(QStringLiteral("sng"), QStringLiteral("standard"), 6);
        s.advance(0.5);
        ASSERT_EQ(m->screen(), QStringLiteral("hostPoker"));
        ASSERT_NE(transport.advertiser, nullptr);
        EXPECT_GE(transport.advertiser->published, 1);
        const QString problem = QString::fromUtf8(NearbyHostLink::kCannotAdvertise);
        ASSERT_TRUE(shown(s, "warningLine"));
        EXPECT_TRUE(s.texts().contains(problem)) << s.texts().join(" | ").toStdString();
        ASSERT_TRUE(s.clickItem(QStringLiteral("addBot")));
        s.advance(0.3);
        EXPECT_TRUE(s.texts().contains(problem));
        EXPECT_EQ(m->hostedPoker()->warning().value_or(""), NearbyHostLink::kCannotAdvertise);
        // Scroll the lobby to its end so the picture shows the line.
        if (QQuickItem* scroll = s.item(QStringLiteral("hostLobbyScroll"))) {
            const qreal end = scroll->property("contentHeight").toReal() - scroll->height();
            if (end > 0) scroll->setProperty("contentY", end);
        }
        s.advance(0.1);
        s.shot("app-hostPoker-problem-small");
        s.resize(1280, 800);
        s.advance(0.3);
        s.shot("app-hostPoker-problem-large");
        m->leaveGame();
        s.advance(0.6);
    }
}
