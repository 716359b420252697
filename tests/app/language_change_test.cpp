// The language changed while the program runs: the overlays that outlive the screens (the
// replace question) speak the new language, with the saved game's line made in it, and a game
// saved in one language and continued in another calls the player by the new language's word.

#include "app_screen.hpp"

#include "app/app_model.hpp"
#include "core/localizer.hpp"
#include "poker/game_mode.hpp"
#include "profile/settings_store.hpp"
#include "table/saved_poker_store.hpp"

#include <gtest/gtest.h>

#include <QQmlEngine>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

QString shownText(AppScreen& s, const char* name)
{
    QQuickItem* it = s.item(QString::fromLatin1(name));
    return it ? it->property("text").toString() : QString();
}

} // namespace

TEST(LanguageChange, TheReplaceQuestionAndAContinuedGameFollowTheLanguage)
{
    useFreshProfileFolders();
    SettingsStore::shared().setAppLanguage(AppLanguage::en);
    AppScreen s;
    ASSERT_TRUE(s.loadMain(1060, 720)) << s.errors().toStdString();
    s.passSplash();
    AppModel* m = appModel(s);
    ASSERT_NE(m, nullptr);

    // A cash game in English, kept once its first hand is over.
    m->startPoker(QStringLiteral("cash"), QStringLiteral("standard"), 6);
    s.advance(0.5);
    ASSERT_EQ(m->screen(), QStringLiteral("poker"));
    for (int i = 0; i < 4000 && !SavedPokerStore::shared().game(); ++i) {
        QQuickItem* fold = s.item(QStringLiteral("foldButton"));
        if (fold && fold->isVisible() && fold->isEnabled()) s.clickItem(QStringLiteral("foldButton"));
        s.advance(0.25);
    }
    ASSERT_TRUE(SavedPokerStore::shared().game());
    m->leaveGame();
    s.advance(0.5);

    const auto askToReplace = [&](const std::string& picture) {
        m->startPoker(QStringLiteral("sng"), QStringLiteral("standard"), 6);
        s.advance(0.3);
        s.wait(300);
        ASSERT_TRUE(m->replaceQuestion());
        EXPECT_EQ(shownText(s, "dialogTitle").toStdString(), tr("A saved game will be replaced"));
        EXPECT_EQ(shownText(s, "dialogMessage").toStdString(),
                  GameMode::cash(6).title() + " \u00B7 " + trf("Hand %lld", {static_cast<long long>(
                                                                  SavedPokerStore::shared().game()->handNumber)}));
        EXPECT_EQ(shownText(s, "dialogConfirm").toStdString(), tr("Start New Table"));
        EXPECT_EQ(shownText(s, "dialogCancel").toStdString(), tr("Cancel"));
        s.shot(picture);
        ASSERT_TRUE(s.clickItem(QStringLiteral("dialogCancel")));
        s.advance(0.3);
        EXPECT_FALSE(m->replaceQuestion());
    };

    // German, then Japanese, each asked in its own words.
    SettingsStore::shared().setAppLanguage(AppLanguage::de);
    s.advance(0.3);
    ASSERT_EQ(tr("Start New Table"), "Neuer Tisch");
    askToReplace("app-replace-question-de-1060x720");
    SettingsStore::shared().setAppLanguage(AppLanguage::ja);
    s.advance(0.3);
    askToReplace("app-replace-question-ja-1060x720");

    // The English game continued in Japanese: the player's seat reads あなた, not "You".
    m->continuePoker();
    s.advance(1.0);
    ASSERT_EQ(m->screen(), QStringLiteral("poker"));
    const QStringList texts = s.texts();
    EXPECT_TRUE(texts.contains(QString::fromStdString(tr("You")))) << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("You"))) << texts.join(QStringLiteral(" | ")).toStdString();
    s.shot("app-continued-ja-1060x720");
    m->leaveGame();
    s.advance(0.5);
    SettingsStore::shared().setAppLanguage(AppLanguage::en);
}
