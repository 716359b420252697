/*
 * Loads the program's main window, gets past the splash and checks the concourse, the rooms and
 * the sheets as they appear on screen. The tests drive it either by clicking named items or by
 * calling the AppModel directly, then compare the model's state with the items and texts that are
 * showing. Except for the shop fronts, which load a small scene of their own, each test passes the
 * splash before it touches anything else. The stores are shared by the whole process, so a test
 * that writes to one has to clean up after itself.
 */
#include "app_screen.hpp"

#include "app/app_model.hpp"
#include "profile/card_game_store.hpp"
#include "profile/progress_store.hpp"
#include "profile/star_store.hpp"
#include "profile/stats_store.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQmlProperty>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

struct Size {
    int w, h;
    const char* name;
};
// The names end up in the screenshot file names, so two entries with the same name would write to
// the same picture.
const Size kSizes[] = {{560, 720, "min"}, {1920, 1080, "large"}};

} // namespace

TEST(AppScreens, ConcourseShowsTitleDoorsAndMenu)
{
    for (const Size& size : kSizes) {
        AppScreen s;
        ASSERT_TRUE(s.loadMain(size.w, size.h)) << s.errors().toStdString();
        s.passSplash();
        ASSERT_NE(s.item("concourse"), nullptr);
        // The texts are a snapshot taken once, so this test does not notice anything that changes
        // after this line.
        const QStringList texts = s.texts();
        for (const char* t : {"Parlorix", "Pick a door. Every room plays differently.", "Poker", "21", "Solitaire",
                              "Style", "Stats", "Help", "Settings", "Offline", "No ads", "Play money",
                              "Play money only. No real-money gambling."}) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " at " << size.name;
        }
        EXPECT_NE(s.item("profileCard"), nullptr);
        EXPECT_FALSE(s.item("splash")->isVisible());
        // The pointer off the doors (a door under it grows and lights up), as on either path.
        QMouseEvent away(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(s.window(), &away);
        // Gives a door that was lit time to settle back, so that the picture does not depend on
        // where the pointer was.
        s.wait(300);
        s.shot(std::string("app-concourse-") + size.name);
    }
}

// The window opens at 1060 × 800: every door and every menu button shows without scrolling.
TEST(AppScreens, TheConcourseFitsTheWindowItOpensIn)
{
    AppScreen s;
    ASSERT_TRUE(s.loadMain(1060, 800)) << s.errors().toStdString();
    s.passSplash();
    for (const char* name : {"door_pokerRoom", "door_twentyOne", "door_solitaire", "menu_style", "menu_help",
                             "menu_settings", "menu_friends"}) {
        QQuickItem* item = s.item(QString::fromUtf8(name));
        ASSERT_NE(item, nullptr) << name;
        // Maps the item's lower left corner to window coordinates, so the limit of 800 is the
        // window height loaded above. Only the lower edge is checked, not the sides.
        const QPointF bottom = item->mapToScene(QPointF(0, item->height()));
        EXPECT_LE(bottom.y(), 800) << name;
    }
    s.shot("app-concourse-default");
}

// The room's back button stands clear of the bunting's pennants (34 points deep).
TEST(AppScreens, TheBackButtonIsBelowTheBunting)
{
    AppScreen s;
    ASSERT_TRUE(s.loadMain(480, 800)) << s.errors().toStdString();
    s.passSplash();
    appModel(s)->enterRoom(QStringLiteral("pokerRoom"));
    s.wait(40);
    QQuickItem* back = s.item("backButton");
    ASSERT_NE(back, nullptr);
    // The button's top edge in window coordinates. Exactly 34 still passes, as the button then
    // starts where the pennants end.
    EXPECT_GE(back->mapToScene(QPointF(0, 0)).y(), 34);
    s.shot("app-room-pokerRoom-480");
}

