#include "app_screen.hpp"

#include "app/app_model.hpp"
#include "history/hand_history_store.hpp"
#include "profile/settings_store.hpp"

#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQmlError>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

struct Size {
    int w, h;
    const char* name;
};

// Leaves a game screen through its top bar: the back button, then the leave question when the
// game asks one.
void leaveThroughTopBar(AppScreen& s, AppModel* m, const std::string& shotName)
{
    const QString before = m->screen();
    ASSERT_TRUE(s.clickItem(QStringLiteral("backButton")));
    s.advance(0.3);
    // Either the screen is left at once or its question fades in (on Qt's clock, late on a busy
    // machine).
    const auto asked = [&] {
        QQuickItem* confirm = s.item(QStringLiteral("dialogConfirm"));
        return confirm && confirm->isVisible();
    };
    for (int i = 0; i < 100 && m->screen() == before && !asked(); ++i) s.wait(20);
    if (asked()) {
        if (!shotName.empty()) s.shot(shotName);
        ASSERT_TRUE(s.clickItem(QStringLiteral("dialogConfirm")));
    }
    s.advance(0.3);
}

// Opens a sheet with its button, pictures it (when named) and closes it with "Done".
void openAndCloseSheet(AppScreen& s, const char* button, const char* sheet, const std::string& shotName)
{
    ASSERT_TRUE(s.clickItem(QString::fromUtf8(button))) << button;
    s.advance(0.3);
    ASSERT_NE(s.item(QString::fromUtf8(sheet)), nullptr) << sheet;
    if (!shotName.empty()) s.shot(shotName);
    ASSERT_TRUE(s.clickItem(QStringLiteral("doneButton")));
    s.advance(0.3);
}

} // namespace

