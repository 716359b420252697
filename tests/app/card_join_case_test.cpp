// Friends' Stay or Fold and 21 tables in the program, on an in-process network (one loopback
// hub per table). As a guest: a Stay or Fold table joined from the poker room's "Tables
// nearby" block (and again from the join list after leaving its lobby) and a 21 table joined
// to watch from the join list, each through the guest lobby or the watch panel to a played
// round, and left through the table's own leave button.
// As a host: "Start Game", then leaving through the game's own leave button closes the table
// for a guest on the hub.

#include "app_screen.hpp"

#include "app/app_model.hpp"
#include "app/nearby_section.hpp"
#include "app/screens/card_join_screens.hpp"
#include "blackjack/blackjack_session.hpp"
#include "blackjack/fake_blackjack_services.hpp"
#include "cardtables/card_guest_lobby.hpp"
#include "cardtables/card_table_host.hpp"
#include "cardtables/nearby_world.hpp"
#include "cardtables/view/card_table_models.hpp"
#include "core/app_lifecycle.hpp"
#include "stayfold/stay_fold_session.hpp"

#include <gtest/gtest.h>

#include <QQmlEngine>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

constexpr const char* kHostPeer = "Hana ~c4d5";

// Every table on a hub of its own (a hub serves one host); browsers search the hub of the
// table hosted last.
struct TablesTransport final : NearbyTransport {
    std::shared_ptr<LoopbackHub> hub = LoopbackHub::create(mainScheduler());
    Directory directory;
    std::shared_ptr<HostLink> makeHostLink() override
    {
        hub = LoopbackHub::create(mainScheduler());
        return std::make_shared<AdvertisedHostLink>(hub->makeHostLink(kHostPeer), directory);
    }
    std::unique_ptr<NearbyBrowser> makeBrowser() override
    {
        return std::make_unique<LoopbackBrowser>(hub, directory, mainScheduler(), "Ann");
    }
};

// Another person's device: its own records, and the sessions of both games over them.
struct OtherDevice {
    FakeServices services;
    CardSessionMakers makers(CardGameKind kind, std::uint64_t seed)
    {
        return kind == CardGameKind::blackjack
                   ? blackjackSessionMakers(mainScheduler(), &services, seed)
                   : stayFoldSessionMakers(mainScheduler(), {&services.settingsStore, &services.progressStore}, seed);
    }
};

// The program's window with the nearby transport and the rooms' join installed, as main does.
struct Program {
    Program()
    {
        setNearbyTransport(&transport);
        installRoomJoinHandler();
    }
    ~Program()
    {
        setNearbyJoinHandler({});
        setNearbyTransport(nullptr);
    }
    bool load()
    {
        if (!s.loadMain(440, 780)) return false;
        s.passSplash();
        app = appModel(s);
        return app != nullptr;
    }
    // Both sizes of the screen as it stands, back at the small one.
    void shots(const std::string& name)
    {
        s.wait(40);
        s.shot(name + "-small");
        s.resize(1280, 800);
        s.advance(0.05);
        s.wait(40);
        s.shot(name + "-large");
        s.resize(440, 780);
        s.advance(0.05);
    }
    // The game the table screen of that name shows.
    template <typename T>
    std::shared_ptr<T> shownGame(const char* tableItem)
    {
        QQuickItem* table = s.item(QString::fromUtf8(tableItem));
        if (!table) return nullptr;
        auto* handle = table->property("session").value<CardSessionHandle*>();
        return handle ? std::dynamic_pointer_cast<T>(handle->session()) : nullptr;
    }
    // The table's own leave button, and its question when it asks.
    bool leaveThroughTheTable(QString* asked = nullptr)
    {
        if (!s.clickItem(QStringLiteral("backButton"))) return false;
        s.advance(0.3);
        QQuickItem* dialog = s.item(QStringLiteral("leaveDialog"));
        if (dialog && dialog->property("isPresented").toBool()) {
            if (asked) *asked = dialog->property("message").toString();
            if (!s.clickItem(QStringLiteral("dialogConfirm"))) return false;
        }
        s.advance(0.6);
        return true;
    }

    // Hana's table on a hub of its own, her sessions over her own records.
    std::shared_ptr<CardTableHost> hostTable(CardGameKind kind, std::uint64_t seed)
    {
        return CardTableHost::create(mainScheduler(), kind, transport.makeHostLink(), "Hana", hana.makers(kind, seed));
    }

    TablesTransport transport;
    OtherDevice hana;
    AppScreen s;
    AppModel* app = nullptr;
};

