#include "app_screen.hpp"

#include "app/app_model.hpp"
#include "app/app_setup.hpp"
#include "profile/settings_store.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;

// The program as a player meets it, from a fresh profile: the splash, the rooms, the settings.
TEST(Program, FreshProfileFromSplashToSettings)
{
    useFreshProfileFolders();
    AppSetup setup(QStringList{QStringLiteral("parlorix")});
    AppScreen s;
    ASSERT_TRUE(s.loadMain(1060, 800)) << s.errors().toStdString();
    auto* m = appModel(s);
    ASSERT_NE(m, nullptr);

    // The splash covers the concourse, which is already live beneath it.
    QQuickItem* splash = s.item("splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_NE(s.item("concourse"), nullptr);
    s.shot("app-program-splash-large");
    s.advance(1.0);
    EXPECT_TRUE(m->splashShowing());
    s.advance(0.4);
    EXPECT_FALSE(m->splashShowing());
    EXPECT_TRUE(s.waitUntil([&] { return !splash->isVisible(); })) << "the splash fades out";

    // Each room, through its door, and back.
    for (const char* room : {"pokerRoom", "twentyOne", "solitaire"}) {
        ASSERT_TRUE(s.clickItem(QStringLiteral("door_") + QString::fromUtf8(room))) << room;
        EXPECT_EQ(m->screen(), QStringLiteral("room"));
        EXPECT_EQ(m->room(), QString::fromUtf8(room));
        ASSERT_TRUE(s.clickItem(QStringLiteral("backButton")));
        EXPECT_EQ(m->screen(), QStringLiteral("menu"));
    }

    // Settings: the language.
    ASSERT_TRUE(s.clickItem(QStringLiteral("menu_settings")));
    ASSERT_NE(s.item("settingsView"), nullptr);
    ASSERT_TRUE(s.clickItem(QStringLiteral("menuOpener")));
    ASSERT_TRUE(s.clickItem(QStringLiteral("choice_de")));
    EXPECT_EQ(SettingsStore::shared().appLanguage(), AppLanguage::de);
    s.wait(50);
    EXPECT_TRUE(s.texts().contains(QStringLiteral("Einstellungen"))) << s.texts().join("|").toStdString();
    s.shot("app-program-settings-german-large");
    ASSERT_TRUE(s.clickItem(QStringLiteral("doneButton")));
    EXPECT_TRUE(s.texts().contains(QStringLiteral("Einstellungen"))) << "the menu button under the sheet";

    // The style sheet: the felt.
    ASSERT_TRUE(s.clickItem(QStringLiteral("menu_style")));
    ASSERT_NE(s.item("customizeView"), nullptr);
    EXPECT_EQ(SettingsStore::shared().feltStyle(), FeltStyle::jade);
    ASSERT_TRUE(s.clickItem(QStringLiteral("felt_midnight")));
    EXPECT_EQ(SettingsStore::shared().feltStyle(), FeltStyle::midnight);
    EXPECT_TRUE(s.item("felt_midnight")->property("selected").toBool());
    EXPECT_FALSE(s.item("felt_jade")->property("selected").toBool());
    // A locked felt cannot be chosen.
    ASSERT_TRUE(s.clickItem(QStringLiteral("felt_ember")));
    EXPECT_EQ(SettingsStore::shared().feltStyle(), FeltStyle::midnight);
    s.shot("app-program-style-midnight-large");
    ASSERT_TRUE(s.clickItem(QStringLiteral("doneButton")));

    // Both were stored in the fresh profile's defaults file.
    SettingsStore::shared().setAppLanguage(AppLanguage::en);
}
