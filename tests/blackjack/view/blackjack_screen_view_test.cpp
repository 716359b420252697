// The 21 screen: solo rounds played through its buttons (bet, hit, stand, go big, a natural,
// the tip, fresh stars, leaving), and its pictures in every stage at a small and a large size.
#include "blackjack/session_fixture.hpp"
#include "blackjack/view/blackjack_model.hpp"
#include "core/defaults.hpp"
#include "support/screen_test.hpp"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <iostream>

// The QML modules are linked in statically. Without these imports their plugins would not be
// registered and the view's import of Parlorix.Blackjack would fail.
Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_BlackjackPlugin)

using namespace parlorix;
using namespace parlorix::testing;
using Stage = BlackjackStage;

namespace {

// Checks the whole chain of parents because opacity() gives an item's own value: a child at
// opacity 1 inside a panel at 0 cannot be seen. A null item counts as not shown, so the result of
// a failed search can be passed straight in.
bool shown(QQuickItem* item)
{
    for (QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0) return false;
    }
    return item != nullptr;
}

// The first shown item of that name in the item tree below `item`.
QQuickItem* shownBelow(QQuickItem* item, const QString& name)
{
    // A hidden item ends the search of its whole branch. Parents above the starting item are not
    // checked. Walking childItems() follows the visual tree, and starting at one seat keeps the
    // match inside that seat.
    if (!item || !item->isVisible() || item->opacity() <= 0) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = shownBelow(child, name)) return found;
    }
    return nullptr;
}

// Puts a session, its model and the QML view together so that a test can play through the real
// controls. Call open() before anything else, since the other helpers use the session, model or
// loaded items. Two clocks run side by side: the manual scheduler moves the game, while
// screen.wait() gives Qt time for bindings and fades. A test often needs both, first to reach a
// stage and then to let the view catch up.
class Screen21 {
public:
    bool open(std::shared_ptr<BlackjackSession> s, int width = 440, int height = 780)
    {
        session = std::move(s);
        model = std::make_unique<BlackjackModel>(session, tipsStore);
        screen.engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Must come before the load, because the QML below binds its model to this name as it is
        // created.
        screen.setContextObject(QStringLiteral("testModel"), model.get());
        // The exits property counts the view's exit requests, so a test can tell an immediate exit
        // from one held back by the dialog.
        const QByteArray qml = "import QtQuick\nimport Parlorix.Blackjack\nBlackjackView { model: testModel; "
                               "property int exits: 0; onExitRequested: exits += 1 }";
        if (!screen.loadText(qml, {}, width, height)) {
            std::cerr << screen.errors().toStdString() << "\n";
            return false;
        }
        screen.wait(30);
        return true;
    }
    // Only builds the session; pass the result to open() to get a screen. The fixed seed and the
    // stacked shoe make every run deal the same cards.
    std::shared_ptr<BlackjackSession> solo(std::string_view cards)
    {
        BlackjackSession::Options o;
        o.seed = 21;
        o.shoe = tableShoe(cards);
        return BlackjackSession::make(services, scheduler, std::move(o));
    }

    QVariantMap st() { return model->state(); }
    // Reads the model's state map, not the text item on screen. A key that is not in the map gives
    // an empty string instead of an error.
    QString text(const char* key) { return st().value(QString::fromUtf8(key)).toString(); }
    QQuickItem* find(const QString& name) { return screen.findItem(name); }
    const BlackjackSession::State& state() const { return session->state(); }