// People seated at a host's running table (not computers, not the host).
int friendsSeated(const CardTableHost& host)
{
    int n = 0;
    for (const auto& k : host.session()->session->net().table()->kinds) {
        n += k.kind == CardSeatKind::Case::remote;
    }
    return n;
}

} // namespace

TEST(CardJoinCase, AStayOrFoldTableJoinedFromTheRoomIsPlayedAndLeft)
{
    Program p;
    ASSERT_TRUE(p.load()) << p.s.errors().toStdString();
    AppScreen& s = p.s;

    auto host = p.hostTable(CardGameKind::stayFold, 5);
    host->advertise();

    // The poker room's block finds the table; Join opens the join case on the guest lobby.
    p.app->enterRoom(QStringLiteral("pokerRoom"));
    s.advance(0.3);
    ASSERT_TRUE(s.clickItem(QStringLiteral("nearbySearchButton")));
    s.advance(0.5);
    ASSERT_NE(s.item(QStringLiteral("nearbyTable")), nullptr);
    s.clickItem(QStringLiteral("nearbyTable")); // scrolls the row into view for the picture
    p.shots("app-join-stayfold-room");
    ASSERT_TRUE(s.clickItem(QStringLiteral("nearbyJoinButton")));
    s.advance(0.5);
    ASSERT_EQ(p.app->screen(), QStringLiteral("join"));
    ASSERT_NE(s.item(QStringLiteral("cardGuestScreen")), nullptr);
    EXPECT_TRUE(s.item(QStringLiteral("cardGuestWaiting"))->isVisible());
    EXPECT_TRUE(s.texts().contains(QStringLiteral("Waiting for the host to start…"))) << s.texts().join(", ").toStdString();
    EXPECT_TRUE(s.texts().contains(QStringLiteral("Stay or Fold")));
    ASSERT_EQ(host->guestSlots().size(), 1u);
    p.shots("app-join-stayfold-lobby");

    // "Leave" in the lobby goes back to the join list, which searches again; Join from there.
    ASSERT_TRUE(s.clickItem(QStringLiteral("leaveButton")));
    s.advance(0.5);
    EXPECT_EQ(p.app->screen(), QStringLiteral("join"));
    EXPECT_TRUE(s.texts().contains(QStringLiteral("Join a Table")));
    EXPECT_TRUE(host->guestSlots().empty());
    ASSERT_TRUE(s.clickItem(QStringLiteral("joinButton")));
    s.advance(0.5);
    EXPECT_TRUE(s.item(QStringLiteral("cardGuestWaiting"))->isVisible());
    ASSERT_EQ(host->guestSlots().size(), 1u);

    // The host starts: the guest's screen turns into the table.
    host->start();
    s.advance(2);
    auto hostGame = host->session()->as<StayFoldSession>();
    auto guestGame = p.shownGame<StayFoldSession>("stayFoldTable");
    ASSERT_TRUE(hostGame);
    ASSERT_TRUE(guestGame);
    EXPECT_FALSE(s.item(QStringLiteral("cardGuestWaiting"))->isVisible());
    EXPECT_EQ(guestGame->hand().board, hostGame->hand().board);

    // A hand played to its end: the host stays in C++, the guest through its buttons.
    bool guestActed = false, handEnded = false;
    for (int i = 0; i < 1200 && !handEnded; ++i) {
        if (hostGame->canAct()) hostGame->choose(SFChoice::stay);
        if (guestGame->canAct()) {
            if (!guestActed) p.shots("app-join-stayfold-turn");
            ASSERT_TRUE(s.clickItem(QStringLiteral("stayButton")));
            guestActed = true;
        }
        handEnded = guestActed && guestGame->stage() == StayFoldSession::Stage::handDone;
        s.advance(0.1);
    }
    ASSERT_TRUE(guestActed);
    ASSERT_TRUE(handEnded);
    s.advance(0.5);
    p.shots("app-join-stayfold-result");

    // The guest's connection drops: the card says the table is looked for; the join model
    // finds it again, a new guest screen shows and the seat is the guest's again.
    auto* guest = s.item(QStringLiteral("cardGuestScreen"))->property("guest").value<CardGuestModel*>();
    ASSERT_NE(guest, nullptr);
    guest->lobby().link().close();
    guest->lobby().peerDisconnected(guest->lobby().hostID());
    // (No virtual time yet: the search reports the table on the next turn of the scheduler.)
    s.wait(40);
    ASSERT_TRUE(s.item(QStringLiteral("closedTableCard"))->isVisible());
    EXPECT_TRUE(s.texts().contains(QStringLiteral("The connection was lost. Looking for the table…")))
        << s.texts().join(", ").toStdString();
    s.shot("app-join-stayfold-lost-small");
    s.resize(1280, 800);
    s.wait(40);
    s.shot("app-join-stayfold-lost-large");
    s.resize(440, 780);
    s.wait(20);
    bool back = false;
    for (int i = 0; i < 100 && !back; ++i) {
        s.advance(0.1);
        auto again = p.shownGame<StayFoldSession>("stayFoldTable");
        back = again && again != guestGame && !again->isWatching();
    }
    ASSERT_TRUE(back);
    EXPECT_NE(s.item(QStringLiteral("cardGuestScreen"))->property("guest").value<CardGuestModel*>(), guest);
    QQuickItem* card = s.item(QStringLiteral("closedTableCard"));
    EXPECT_TRUE(card == nullptr || !card->isVisible());

    // Leaving through the table's leave button: back in the room, a computer keeps the seat.
    ASSERT_EQ(friendsSeated(*host), 1);
    ASSERT_TRUE(p.leaveThroughTheTable());
    EXPECT_EQ(p.app->screen(), QStringLiteral("room"));
    EXPECT_EQ(p.app->room(), QStringLiteral("pokerRoom"));
    EXPECT_EQ(friendsSeated(*host), 0);
    EXPECT_FALSE(host->closed());
    host->close();
    s.advance(0.5);
}

