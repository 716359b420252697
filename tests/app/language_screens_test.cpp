#include "app_screen.hpp"

#include "app/app_model.hpp"
#include "cardtables/nearby_world.hpp"
#include "core/app_lifecycle.hpp"
#include "core/localizer.hpp"
#include "profile/app_language.hpp"
#include "profile/settings_store.hpp"
#include "profile/translation_tables.hpp"
#include "support/language_tables.hpp"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// Shown texts that are English although the table has them: a text that reached the screen
// without being looked up.
QStringList untranslated(AppScreen& s, const Localizer::Table& table)
{
    QStringList out;
    for (const QString& shown : s.texts()) {
        const auto it = table.find(shown.toStdString());
        if (it != table.end() && it->second != it->first) out.append(shown);
    }
    return out;
}

// Texts that run past their own box: wider than the width they were given (or taller than the
// height) without being cut short with an ellipsis or clipped on purpose.
void gatherOverflows(QQuickItem* at, QStringList& out)
{
    if (!at || !at->isVisible() || at->opacity() <= 0) return;
    if (at->inherits("QQuickText") && !at->property("text").toString().isEmpty() && !at->clip()) {
        const double contentWidth = at->property("contentWidth").toDouble();
        const double contentHeight = at->property("contentHeight").toDouble();
        const bool elided = at->property("elide").toInt() != Qt::ElideNone || at->property("truncated").toBool();
        const bool wide = at->width() > 0 && contentWidth > at->width() + 1.5;
        const bool tall = at->height() > 0 && contentHeight > at->height() + 1.5 && at->property("wrapMode").toInt() != 0;
        if (!elided && (wide || tall)) {
            out.append(QStringLiteral("\"%1\" needs %2×%3, has %4×%5")
                           .arg(at->property("text").toString())
                           .arg(contentWidth, 0, 'f', 0)
                           .arg(contentHeight, 0, 'f', 0)
                           .arg(at->width(), 0, 'f', 0)
                           .arg(at->height(), 0, 'f', 0));
        }
    }
    for (QQuickItem* child : at->childItems()) gatherOverflows(child, out);
}

// Moves on until the named button can be pressed; false when it never can.
bool shownAndEnabled(AppScreen& s, const char* name)
{
    QQuickItem* b = s.item(QString::fromUtf8(name));
    return b && b->isVisible() && b->isEnabled();
}

// Waits for a button; false when it does not come, or as soon as `instead` (a button that comes
// in its place) shows.
bool waitForButton(AppScreen& s, const char* name, int steps, const char* instead = nullptr)
{
    for (int i = 0; i < steps; ++i) {
        if (shownAndEnabled(s, name)) return true;
        if (instead && shownAndEnabled(s, instead)) return false;
        s.advance(0.25);
    }
    return false;
}

class LanguageScreens : public ::testing::TestWithParam<std::string> {};

} // namespace

