// A friends' Stay or Fold table on screen: the host's screens and two guests' screens in one
// process, linked by the loopback hub. The lobby, the start, the same hand from both sides, a
// watcher asking for a seat and the answer, sitting in, and the close.
#include "cardtables/card_guest_lobby.hpp"
#include "cardtables/card_table_host.hpp"
#include "cardtables/view/card_table_models.hpp"
#include "net/loopback_hub.hpp"
#include "stayfold/stay_fold_fixture.hpp"
#include "cardtables/view/screens.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;
using Stage = StayFoldSession::Stage;

namespace {

// The name testHost here has to match the one passed to load(), which binds the model under it.
// The root counts exit requests in a property, so a test can read from C++ how often the signal
// fired.
const QByteArray kHost = "import QtQuick\nimport Parlorix.CardTables\nimport Parlorix.StayFold\n"
                         "CardHostScreen { host: testHost; gameView: Component { StayFoldTable {} }\n"
                         "  property int exits: 0; onExitRequested: exits += 1 }";
// The guest's ways out are counted apart, so a test can tell leaving for the menu (exits) from
// going back to the tables (backs). A lost connection is a signal of the model, not of the screen,
// so it needs the Connections element to be counted.
const QByteArray kGuest = "import QtQuick\nimport Parlorix.CardTables\nimport Parlorix.StayFold\n"
                          "CardGuestScreen { guest: testGuest; gameView: Component { StayFoldTable {} }\n"
                          "  property int exits: 0; property int backs: 0; property int losses: 0\n"
                          "  onExitRequested: exits += 1; onBackRequested: backs += 1\n"
                          "  Connections { target: testGuest; function onConnectionLost() { losses += 1 } } }";

// Members are destroyed in reverse order of declaration, so the screens go before the models they
// show, the models before the lobbies and host, and the scheduler and profile outlast all of
// these. Keep that order when adding a member.
struct FriendsTable {
    FriendsTable()
    {
        hub = LoopbackHub::create(scheduler);
        // Host and guests share this one set of makers, and it must be filled before the host is
        // created from it.
        makers = stayFoldSessionMakers(scheduler, profile.services(), 99);
        host = CardTableHost::create(scheduler, CardGameKind::stayFold, hub->makeHostLink("host"), "Hana", makers);
        hostModel = std::make_unique<CardHostModel>(host);
    }
    // Returns the lobby without letting any time pass, so the caller can look at the guest's
    // screen before the host has answered. The address "host" is the id the host's link was made
    // with in the constructor. The caller must store the lobby and build its model.
    std::shared_ptr<CardGuestLobby> join(const std::string& id, const std::string& name, bool spectate)
    {
        return CardGuestLobby::create(scheduler, hub->makeLink(id), "host", name, spectate, CardGameKind::stayFold,
                                      makers);
    }
    // Moves the manual clock on in steps of 0.05 s and gives the screens a turn after each, so
    // messages, timers and bindings advance together. run(0.1) makes two steps. Rounding in t can
    // add one: run(0.5) makes eleven, so no check should depend on an exact step count.
    void run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.05) {
            scheduler.advance(0.05);
            hostScreens.wait(0);
            anaScreens.wait(0);
            // Null until the first test brings in its watcher; the other tests never create this
            // pair.
            if (wesScreens) wesScreens->wait(0);
        }
    }
    // Call it after the start only: the host's session is used without a null check, unlike the
    // guest's in game().
    std::shared_ptr<StayFoldSession> hostGame() { return host->session()->as<StayFoldSession>(); }
    // Gives null while the lobby is missing or has no session yet, so a test can assert that the
    // game has reached the guest.
    static std::shared_ptr<StayFoldSession> game(const std::shared_ptr<CardGuestLobby>& lobby)
    {
        return lobby && lobby->session() ? lobby->session()->as<StayFoldSession>() : nullptr;
    }

    RecordingSound sound;
    TestProfile profile;
    ManualScheduler scheduler;
    std::shared_ptr<LoopbackHub> hub;
    CardSessionMakers makers;
    std::shared_ptr<CardTableHost> host;
    std::unique_ptr<CardHostModel> hostModel;
    std::shared_ptr<CardGuestLobby> ana, wes;
    std::unique_ptr<CardGuestModel> anaModel, wesModel;
    ScreenPair hostScreens;
    ScreenPair anaScreens;
    std::unique_ptr<ScreenPair> wesScreens;
};