    void click(const QString& name)
    {
        // A failed ASSERT here leaves only click(), not the calling test, so the test goes on
        // after the failure is reported.
        QQuickItem* it = find(name);
        ASSERT_NE(it, nullptr) << name.toStdString();
        // A dialog fades in on Qt's own clock: on a busy machine its first frame can come late.
        for (int i = 0; i < 200 && !shown(it); ++i) screen.wait(10);
        ASSERT_TRUE(shown(it)) << name.toStdString();
        // The click goes through the window at the item's centre, so an item lying on top would
        // receive it, as with a real mouse.
        const QPointF p = it->mapToScene(QPointF(it->width() / 2, it->height() / 2));
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton);
        // The last argument is the set of buttons still held after the event, which is why a
        // release passes none although the left button caused it.
        mouse(QEvent::MouseButtonRelease, p, Qt::NoButton);
        screen.wait(1);
    }
    void mouse(QEvent::Type type, QPointF scene, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, scene, scene, screen.window()->mapToGlobal(scene.toPoint()), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(screen.window(), &e);
    }
    bool runUntil(const std::function<bool()>& done, double limit = 60)
    {
        // Advances the game's clock only, in steps of 0.02 s, so a limit of 60 is game time and
        // costs little real time. Fades on Qt's clock do not move along with it.
        for (double t = 0; t < limit; t += 0.02) {
            if (done()) return true;
            scheduler.advance(0.02);
        }
        // Checks once more, since the last step may have met the condition.
        return done();
    }
    bool untilStage(Stage s) { return runUntil([&] { return state().stage == s; }); }
    bool untilMyTurn() { return runUntil([&] { return session->canAct(); }); }
    bool buttonOn(const char* name)
    {
        QQuickItem* b = find(QString::fromUtf8(name));
        // False for a missing, hidden or disabled button alike, so a negative check does not say
        // which of the three it was.
        return b && shown(b) && b->isEnabled();
    }
    void picture(const std::string& stateName, int w, int h)
    {
        screen.wait(300); // fades and springs settle
        screen.savePng("blackjack-table-" + stateName + "-" + std::to_string(w) + "x" + std::to_string(h));
    }

    // The session is built on the scheduler and services, so they are declared first and outlive
    // it.
    ManualScheduler scheduler;
    FakeServices services;
    MemoryDefaults tipsStore;
    std::shared_ptr<BlackjackSession> session;
    // Destroyed after the screen, which stops the session as it goes.
    std::unique_ptr<BlackjackModel> model;
    ScreenTest screen;
};

// Four solo rounds, the deal order being seat 0, 1, 2, dealer, twice round, then draws:
// 9 6 against a dealer 10 (hit 4: 19 beats 17), 5 6 against 9 8 (go big, K: 21), a natural
// against 9 8, and 10 7 against 10 9 (stand, lose).
constexpr std::string_view kRounds = "Tc 9c Td Ts Th 6c Ts 7d 4h "
                                     "Tc 5c Td 9s Th 6d Ts 8d Kh "
                                     "Tc Ac Td 9s Th Kd Ts 8d "
                                     "Tc Tc Td Ts Th 7c Ts 9d";

} // namespace