TEST(CardJoinCase, A21TableIsWatchedFromTheJoinListASeatAskedForSatInPlayedAndLeft)
{
    Program p;
    ASSERT_TRUE(p.load()) << p.s.errors().toStdString();
    AppScreen& s = p.s;

    // Hana plays 21 with Ana (a guest on another device) and a computer player.
    auto host = p.hostTable(CardGameKind::blackjack, 8);
    OtherDevice anaDevice;
    auto ana = CardGuestLobby::create(mainScheduler(), p.transport.hub->makeLink("Ana #1"), kHostPeer, "Ana", false,
                                      CardGameKind::blackjack, anaDevice.makers(CardGameKind::blackjack, 4));
    s.advance(0.5);
    host->addComputer(2);
    host->start();
    s.advance(0.5);
    auto hostGame = host->session()->as<BlackjackSession>();
    ASSERT_TRUE(hostGame);
    ASSERT_TRUE(ana->session().has_value());
    auto anaGame = ana->session()->as<BlackjackSession>();

    // The join list offers the running table to sit in or watch; Watch.
    p.app->enterRoom(QStringLiteral("twentyOne"));
    s.advance(0.3);
    p.app->showJoin();
    s.advance(0.5);
    ASSERT_EQ(p.app->screen(), QStringLiteral("join"));
    ASSERT_TRUE(s.texts().contains(QStringLiteral("Hana's table")) || s.item(QStringLiteral("watchButton")))
        << s.texts().join(", ").toStdString();
    ASSERT_NE(s.item(QStringLiteral("joinButton")), nullptr);
    p.shots("app-join-blackjack-list");
    ASSERT_TRUE(s.clickItem(QStringLiteral("watchButton")));
    s.advance(1);
    auto guestGame = p.shownGame<BlackjackSession>("blackjackFriendsTable");
    ASSERT_TRUE(guestGame);
    EXPECT_TRUE(guestGame->isWatching());
    ASSERT_TRUE(s.item(QStringLiteral("cardWatchPanel"))->isVisible());
    ASSERT_TRUE(s.clickItem(QStringLiteral("dockToggle")));
    s.advance(0.4);
    EXPECT_TRUE(s.item(QStringLiteral("sitInButton"))->isVisible());

    // Asking for a seat: the menu offers Ana only (never the host, never a computer); Ana is
    // asked, keeps her seat, and the watcher is told.
    ASSERT_TRUE(s.clickItem(QStringLiteral("askMenuButton")));
    s.advance(0.3);
    EXPECT_EQ(s.item(QStringLiteral("askItem0"))->property("text").toString(), QStringLiteral("Ask Ana for the seat"));
    EXPECT_EQ(s.item(QStringLiteral("askItem1")), nullptr);
    p.shots("app-join-blackjack-watch");
    ASSERT_TRUE(s.clickItem(QStringLiteral("askItem0")));
    s.advance(0.5);
    ASSERT_EQ(ana->seatPrompt().value_or(""), "Player");
    ana->replyToSeatQuestion(false);
    s.advance(0.5);
    EXPECT_TRUE(s.texts().contains(QStringLiteral("The player wants to keep the seat.")))
        << s.texts().join(", ").toStdString();
    if (!s.item(QStringLiteral("sitInButton"))->isVisible()) {
        ASSERT_TRUE(s.clickItem(QStringLiteral("dockToggle")));
        s.advance(0.4);
    }

    // Sitting in for a computer player: seated now or at the end of the round.
    ASSERT_TRUE(s.clickItem(QStringLiteral("sitInButton")));
    s.advance(0.5);

    // Rounds go on until the guest has played one through its buttons; Hana deals herself in
    // and stands in C++.
    bool dealtIn = false, acted = false, settled = false;
    for (int i = 0; i < 2000 && !settled; ++i) {
        if (hostGame->canBet()) hostGame->dealMeIn();
        if (hostGame->canAct()) hostGame->act(BJ::Action::stand);
        if (anaGame->canBet()) anaGame->dealMeIn();
        if (anaGame->canAct()) anaGame->act(BJ::Action::stand);
        if (!guestGame->isWatching()) {
            QQuickItem* deal = s.item(QStringLiteral("dealButton"));
            if (!dealtIn && guestGame->canBet() && deal && deal->isVisible()) {
                ASSERT_TRUE(s.clickItem(QStringLiteral("dealButton")));
                dealtIn = true;
            }
            if (dealtIn && guestGame->canAct()) {
                if (!acted) p.shots("app-join-blackjack-turn");
                ASSERT_TRUE(s.clickItem(QStringLiteral("standButton")));
                acted = true;
            }
        }
        settled = dealtIn && acted && guestGame->state().stage == BlackjackStage::settled;
        s.advance(0.1);
    }
    ASSERT_TRUE(dealtIn);
    ASSERT_TRUE(acted);
    ASSERT_TRUE(settled);
    EXPECT_FALSE(s.item(QStringLiteral("cardWatchPanel"))->isVisible());
    s.advance(0.5);
    p.shots("app-join-blackjack-settled");

    // Leaving through the table's leave button: back in the 21 room, a computer keeps the seat.
    ASSERT_EQ(friendsSeated(*host), 2);
    ASSERT_TRUE(p.leaveThroughTheTable());
    EXPECT_EQ(p.app->screen(), QStringLiteral("room"));
    EXPECT_EQ(p.app->room(), QStringLiteral("twentyOne"));
    EXPECT_EQ(friendsSeated(*host), 1);
    host->close();
    s.advance(0.5);
}