// Reads a counter from the screen's root object. An undeclared property reads as 0, so a misspelt
// name would slip through a check for 0.
int intProperty(Screen& s, const char* name)
{
    return s.test.root()->property(name).toInt();
}

} // namespace

TEST(FriendsTableView, hostAndGuestScreensShowOneTableFromBothSides)
{
    FriendsTable f;
    ASSERT_TRUE(f.hostScreens.load(kHost, "testHost", f.hostModel.get()));
    // The checks and clicks go to the small screen of the pair. Both screens share one model, so a
    // click that changes the table shows on the large one too.
    auto& host = f.hostScreens.small;
    EXPECT_TRUE(host.visible("cardHostLobby"));
    EXPECT_EQ(host.text("slotName0"), QStringLiteral("Hana"));
    EXPECT_EQ(host.text("slotCaption0"), QStringLiteral("You (host)"));
    EXPECT_FALSE(host.visible("moveUp0"));

    f.ana = f.join("ana", "Ana", false);
    f.anaModel = std::make_unique<CardGuestModel>(f.ana);
    ASSERT_TRUE(f.anaScreens.load(kGuest, "testGuest", f.anaModel.get()));
    auto& ana = f.anaScreens.small;
    // Must be read before run(): the clock has not moved since the join, so the host's answer is
    // still to come.
    EXPECT_EQ(ana.text("waitingLine"), QStringLiteral("Connecting…"));
    f.run(0.5);

    // The guest took the first open slot; both lobbies show it.
    EXPECT_EQ(host.text("slotName1"), QStringLiteral("Ana"));
    EXPECT_EQ(host.text("slotCaption1"), QStringLiteral("To your left"));
    EXPECT_EQ(ana.text("lobbySeatName1"), QStringLiteral("Ana"));
    EXPECT_EQ(ana.text("waitingLine"), QStringLiteral("Waiting for the host to start…"));
    f.anaScreens.save("cardtables-guest-lobby");

    // Arranging: the guest moves across, a computer comes and goes.
    EXPECT_FALSE(host.find("moveUp1")->isEnabled());
    ASSERT_TRUE(host.click("moveDown1"));
    f.run(0.2);
    EXPECT_EQ(host.text("slotName2"), QStringLiteral("Ana"));
    EXPECT_EQ(host.text("slotCaption2"), QStringLiteral("Across from you"));
    EXPECT_FALSE(host.find("moveDown3")->isEnabled());
    ASSERT_TRUE(host.click("addComputer3"));
    EXPECT_EQ(host.text("slotName3"), QStringLiteral("Computer player"));
    EXPECT_TRUE(host.visible("remove3"));
    f.hostScreens.wait(30);
    f.hostScreens.save("cardtables-host-lobby");
    ASSERT_TRUE(host.click("remove3"));
    EXPECT_EQ(host.text("slotName3"), QStringLiteral("Waiting for a friend…"));
    EXPECT_TRUE(host.visible("addComputer3"));

    // Start: both sides switch to the table and show the same hand.
    ASSERT_TRUE(host.click("startButton"));
    f.run(3);
    ASSERT_TRUE(f.host->session());
    ASSERT_TRUE(FriendsTable::game(f.ana));
    EXPECT_FALSE(host.visible("cardHostLobby"));
    EXPECT_TRUE(host.visible("stayFoldTable"));
    EXPECT_TRUE(ana.visible("stayFoldTable"));
    EXPECT_FALSE(ana.visible("cardGuestWaiting"));
    EXPECT_FALSE(ana.visible("cardWatchPanel"));
    EXPECT_FALSE(host.visible("peekButton")); // no peeking at a friends' table
    EXPECT_EQ(host.find("seat0")->findChild<QQuickItem*>("seatName")->property("text").toString(), "Hana");
    // Every screen puts its own player at seat 0. Ana sits in the host's slot 2 of four, so the
    // host appears to her at (0 - 2 + 4) % 4 = 2.
    EXPECT_EQ(ana.find("seat0")->findChild<QQuickItem*>("seatName")->property("text").toString(), "Ana");
    EXPECT_EQ(ana.find("seat2")->findChild<QQuickItem*>("seatName")->property("text").toString(), "Hana");
    EXPECT_EQ(FriendsTable::game(f.ana)->hand().board, f.hostGame()->hand().board);
    // The sessions number their seats from the local player as well, so Ana's cards are at 0 in
    // her session and at 2 in the host's. The shared board needs no such shift.
    EXPECT_EQ(FriendsTable::game(f.ana)->hand().at(0).hole, f.hostGame()->hand().at(2).hole);

    // Both play their turns through their buttons for a while; the guest sees its countdown.
    bool guestActed = false, sawCountdown = false;
    // Ends at Ana's first choice, or after 400 rounds of at least 0.1 s. The host's turns are
    // played too, so the game does not sit waiting for him before it reaches her.
    for (int i = 0; i < 400 && !guestActed; ++i) {
        if (f.hostGame()->canAct()) {
            ASSERT_TRUE(host.click("stayButton"));
        }
        if (FriendsTable::game(f.ana)->canAct()) {
            // The session can already act before the screen has caught up, so time passes first.
            // The countdown is then read before the click, which ends the turn.
            f.run(0.1);
            sawCountdown = ana.visible("turnCountdown");
            f.anaScreens.save("cardtables-guest-turn");
            ASSERT_TRUE(ana.click("stayButton"));
            guestActed = true;
        }
        f.run(0.1);
    }
    EXPECT_TRUE(guestActed);
    EXPECT_TRUE(sawCountdown);

    // A watcher arrives: the watch panel, with sitting in and asking Ana.
    f.wes = f.join("wes", "Wes", true);
    f.wesModel = std::make_unique<CardGuestModel>(f.wes);
    f.wesScreens = std::make_unique<ScreenPair>();
    ASSERT_TRUE(f.wesScreens->load(kGuest, "testGuest", f.wesModel.get()));
    f.run(1);
    auto& wes = f.wesScreens->small;
    ASSERT_TRUE(wes.visible("cardWatchPanel"));
    EXPECT_FALSE(wes.visible("actionBar"));
    ASSERT_TRUE(wes.click("dockToggle"));
    // Whether the dock is open belongs to the view and not to the model, so the large screen needs
    // its own click for the picture to match.
    f.wesScreens->large.click("dockToggle");
    f.wesScreens->wait(300);
    EXPECT_TRUE(wes.visible("sitInButton"));
    ASSERT_TRUE(wes.click("askMenuButton"));
    f.wesScreens->large.click("askMenuButton");
    f.wesScreens->wait(300);
    f.wesScreens->save("cardtables-guest-watch");
    EXPECT_EQ(wes.text("askItem0"), QStringLiteral("Ask Ana for the seat"));
    EXPECT_EQ(wes.find("askItem1"), nullptr); // never the host, never a computer

    // Wes asks for Ana's seat; Ana is asked, keeps it, and Wes is told.
    ASSERT_TRUE(wes.click("askItem0"));
    f.run(0.5);
    ASSERT_TRUE(ana.visible("seatQuestion"));
    EXPECT_TRUE(ana.find("seatQuestion")->findChild<QQuickItem*>("keepSeat") != nullptr);
    f.anaScreens.save("cardtables-guest-seatquestion");
    ASSERT_TRUE(ana.click("keepSeat"));
    EXPECT_FALSE(f.ana->seatPrompt()); // hidden at once, before any reply
    f.run(0.5);
    // A missing notice compares as empty text and fails the check, where reading the empty
    // optional directly would be an error.
    EXPECT_EQ(f.wes->seatNotice().value_or(""), "The player wants to keep the seat.");
    EXPECT_TRUE(wes.visible("dockNotice"));

    // Wes sits in for a computer player: seated, the panel goes away.
    if (!wes.visible("sitInButton")) {
        wes.click("dockToggle");
        f.wesScreens->wait(300);
    }
    ASSERT_TRUE(wes.click("sitInButton"));
    f.run(1);
    EXPECT_FALSE(FriendsTable::game(f.wes)->isWatching());
    EXPECT_FALSE(wes.visible("cardWatchPanel"));

    // The host leaves through the table's leave dialog: the table closes for everyone.
    auto* hostView = host.find("stayFoldScreen");
    ASSERT_NE(hostView, nullptr);
    QMetaObject::invokeMethod(hostView, "requestLeave");
    auto* dialog = host.find("leaveDialog");
    EXPECT_EQ(dialog->property("message").toString(), QStringLiteral("The table closes for everyone."));
    // Emits the dialog's signal directly instead of clicking its button. The exit and the closing
    // are checked with no time passing in between; the guests learn of it only in the run that
    // follows.
    QMetaObject::invokeMethod(dialog, "confirmed");
    EXPECT_EQ(intProperty(host, "exits"), 1);
    EXPECT_TRUE(f.host->closed());
    f.run(1);
    EXPECT_TRUE(ana.visible("closedTableCard"));
    EXPECT_EQ(ana.text("closedTitle"), QStringLiteral("The host closed the table."));
    f.anaScreens.wait(30);
    f.anaScreens.save("cardtables-guest-closed");
    ASSERT_TRUE(ana.click("backToMenu"));
    EXPECT_EQ(intProperty(ana, "exits"), 1);
    // An announced closing is not a lost connection. The last test, where the link drops silently,
    // expects 1 here.
    EXPECT_EQ(intProperty(ana, "losses"), 0);
}