TEST(BlackjackScreen, SoloRoundsThroughTheButtonsPayTheWalletAndShowTheBanner)
{
    Screen21 s;
    // Set before solo() builds the session, so the clock setting is already there when the session
    // is made.
    s.services.settingsStore.setSoloClock(30);
    ASSERT_TRUE(s.open(s.solo(kRounds)));
    // The four rounds write 9 + 9 + 8 + 8 = 34 cards, on top of the 104 others: 138.
    EXPECT_EQ(s.text("subtitle"), QStringLiteral("10 ★ · 138 cards in the shoe"));
    EXPECT_EQ(s.text("status"), QStringLiteral("One star a round. Deal when you are ready."));
    EXPECT_TRUE(s.buttonOn("dealButton"));
    EXPECT_FALSE(shown(s.find(QStringLiteral("playArea"))));

    // Round 1: deal, the tip says hit; tips off and on again; hit, then stand: a win.
    s.click(QStringLiteral("dealButton"));
    // The stake leaves the wallet at the deal, not at the end of the round.
    EXPECT_EQ(s.services.stars.stars(), 9);
    EXPECT_TRUE(shown(s.find(QStringLiteral("playArea"))));
    EXPECT_FALSE(s.buttonOn("hitButton")); // still dealing
    ASSERT_TRUE(s.untilMyTurn());
    // The turn was reached on the scheduler; this gives Qt's event loop a turn before the screen
    // is read.
    s.screen.wait(1);
    EXPECT_EQ(s.text("status"), QStringLiteral("You have 15 against a 10 · Tip: hit."));
    EXPECT_TRUE(shown(s.find(QStringLiteral("turnClock"))));
    s.click(QStringLiteral("tipsButton"));
    EXPECT_EQ(s.text("status"), QStringLiteral("You have 15 against a 10"));
    // A missing key would read as true and fail here, so this proves that the choice was really
    // stored.
    EXPECT_FALSE(s.tipsStore.boolValue(BlackjackModel::kTipsKey).value_or(true));
    s.click(QStringLiteral("tipsButton"));
    EXPECT_EQ(s.text("status"), QStringLiteral("You have 15 against a 10 · Tip: hit."));
    EXPECT_TRUE(s.buttonOn("doubleButton"));
    s.click(QStringLiteral("hitButton"));
    EXPECT_EQ(s.state().round->seats[1].hands[0].cards.size(), 3u);
    EXPECT_FALSE(s.buttonOn("doubleButton")); // three cards: no going big
    s.click(QStringLiteral("standButton"));
    ASSERT_TRUE(s.untilStage(Stage::settled));
    s.screen.wait(1);
    // The wallet stood at 9 after the stake; a win returns that star and adds one: 9 + 1 + 1 = 11.
    EXPECT_EQ(s.services.stars.stars(), 11);
    EXPECT_EQ(s.text("status"), QStringLiteral("You won 1 ★. Deal again?"));
    s.screen.wait(250); // the banner fades in
    EXPECT_TRUE(shown(s.find(QStringLiteral("banner"))));
    EXPECT_EQ(s.st().value(QStringLiteral("banner")).toMap().value(QStringLiteral("text")).toString(),
              QStringLiteral("You win · +1 ★"));
    // Round 1 used nine cards, eight dealt and one drawn: 138 - 9 = 129.
    EXPECT_EQ(s.text("subtitle"), QStringLiteral("11 ★ · 129 cards in the shoe"));

    // Round 2: go big on 11 and draw a king.
    s.click(QStringLiteral("dealButton"));
    ASSERT_TRUE(s.untilMyTurn());
    s.screen.wait(1);
    EXPECT_EQ(s.text("status"), QStringLiteral("You have 11 against a 9 · Tip: go big!"));
    s.click(QStringLiteral("doubleButton"));
    EXPECT_TRUE(s.state().round->seats[1].hands[0].doubled);
    // Going big takes a second star at once: 11 - 1 for the deal, then - 1 again.
    EXPECT_EQ(s.services.stars.stars(), 9);
    ASSERT_TRUE(s.untilStage(Stage::settled));
    s.screen.wait(1);
    // Both stakes come back with two more stars: 9 + 2 + 2 = 13. The status and banner name only
    // the gain of 2.
    EXPECT_EQ(s.services.stars.stars(), 13);
    EXPECT_EQ(s.text("status"), QStringLiteral("You won 2 ★. Deal again?"));
    EXPECT_EQ(s.st().value(QStringLiteral("banner")).toMap().value(QStringLiteral("text")).toString(),
              QStringLiteral("You win · +2 ★"));

    // Round 3: a natural pays two stars on its own.
    s.click(QStringLiteral("dealButton"));
    // No button is pressed between deal and settlement, as a natural leaves the player nothing to
    // decide.
    ASSERT_TRUE(s.untilStage(Stage::settled));
    s.screen.wait(1);
    // 13 - 1 for the stake, then the stake back and two more: 12 + 1 + 2 = 15.
    EXPECT_EQ(s.services.stars.stars(), 15);
    EXPECT_EQ(s.st().value(QStringLiteral("banner")).toMap().value(QStringLiteral("text")).toString(),
              QStringLiteral("Natural 21! · +2 ★"));

    // Round 4: leaving mid-round asks first; then stand and lose.
    s.click(QStringLiteral("dealButton"));
    ASSERT_TRUE(s.untilMyTurn());
    s.screen.wait(1);
    s.click(QStringLiteral("backButton"));
    EXPECT_TRUE(s.find(QStringLiteral("leaveDialog"))->property("isPresented").toBool());
    EXPECT_EQ(s.find(QStringLiteral("leaveDialog"))->property("message").toString(),
              QStringLiteral("The star on the table is lost."));
    s.click(QStringLiteral("dialogCancel"));
    // Cancelling must leave the round running, which the stand below then finishes.
    EXPECT_EQ(s.screen.root()->property("exits").toInt(), 0);
    s.click(QStringLiteral("standButton"));
    ASSERT_TRUE(s.untilStage(Stage::settled));
    s.screen.wait(1);
    // The stake was already taken at the deal, 15 - 1 = 14, so losing changes nothing more.
    EXPECT_EQ(s.services.stars.stars(), 14);
    EXPECT_EQ(s.text("status"), QStringLiteral("You lost 1 ★. Deal again?"));
    EXPECT_EQ(s.services.record(), (CardGameRecord{4, 3, 4, 2}));

    // An empty wallet: fresh stars replace the deal button.
    s.services.stars.add(-14, 0);
    s.screen.wait(1);
    ASSERT_FALSE(s.buttonOn("dealButton"));
    s.click(QStringLiteral("freshStarsButton"));
    EXPECT_EQ(s.services.stars.stars(), 5);
    EXPECT_EQ(s.state().dealerLine, "Here are some fresh stars.");
    EXPECT_TRUE(s.buttonOn("dealButton"));

    // Between rounds leaving is at once.
    s.click(QStringLiteral("backButton"));
    EXPECT_EQ(s.screen.root()->property("exits").toInt(), 1);
}