// A player's first visit, at a small and a large window: into the poker room, a sit-and-go from
// its set-up sheet (the second time over the saved game, so through the replace question), one
// hand played with clicks into the hand history, the history sheet at the table and in the
// room, the leave question, back in the room, "Continue" into the saved table and out; then a
// solitaire, 2048 and a watched Spider from their room, each left again.
TEST(AppJourney, PokerSitAndGoThenSolitaireAnd2048)
{
    std::size_t handsBefore = 0;
    for (const Size size : {Size{440, 780, "small"}, Size{1280, 800, "large"}}) {
        SCOPED_TRACE(size.name);
        AppScreen s;
        ASSERT_TRUE(s.loadMain(size.w, size.h)) << s.errors().toStdString();
        QStringList warnings;
        QObject::connect(&s.engine(), &QQmlEngine::warnings, &s.engine(), [&](const QList<QQmlError>& list) {
            for (const auto& e : list) warnings.append(e.toString());
        });
        s.passSplash();
        AppModel* m = appModel(s);
        const std::string at = std::string("-") + size.name;

        // Into the poker room, and a sit-and-go from its sheet.
        ASSERT_TRUE(s.clickItem(QStringLiteral("door_pokerRoom")));
        s.advance(0.3);
        ASSERT_EQ(m->screen(), QStringLiteral("room"));
        ASSERT_NE(s.item(QStringLiteral("sitAndGoTile")), nullptr);
        s.shot("app-room-poker" + at);
        ASSERT_TRUE(s.clickItem(QStringLiteral("sitAndGoTile")));
        s.advance(0.3);
        s.shot("app-poker-setup" + at);
        ASSERT_TRUE(s.clickItem(QStringLiteral("playNow")));
        s.advance(0.3);
        if (m->replaceQuestion()) {
            s.wait(300); // the dialog's fade-in runs on Qt's clock
            s.shot("app-poker-replace" + at);
            ASSERT_TRUE(s.clickItem(QStringLiteral("dialogConfirm")));
            s.advance(0.3);
        }
        ASSERT_EQ(m->screen(), QStringLiteral("poker"));
        QQuickItem* table = s.item(QStringLiteral("tableView"));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(s.item(QStringLiteral("tableClosed")), nullptr);
        // The table takes the keys (f, c, r, Return) as soon as it shows.
        QQuickItem* focused = s.window()->activeFocusItem();
        EXPECT_TRUE(focused == table || (focused && table->isAncestorOf(focused)))
            << (focused ? focused->objectName().toStdString() + " " + focused->metaObject()->className() : "none");

        // Hands are played, the player checking or making small calls whenever asked, until a
        // hand in which the player acted is kept. The deal is random: a hand can end without the player being
        // asked (everyone folds to the big blind), so one kept hand is not enough.
        handsBefore = HandHistoryStore::shared().records().size();
        std::size_t handsAtFirstTurn = 0;
        bool shotTurn = false;
        const auto kept = [] { return HandHistoryStore::shared().records().size(); };
        for (int guard = 0; guard < 2400 && !(shotTurn && kept() > handsAtFirstTurn); ++guard) {
            QQuickItem* call = s.item(QStringLiteral("checkCallButton"));
            if (call && call->isVisible() && call->isEnabled()) {
                if (!shotTurn) {
                    s.shot("app-poker-table" + at);
                    shotTurn = true;
                    handsAtFirstTurn = kept();
                }
                // Small calls only: calling every shove could lose the whole stack, the game
                // would end, and there would be no game left to continue.
                const QString label = call->property("text").toString();
                bool isAmount = false;
                const qint64 amount = label.mid(5).remove(QLatin1Char(',')).toLongLong(&isAmount);
                const bool small = label == QLatin1String("Check")
                                   || (label.startsWith(QLatin1String("Call ")) && isAmount && amount <= 40);
                s.clickItem(small ? QStringLiteral("checkCallButton") : QStringLiteral("foldButton"));
            }
            s.advance(0.25);
        }
        EXPECT_TRUE(shotTurn) << "the player was never asked to act";
        ASSERT_GT(HandHistoryStore::shared().records().size(), handsBefore) << "the hand was not kept";
        s.advance(1);
        s.shot("app-poker-afterHand" + at);

        // The table's hand history, then the how-to-play sheet.
        openAndCloseSheet(s, "historyButton", "historySheet", "app-poker-history" + at);
        openAndCloseSheet(s, "helpButton", "howToPlayView", "app-poker-help" + at);

        // The leave question, and back in the poker room with the game to continue.
        ASSERT_TRUE(s.clickItem(QStringLiteral("backButton")));
        s.advance(0.3);
        ASSERT_NE(s.item(QStringLiteral("dialogConfirm")), nullptr);
        EXPECT_TRUE(s.texts().contains(QStringLiteral("Leave this game?")));
        s.wait(300);
        s.shot("app-poker-leave" + at);
        ASSERT_TRUE(s.clickItem(QStringLiteral("dialogConfirm")));
        s.advance(0.5);
        EXPECT_EQ(m->screen(), QStringLiteral("room"));
        EXPECT_EQ(m->room(), QStringLiteral("pokerRoom"));
        EXPECT_EQ(m->pokerSession(), nullptr);
        EXPECT_TRUE(m->hasSavedPoker());
        ASSERT_NE(s.item(QStringLiteral("continueTile")), nullptr);

        // The room's own hand-history control.
        openAndCloseSheet(s, "handHistoryTile", "historySheet", "app-room-history" + at);

        // "Continue" resumes the saved table; leaving it asks again and returns to the room.
        ASSERT_TRUE(s.clickItem(QStringLiteral("continueTile")));
        s.advance(0.5);
        ASSERT_EQ(m->screen(), QStringLiteral("poker"));
        ASSERT_NE(s.item(QStringLiteral("tableView")), nullptr);
        EXPECT_FALSE(m->watching());
        leaveThroughTopBar(s, m, "");
        EXPECT_EQ(m->room(), QStringLiteral("pokerRoom"));

        // The solitaire room: Klondike, 2048 and a watched Spider, each left again.
        ASSERT_TRUE(s.clickItem(QStringLiteral("backButton")));
        s.advance(0.3);
        ASSERT_TRUE(s.clickItem(QStringLiteral("door_solitaire")));
        s.advance(0.3);
        s.shot("app-room-solitaire-games" + at);
        struct Tile {
            const char* tile;
            const char* screen;
            const char* shot;
        };
        for (const Tile t : {Tile{"gameTile_solitaire", "solitaireScreen", "app-solitaire-klondike"},
                             Tile{"gameTile_twenty48", "game2048Screen", "app-2048-play"},
                             Tile{"watchTile_spider", "solitaireScreen", "app-solitaire-spiderWatched"}}) {
            SCOPED_TRACE(t.tile);
            ASSERT_TRUE(s.clickItem(QString::fromUtf8(t.tile)));
            s.advance(1.5);
            ASSERT_NE(s.item(QString::fromUtf8(t.screen)), nullptr);
            EXPECT_EQ(s.item(QStringLiteral("tableClosed")), nullptr);
            s.shot(t.shot + at);
            leaveThroughTopBar(s, m, "");
            EXPECT_EQ(m->screen(), QStringLiteral("room"));
            EXPECT_EQ(m->room(), QStringLiteral("solitaire"));
        }
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }
}