TEST(FriendsTableView, aGuestTurnedAwayGoesBackToTheTables)
{
    FriendsTable f;
    ASSERT_TRUE(f.hostScreens.load(kHost, "testHost", f.hostModel.get()));
    // A watcher may not come before the game starts.
    f.ana = f.join("ana", "Ana", true);
    f.anaModel = std::make_unique<CardGuestModel>(f.ana);
    ASSERT_TRUE(f.anaScreens.load(kGuest, "testGuest", f.anaModel.get()));
    f.run(1);
    EXPECT_EQ(f.ana->closedReason().value_or(""), CardTableHost::kNotStarted);
    auto& ana = f.anaScreens.small;
    EXPECT_TRUE(ana.visible("waitingReason"));
    EXPECT_FALSE(ana.text("waitingReason").isEmpty());
    // No game was ever shown, so the refusal is explained on the waiting screen and the
    // closed-table card stays away. Its button counts as going back, not as an exit.
    EXPECT_FALSE(ana.visible("closedTableCard"));
    f.anaScreens.save("cardtables-guest-refused");
    ASSERT_TRUE(ana.click("backToTables"));
    EXPECT_EQ(intProperty(ana, "backs"), 1);
    EXPECT_EQ(intProperty(ana, "losses"), 0);
}

TEST(FriendsTableView, aLostHostDuringTheGameIsLookedForAgain)
{
    FriendsTable f;
    ASSERT_TRUE(f.hostScreens.load(kHost, "testHost", f.hostModel.get()));
    f.ana = f.join("ana", "Ana", false);
    f.anaModel = std::make_unique<CardGuestModel>(f.ana);
    ASSERT_TRUE(f.anaScreens.load(kGuest, "testGuest", f.anaModel.get()));
    f.run(0.5);
    ASSERT_TRUE(f.hostScreens.small.click("startButton"));
    f.run(2);
    ASSERT_TRUE(FriendsTable::game(f.ana));
    auto& ana = f.anaScreens.small;

    // The host's link goes away without a word: the card comes up and the join model is told once.
    f.hub->hostLink()->close();
    f.run(0.5);
    ASSERT_TRUE(f.ana->lostConnection());
    EXPECT_EQ(intProperty(ana, "losses"), 1);
    EXPECT_TRUE(ana.visible("closedTableCard"));
    // No join model runs in this test, so its two reports, searching and then giving up, are set
    // by hand to step the card through its texts.
    f.anaModel->setReconnecting(true);
    f.anaScreens.wait(30);
    EXPECT_EQ(ana.text("closedTitle"), QStringLiteral("The connection was lost. Looking for the table…"));
    EXPECT_TRUE(ana.visible("closedSpinner"));
    f.anaScreens.save("cardtables-guest-reconnecting");
    f.anaModel->setReconnecting(false);
    f.anaModel->setGaveUp(true);
    f.anaScreens.wait(30);
    EXPECT_EQ(ana.text("closedTitle"), QStringLiteral("The table did not come back."));
    EXPECT_FALSE(ana.visible("closedSpinner"));
    // Still 1 after the search and the giving up: those change the card but must not report the
    // loss a second time.
    EXPECT_EQ(intProperty(ana, "losses"), 1);
}