TEST(AppScreens, EveryDoorEntersItsRoomAndBackLeavesIt)
{
    AppScreen s;
    ASSERT_TRUE(s.loadMain(560, 720)) << s.errors().toStdString();
    s.passSplash();
    AppModel* m = appModel(s);
    ASSERT_NE(m, nullptr);
    for (const char* room : {"pokerRoom", "twentyOne", "solitaire"}) {
        // Each room is entered afresh at both sizes, six rounds in all. The resize comes while the
        // menu is showing, because the round before has already gone back.
        for (const Size& size : kSizes) {
            s.resize(size.w, size.h);
            m->enterRoom(QString::fromUtf8(room));
            s.wait(40);
            ASSERT_EQ(m->screen(), QStringLiteral("room"));
            // The last room is set while the player is inside and empty again after the back
            // button, which the end of this loop checks.
            EXPECT_EQ(m->lastRoom(), QString::fromUtf8(room));
            ASSERT_NE(s.item("roomScreen"), nullptr);
            EXPECT_TRUE(s.texts().contains(QStringLiteral("Concourse")));
            s.shot(std::string("app-room-") + room + "-" + size.name);
            ASSERT_TRUE(s.clickItem("backButton")) << room;
            EXPECT_EQ(m->screen(), QStringLiteral("menu"));
            EXPECT_EQ(m->lastRoom(), QString());
        }
    }
    // Through the concourse's own door.
    s.resize(1060, 800);
    // The loop above enters rooms through the model, so this click is what shows that a door on
    // the concourse is wired to its room.
    ASSERT_TRUE(s.clickItem("door_twentyOne"));
    EXPECT_EQ(m->room(), QStringLiteral("twentyOne"));
}

TEST(AppScreens, MenuButtonsOpenTheirSheets)
{
    AppScreen s;
    ASSERT_TRUE(s.loadMain(560, 720)) << s.errors().toStdString();
    s.passSplash();
    AppModel* m = appModel(s);
    struct Row {
        const char* button;
        const char* sheet;
        const char* view;
        const char* title;
    };
    // Every row is opened and closed at both sizes. The done button has to work each time, because
    // the next round clicks a button that lies under the sheet.
    for (const Row& r : {Row{"menu_style", "style", "customizeView", "Style"},
                         Row{"menu_stats", "stats", "statsView", "Statistics"},
                         Row{"menu_help", "help", "howToPlayView", "How to Play"},
                         Row{"menu_settings", "settings", "settingsView", "Settings"},
                         Row{"menu_friends", "friends", "friendsSheet", "Friends"},
                         Row{"profileCard", "rewards", "rewardsView", "Rewards"}}) {
        for (const Size& size : kSizes) {
            s.resize(size.w, size.h);
            ASSERT_TRUE(s.clickItem(QString::fromUtf8(r.button))) << r.button;
            EXPECT_EQ(m->sheet(), QString::fromUtf8(r.sheet));
            ASSERT_NE(s.item(QString::fromUtf8(r.view)), nullptr) << r.view;
            EXPECT_TRUE(s.texts().contains(QString::fromUtf8(r.title))) << r.title;
            s.shot(std::string("app-") + r.sheet + "-open-" + size.name);
            ASSERT_TRUE(s.clickItem(QStringLiteral("doneButton")));
            EXPECT_EQ(m->sheet(), QString());
        }
    }
}

TEST(AppScreens, RewardsOpenStyleHalfASecondLater)
{
    AppScreen s;
    ASSERT_TRUE(s.loadMain(1060, 800)) << s.errors().toStdString();
    s.passSplash();
    AppModel* m = appModel(s);
    m->openSheet(QStringLiteral("rewards"));
    s.wait(40);
    QQuickItem* link = s.item("openStyle");
    ASSERT_NE(link, nullptr);
    // Scroll the link into view before clicking it.
    m->openStyleSoon();
    // The hop to the style sheet has been asked for but is not yet due, so closing here has to
    // drop it as well as the rewards sheet.
    m->closeSheet();
    EXPECT_EQ(m->sheet(), QString()) << "closing cancels the hop";
    // One second is twice the delay, so a hop that was still pending would have opened the style
    // sheet by now.
    s.advance(1.0);
    EXPECT_EQ(m->sheet(), QString());
    m->openSheet(QStringLiteral("rewards"));
    s.wait(40);
    // Emits the link's signal directly instead of sending a mouse click, so it works even where
    // the link is scrolled out of view. The sheet closes at once and the hop starts counting.
    QMetaObject::invokeMethod(s.item("openStyle"), "clicked");
    EXPECT_EQ(m->sheet(), QString());
    s.advance(0.4);
    EXPECT_EQ(m->sheet(), QString());
    // 0.4 and then 0.2 seconds make 0.6, so the two checks stand on either side of the half
    // second: nothing open at 0.4, the style sheet open at 0.6.
    s.advance(0.2);
    EXPECT_EQ(m->sheet(), QStringLiteral("style"));
}