TEST(CardJoinCase, AHostedTableStartsAndItsOwnLeaveButtonClosesItForTheGuest)
{
    struct Case {
        const char* game;
        const char* room;
        CardGameKind kind;
        const char* tableItem;
        const char* question; // the leave question; 21 asks only during a round
    };
    const Case cases[] = {
        {"stayFold", "pokerRoom", CardGameKind::stayFold, "stayFoldTable", "The table closes for everyone."},
        {"blackjack", "twentyOne", CardGameKind::blackjack, "blackjackHostedTable", ""},
    };
    Program p;
    ASSERT_TRUE(p.load()) << p.s.errors().toStdString();
    AppScreen& s = p.s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        p.app->enterRoom(QString::fromUtf8(c.room));
        s.advance(0.3);
        p.app->setUpTable(QString::fromUtf8(c.game), true);
        s.advance(0.5);
        ASSERT_EQ(p.app->screen(), QStringLiteral("hostCards"));
        ASSERT_EQ(p.transport.directory.adverts.count(kHostPeer), 1u);

        // Ana joins over the hub and waits in the lobby.
        OtherDevice ana;
        auto guest = CardGuestLobby::create(mainScheduler(), p.transport.hub->makeLink("Ana #1"), kHostPeer, "Ana",
                                            false, c.kind, ana.makers(c.kind, 3));
        s.advance(0.5);
        ASSERT_TRUE(guest->lobby().has_value());

        ASSERT_TRUE(s.clickItem(QStringLiteral("startButton")));
        s.advance(1.5);
        ASSERT_NE(s.item(QString::fromUtf8(c.tableItem)), nullptr);
        QQuickItem* lobby = s.item(QStringLiteral("cardHostLobby"));
        EXPECT_TRUE(lobby == nullptr || !lobby->isVisible());
        ASSERT_TRUE(guest->session().has_value());

        QString asked;
        ASSERT_TRUE(p.leaveThroughTheTable(&asked));
        EXPECT_EQ(asked, QString::fromUtf8(c.question));
        s.advance(0.5);
        EXPECT_EQ(p.app->screen(), QStringLiteral("room"));
        EXPECT_EQ(guest->closedReason().value_or(""), "The host closed the table.");
        EXPECT_FALSE(guest->lostConnection());
        EXPECT_EQ(p.transport.directory.adverts.count(kHostPeer), 0u);
        guest.reset();
        p.app->backToLobby();
        s.advance(0.3);
    }
}