TEST(BlackjackScreen, WatchingTheComputersShowsOnlyTheStatusAndTheWatchBar)
{
    Screen21 s;
    BlackjackSession::Options o;
    o.watch = true;
    o.seed = 5;
    ASSERT_TRUE(s.open(BlackjackSession::make(s.services, s.scheduler, std::move(o))));
    ASSERT_TRUE(s.untilStage(Stage::playing));
    s.screen.wait(1);
    EXPECT_FALSE(shown(s.find(QStringLiteral("playArea"))));
    EXPECT_FALSE(shown(s.find(QStringLiteral("dealArea"))));
    EXPECT_TRUE(shown(s.find(QStringLiteral("watchInset"))));
    // Only the ending is compared, because the name in front depends on which computer has the
    // turn.
    EXPECT_TRUE(s.text("status").endsWith(QStringLiteral(" is deciding…")));
    EXPECT_FALSE(s.text("subtitle").contains(QStringLiteral("★")));
    s.click(QStringLiteral("takeSeatButton"));
    EXPECT_FALSE(s.session->watch());
    EXPECT_TRUE(s.buttonOn("dealButton"));
    // Checked before the test adds stars itself: neither the watched play nor taking the seat may
    // touch the player's wallet.
    EXPECT_EQ(s.services.walletChanges, 0);
    // From now on the subtitle follows the player's own wallet.
    s.services.stars.add(5, 0);
    EXPECT_TRUE(s.text("subtitle").startsWith(QStringLiteral("15 ★")));
}