// A player of each language through the main screens at the small window: the concourse, the
// poker room, its set-up sheet, a sit-and-go table when the player is asked to act and its
// leave question, the settings and their language menu, the statistics, Stay or Fold at the
// player's turn, 21, a solitaire, 2048, the host's lobby and the list of nearby tables. No shown
// text is English when the language translates it, and no text runs past its box; the pictures
// show the rest.
TEST_P(LanguageScreens, MainScreensAtTheSmallSize)
{
    const std::string code = GetParam();
    const auto language = appLanguageFromRaw(code);
    ASSERT_TRUE(language) << code;
    HostOnlyTransport transport;
    setNearbyTransport(&transport);
    useFreshProfileFolders();
    SettingsStore::shared().setAppLanguage(*language);
    ASSERT_EQ(Localizer::shared().languageCode(), code);
    const auto table = Localizer::parseTable(bundledTranslationTable(code).value_or(""));
    ASSERT_TRUE(table && !table->empty()) << code;

    {
        AppScreen s;
        ASSERT_TRUE(s.loadMain(440, 780)) << s.errors().toStdString();
        s.passSplash();
        AppModel* m = appModel(s);
        ASSERT_NE(m, nullptr);
        const auto check = [&](const std::string& screen) {
            s.shot("app-" + code + "-" + screen + "-small");
            const QStringList english = untranslated(s, *table);
            EXPECT_TRUE(english.isEmpty()) << screen << ": " << english.join(QStringLiteral(" | ")).toStdString();
            QStringList overflows;
            gatherOverflows(s.window()->contentItem(), overflows); // with the menus over the screen
            EXPECT_TRUE(overflows.isEmpty()) << screen << ": " << overflows.join(QStringLiteral(" | ")).toStdString();
        };

        check("concourse");

        // The poker room, its sit-and-go sheet and the table when the player is asked to act.
        ASSERT_TRUE(s.clickItem(QStringLiteral("door_pokerRoom")));
        s.advance(0.3);
        check("room");
        ASSERT_TRUE(s.clickItem(QStringLiteral("sitAndGoTile")));
        s.advance(0.3);
        check("poker-setup");
        ASSERT_TRUE(s.clickItem(QStringLiteral("playNow")));
        s.advance(0.3);
        ASSERT_EQ(m->screen(), QStringLiteral("poker"));
        // The deal is random: play on (calling) until the player is asked to act, with a guard.
        bool asked = false;
        for (int hand = 0; hand < 40 && !asked; ++hand) {
            asked = waitForButton(s, "checkCallButton", 60);
        }
        ASSERT_TRUE(asked) << "the player was never asked to act";
        check("poker-table");
        ASSERT_TRUE(s.clickItem(QStringLiteral("backButton")));
        s.advance(0.3);
        s.wait(300);
        check("poker-leave");
        ASSERT_TRUE(s.clickItem(QStringLiteral("dialogConfirm")));
        s.advance(0.5);

        // The host's lobby of a table for friends nearby, from the same sheet.
        ASSERT_TRUE(s.clickItem(QStringLiteral("sitAndGoTile")));
        s.advance(0.3);
        ASSERT_TRUE(s.clickItem(QStringLiteral("waitForPlayers")));
        s.advance(0.5);
        // A hand of the solo game may have finished and been kept: hosting then asks first
        // (whether it did depends on the random deal, so the question is not pictured).
        if (m->replaceQuestion()) {
            s.wait(300);
            m->answerReplace(true);
            s.advance(0.5);
        }
        ASSERT_EQ(m->screen(), QStringLiteral("hostPoker"));
        check("host-lobby");
        m->leaveGame();
        s.advance(1.0);

        // The list of tables nearby.
        m->showJoin();
        s.advance(0.5);
        check("join-list");
        m->backToLobby();
        s.advance(0.5);

        // The settings and statistics sheets.
        ASSERT_TRUE(s.clickItem(QStringLiteral("menu_settings")));
        s.advance(0.3);
        check("settings");
        // Its language menu: every language's own name in its own script, none as boxes.
        ASSERT_TRUE(s.clickItem(QStringLiteral("menuOpener")));
        s.advance(0.3);
        check("languages");
        ASSERT_TRUE(s.clickItem(QString::fromStdString("choice_" + code)));
        s.advance(0.3);
        ASSERT_TRUE(s.clickItem(QStringLiteral("doneButton")));
        s.advance(0.3);
        ASSERT_TRUE(s.clickItem(QStringLiteral("menu_stats")));
        s.advance(0.3);
        check("stats");
        ASSERT_TRUE(s.clickItem(QStringLiteral("doneButton")));
        s.advance(0.3);

        // Stay or Fold, at the player's first choice.
        m->startStay(false);
        s.advance(0.5);
        // The deal's cards fly on Qt's own clock, which a busy machine slows: generous steps. The
        // deal is random: the computers can all fold before the player's turn, and then the next
        // hand is dealt.
        bool stayAsked = false;
        for (int hand = 0; hand < 5 && !stayAsked; ++hand) {
            stayAsked = waitForButton(s, "stayButton", 800, "nextHandButton");
            if (!stayAsked && s.clickItem(QStringLiteral("nextHandButton"))) s.advance(0.5);
        }
        ASSERT_TRUE(stayAsked) << "Stay or Fold never asked the player; on screen: "
                               << s.texts().join(QStringLiteral(" | ")).toStdString();
        check("stay");
        m->leaveGame();
        s.advance(0.5);

        // 21, when the player is dealt in.
        m->startCards(QStringLiteral("blackjack"));
        s.advance(0.5);
        ASSERT_TRUE(waitForButton(s, "dealButton", 40));
        ASSERT_TRUE(s.clickItem(QStringLiteral("dealButton")));
        waitForButton(s, "hitButton", 40);
        check("21");
        m->leaveGame();
        s.advance(0.5);

        // A solitaire and 2048.
        m->startCards(QStringLiteral("solitaire"));
        s.advance(1.0);
        check("solitaire");
        m->leaveGame();
        s.advance(0.5);
        m->startCards(QStringLiteral("twenty48"));
        s.advance(1.0);
        check("2048");
        m->leaveGame();
        s.advance(1.0);
    }
    setNearbyTransport(nullptr);
    SettingsStore::shared().setAppLanguage(AppLanguage::en);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, LanguageScreens, ::testing::ValuesIn(translatedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
