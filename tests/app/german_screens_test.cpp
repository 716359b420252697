#include "app_screen.hpp"

#include "app/app_model.hpp"
#include "core/localizer.hpp"
#include "profile/app_language.hpp"
#include "profile/settings_store.hpp"
#include "profile/translation_tables.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

AppModel* appModel(AppScreen& s)
{
    return s.engine().singletonInstance<AppModel*>(qmlTypeId("Parlorix.App", 1, 0, "AppModel"));
}

// The German table the program carries.
Localizer::Table germanTable()
{
    const auto text = bundledTranslationTable("de");
    EXPECT_TRUE(text);
    return Localizer::parseTable(text.value_or("")).value_or(Localizer::Table{});
}

// Shown texts that are English although the German table has them: a text that reached the
// screen without being looked up.
QStringList untranslated(AppScreen& s, const Localizer::Table& german)
{
    QStringList out;
    for (const QString& shown : s.texts()) {
        const auto it = german.find(shown.toStdString());
        if (it != german.end() && it->second != it->first) out.append(shown);
    }
    return out;
}

// Moves on until the named button can be pressed; false when it never can.
bool waitForButton(AppScreen& s, const char* name, int steps)
{
    for (int i = 0; i < steps; ++i) {
        QQuickItem* b = s.item(QString::fromUtf8(name));
        if (b && b->isVisible() && b->isEnabled()) return true;
        s.advance(0.25);
    }
    return false;
}

} // namespace

// A German player's rooms and tables at the small window: the concourse, the poker room, its
// set-up sheet and a sit-and-go table when the player is asked to act, the settings, a
// Stay or Fold table at the player's turn, a 21 table and 2048. Every shown text that the German
// table translates is shown in German, and the pictures show whether the longer words fit.
TEST(GermanScreens, RoomsTablesAndSheetsAtTheSmallSize)
{
    useFreshProfileFolders();
    SettingsStore::shared().setAppLanguage(AppLanguage::de);
    ASSERT_EQ(Localizer::shared().languageCode(), "de");
    const Localizer::Table german = germanTable();
    ASSERT_FALSE(german.empty());

    AppScreen s;
    ASSERT_TRUE(s.loadMain(440, 780)) << s.errors().toStdString();
    s.passSplash();
    AppModel* m = appModel(s);
    ASSERT_NE(m, nullptr);
    const auto check = [&](const std::string& shotName) {
        s.shot(shotName);
        const QStringList english = untranslated(s, german);
        EXPECT_TRUE(english.isEmpty()) << shotName << ": " << english.join(QStringLiteral(" | ")).toStdString();
    };

    check("app-german-concourse-small");

    // The poker room, its sit-and-go sheet and the table when the player is asked to act.
    ASSERT_TRUE(s.clickItem(QStringLiteral("door_pokerRoom")));
    s.advance(0.3);
    check("app-german-room-poker-small");
    ASSERT_TRUE(s.clickItem(QStringLiteral("sitAndGoTile")));
    s.advance(0.3);
    check("app-german-poker-setup-small");
    ASSERT_TRUE(s.clickItem(QStringLiteral("playNow")));
    s.advance(0.3);
    ASSERT_EQ(m->screen(), QStringLiteral("poker"));
    // The deal is random: play on (calling) until the player is asked to act, with a guard.
    bool asked = false;
    for (int hand = 0; hand < 40 && !asked; ++hand) {
        asked = waitForButton(s, "checkCallButton", 60);
    }
    ASSERT_TRUE(asked) << "the player was never asked to act";
    check("app-german-poker-table-small");
    ASSERT_TRUE(s.clickItem(QStringLiteral("backButton")));
    s.advance(0.3);
    s.wait(300);
    check("app-german-poker-leave-small");
    ASSERT_TRUE(s.clickItem(QStringLiteral("dialogConfirm")));
    s.advance(0.5);
    ASSERT_TRUE(s.clickItem(QStringLiteral("backButton")));
    s.advance(0.3);

    // The settings sheet.
    ASSERT_TRUE(s.clickItem(QStringLiteral("menu_settings")));
    s.advance(0.3);
    check("app-german-settings-small");
    ASSERT_TRUE(s.clickItem(QStringLiteral("doneButton")));
    s.advance(0.3);

    // Stay or Fold, at the player's first choice.
    m->startStay(false);
    s.advance(0.5);
    ASSERT_TRUE(waitForButton(s, "stayButton", 200)) << "Stay or Fold never asked the player";
    check("app-german-stay-choosing-small");
    m->leaveGame();
    s.advance(0.5);

    // 21, before and after the player is dealt in.
    m->startCards(QStringLiteral("blackjack"));
    s.advance(0.5);
    ASSERT_TRUE(waitForButton(s, "dealButton", 40));
    check("app-german-21-ready-small");
    ASSERT_TRUE(s.clickItem(QStringLiteral("dealButton")));
    waitForButton(s, "hitButton", 40);
    check("app-german-21-turn-small");
    m->leaveGame();
    s.advance(0.5);

    // 2048.
    m->startCards(QStringLiteral("twenty48"));
    s.advance(1.0);
    check("app-german-2048-small");
    m->leaveGame();
    s.advance(0.5);

    SettingsStore::shared().setAppLanguage(AppLanguage::en);
}