// The banners speak of the player's hand: "Bust" stands by the player's seat, clear of the
// dealer's cards and total, and keeps its word while it fades out.
TEST(BlackjackScreen, TheBustBannerStandsByThePlayersSeat)
{
    // A tall, a wide and a 4:3 window, each with a fresh screen, because the banner's place
    // depends on the layout.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{440, 780}, {1280, 720}, {800, 600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen21 s;
        // 10 6 against the dealer's 10 7; a hit draws a king: 26.
        ASSERT_TRUE(s.open(s.solo("Tc Tc Td Ts Th 6c Ts 7d Kh"), w, h));
        s.click(QStringLiteral("dealButton"));
        ASSERT_TRUE(s.untilMyTurn());
        // Goes through the model instead of the button, as this test is about where the banner
        // stands.
        s.model->act(QStringLiteral("hit"));
        ASSERT_TRUE(s.runUntil([&] { return s.state().banner.has_value(); }));
        ASSERT_EQ(s.state().banner->text, "Bust");
        s.screen.wait(300);
        QQuickItem* banner = s.find(QStringLiteral("banner"));
        QQuickItem* dealer = s.find(QStringLiteral("dealerHand"));
        QQuickItem* seat = s.find(QStringLiteral("seat1"));
        ASSERT_TRUE(banner && dealer && seat);
        ASSERT_TRUE(shown(banner));
        // The three items have different parents, so their rectangles are brought into scene
        // coordinates before they are compared.
        const QRectF b = banner->mapRectToScene(QRectF(0, 0, banner->width(), banner->height()));
        const QRectF d = dealer->mapRectToScene(QRectF(0, 0, dealer->width(), dealer->height()));
        const QRectF p = seat->mapRectToScene(QRectF(0, 0, seat->width(), seat->height()));
        EXPECT_GE(b.top() - d.bottom(), 12);
        // Nearer the player's seat than the dealer's total.
        EXPECT_LT(p.top() - b.bottom(), b.top() - d.bottom());
        // It hides neither the player's cards nor their total: it stands above them or below.
        QQuickItem* total = shownBelow(seat, QStringLiteral("handTotal"));
        ASSERT_TRUE(total);
        const QRectF t = total->mapRectToScene(QRectF(0, 0, total->width(), total->height()));
        // Half a pixel of slack absorbs fractional layout positions. The banner may end where the
        // cards begin or start where the total ends, but not lie between.
        EXPECT_TRUE(b.bottom() <= p.top() + 0.5 || b.top() >= t.bottom() - 0.5)
            << "banner " << b.top() << "-" << b.bottom() << ", cards from " << p.top() << ", total to " << t.bottom();
        s.picture("bust", w, h);

        // The banner goes after 1.6 s; while it fades its capsule still reads "Bust".
        ASSERT_TRUE(s.runUntil([&] { return !s.state().banner.has_value(); }));
        // Long enough for the view to notice that the banner is gone, yet short enough to catch it
        // still fading.
        s.screen.wait(1);
        QQuickItem* text = banner->findChild<QQuickItem*>(QStringLiteral("bannerText"));
        ASSERT_TRUE(text);
        EXPECT_TRUE(banner->isVisible());
        EXPECT_EQ(text->property("text").toString(), QStringLiteral("Bust"));
    }
}