TEST(AppScreens, StatisticsFollowTheStores)
{
    AppScreen s;
    ASSERT_TRUE(s.loadMain(560, 720)) << s.errors().toStdString();
    s.passSplash();
    AppModel* m = appModel(s);
    m->openSheet(QStringLiteral("stats"));
    s.wait(40);
    QStringList texts = s.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Play 10 hands to see your style."))) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("\u2014")));
    // One hand won and one lost make "1  (50%)" on the sheet and "2 hands · 50% won" after it
    // closes. The sheet stays open while the hands are recorded, so its texts have to follow the
    // store without being reopened. The figures hold only if no hands were recorded before this
    // test.
    StatsStore::shared().recordHand(true, 120, 240, std::nullopt);
    StatsStore::shared().recordHand(false, -40, 80, std::nullopt);
    s.wait(40);
    texts = s.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("1  (50%)"))) << texts.join("|").toStdString();
    s.shot("app-stats-after-hands-min");
    m->closeSheet();
    s.wait(40);
    EXPECT_TRUE(s.texts().contains(QString::fromUtf8("2 hands \u00B7 50% won")));
    // The store outlives this test's window, so hands left in it would change the figures later
    // tests see.
    StatsStore::shared().reset();
}

TEST(AppScreens, ShopFrontsKeepTheirProportions)
{
    AppScreen s;
    ASSERT_TRUE(s.show(QStringLiteral(R"(
import Parlorix.App
Item {
    Rectangle { anchors.fill: parent; color: "#6e52c7" }
    Row {
        spacing: 20
        Storefront { objectName: "poker"; room: "pokerRoom"; width: 310 }
        Storefront { objectName: "cards"; room: "twentyOne"; width: 310 }
        Storefront { objectName: "solitaire"; room: "solitaire"; width: 310; lit: true }
        ShopButton { objectName: "door"; room: "twentyOne"; width: 310; tilt: -9; extra: "10" }
    }
})"),
                       1320, 330))
        << s.errors().toStdString();
    // The scene sets only the width, so the height has to come from the shop front itself: 310
    // wide gives 200 high. The other fronts and the door are there for the picture.
    EXPECT_DOUBLE_EQ(s.item("poker")->height(), 200);
    s.shot("app-storefronts-all");
}

// "Set up a table" asks to pick the game: the sheet shows the room's games as a choice, the
// one set up picked. In the poker room Texas Hold'em is one of them and opens its own sheet.
TEST(AppScreens, TheSetUpSheetOffersTheGameToPick)
{
    AppScreen s;
    ASSERT_TRUE(s.loadMain(1060, 800)) << s.errors().toStdString();
    s.passSplash();
    AppModel* m = appModel(s);
    struct Case {
        const char* room;
        QStringList games;
        const char* picked;
    };
    // The poker room has to come last, because its sheet is left open and the Hold'em step after
    // the loop clicks a segment in it.
    for (const Case& c : {Case{"twentyOne", {"blackjack"}, "blackjack"},
                          Case{"pokerRoom", {"stayFold", "holdem"}, "stayFold"}}) {
        m->enterRoom(QString::fromUtf8(c.room));
        s.wait(40);
        ASSERT_TRUE(s.clickItem("setupCard")) << c.room;
        s.wait(40);
        QQuickItem* picker = s.item("gamePicker");
        ASSERT_NE(picker, nullptr) << c.room;
        EXPECT_TRUE(picker->isVisible()) << c.room;
        QStringList games;
        for (const QVariant& choice : picker->property("choices").toList()) {
            games << choice.toMap().value("value").toString();
        }
        // Lists compare in order, so this checks the sequence of the choices as well as which
        // games are offered.
        EXPECT_EQ(games, c.games) << c.room;
        EXPECT_EQ(picker->property("value").toString(), QString::fromUtf8(c.picked)) << c.room;
        // Each segment is named after its choice's value, so a game that is listed but not drawn
        // fails here.
        for (const QString& game : games) ASSERT_NE(s.item("segment_" + game), nullptr) << game.toStdString();
        s.shot(std::string("app-setup-") + c.room);
    }
    // Texas Hold'em hands over to the Hold'em sheet, ready for a sit-and-go.
    ASSERT_TRUE(s.clickItem("segment_holdem"));
    s.wait(40);
    // Both sheets are checked, because the Hold'em sheet has to replace the general one and not
    // open on top of it.
    EXPECT_FALSE(s.item("setupSheet")->isVisible());
    ASSERT_TRUE(s.item("pokerSetupSheet")->isVisible());
    EXPECT_EQ(s.item("formatPicker")->property("value").toString(), QStringLiteral("sng"));
}