// Brings the table to each stage and saves a picture of it, with checks mostly on the steps
// leading there. Each block builds its own screen, so wallet, shoe and clock do not carry over
// from one to the next.
TEST(BlackjackScreen, Pictures)
{
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{440, 780}, {1280, 800}}) {
        {
            // A friend's table between rounds: the host is in, the round starts in 12 s.
            Screen21 s;
            CardGuestPort port;
            // No host is connected: the guest's actions go nowhere, and the table comes from the
            // snapshot applied below.
            port.sendAction = [](const Bytes&) {};
            BlackjackSession::Options o;
            o.guestPort = port;
            ASSERT_TRUE(s.open(BlackjackSession::make(s.services, s.scheduler, std::move(o)), w, h));
            BlackjackSnapshot snap;
            snap.stage = Stage::betting;
            snap.names = {"Hana", "Pat", "Mei"};
            snap.bots = {false, false, true};
            snap.ready = {true, false, true};
            snap.bets = {1, 0, 1};
            snap.shoeLeft = 296;
            snap.secondsLeft = 12;
            // Encoded like a message from a host, so the session has to decode it before the
            // screen can show it.
            s.session->applyHostState(encodeMessage(toJson(snap)));
            s.picture("countdown", w, h);
        }
        {
            // The host of a friends' table has dealt in; Ann is getting ready.
            Screen21 s;
            CardTableSetup setup;
            setup.names = {"Pat", "Ann", "Mei"};
            setup.kinds = {CardSeatKind::local(), CardSeatKind::remote("ann"), CardSeatKind::bot()};
            BlackjackSession::Options o;
            o.tableSetup = setup;
            o.seed = 3;
            ASSERT_TRUE(s.open(BlackjackSession::make(s.services, s.scheduler, std::move(o)), w, h));
            s.click(QStringLiteral("dealButton"));
            // Game time only: the seconds in the waiting text are what remains after these 2.2 s.
            s.scheduler.advance(2.2);
            EXPECT_TRUE(shown(s.find(QStringLiteral("waitingLine"))));
            EXPECT_EQ(s.text("waitingText"), QStringLiteral("Waiting for the others · 18s"));
            // Setup seats and session seats differ: Pat, first in the setup, sits in the middle as
            // seat 1, Ann is seat 2 and the computer Mei is seat 0. Mei is ready from the start
            // and so shows no such label.
            QQuickItem* annSeat = s.find(QStringLiteral("seat2"));
            ASSERT_NE(annSeat, nullptr);
            EXPECT_TRUE(shown(annSeat->findChild<QQuickItem*>(QStringLiteral("gettingReady"))));
            EXPECT_FALSE(shown(s.find(QStringLiteral("seat0"))->findChild<QQuickItem*>(QStringLiteral("gettingReady"))));
            s.picture("host-waiting", w, h);
        }
        {
            Screen21 s;
            s.services.settingsStore.setSoloClock(30);
            ASSERT_TRUE(s.open(s.solo(kRounds), w, h));
            s.picture("betting", w, h);
            s.model->dealMeIn();
            ASSERT_TRUE(s.untilMyTurn());
            s.picture("turn", w, h);
            // Both moves are made without advancing the scheduler, since 15 + 4 = 19 leaves the
            // turn with the player.
            s.model->act(QStringLiteral("hit"));
            s.model->act(QStringLiteral("stand"));
            // Waits for the dealer's second card as well as the stage, so that the picture has the
            // hole card turned up.
            ASSERT_TRUE(s.runUntil([&] { return s.state().stage == Stage::dealer && s.state().dealerShown >= 2; }));
            s.picture("dealer-reveal", w, h);
            ASSERT_TRUE(s.untilStage(Stage::settled));
            s.scheduler.advance(3);
            s.model->dealMeIn();
            ASSERT_TRUE(s.untilMyTurn());
            s.model->act(QStringLiteral("double"));
            ASSERT_TRUE(s.untilStage(Stage::settled));
            s.picture("settled", w, h);
            // Lets round 2's banner run out; one still up could satisfy the wait for the natural's
            // banner too early.
            s.scheduler.advance(3);
            s.model->dealMeIn();
            ASSERT_TRUE(s.runUntil([&] { return s.state().banner.has_value(); }));
            s.picture("natural", w, h);
        }
        {
            Screen21 s;
            BlackjackSession::Options o;
            o.watch = true;
            o.seed = 5;
            ASSERT_TRUE(s.open(BlackjackSession::make(s.services, s.scheduler, std::move(o)), w, h));
            ASSERT_TRUE(s.untilStage(Stage::playing));
            s.scheduler.advance(0.5);
            s.picture("watching", w, h);
        }
    }
}
