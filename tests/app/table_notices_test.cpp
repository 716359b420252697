// The notices at the top of a poker table: the table's own banner (a milestone, the blinds
// going up), the dealer's word and the progress toast that the window lays over every screen.
// A Sit & Go's last hand brings them at once (the finishing place, a milestone, the dealer's
// word on the pot): the banner then stands below the toast, where both can be read, the dealer
// keeps the word rather than show it through the toast, and both come back when the toast has
// gone. In German, whose lines are long.
#include "app_screen.hpp"

#include "app/app_model.hpp"
#include "core/localizer.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"

#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantMap>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

TEST(TableNotices, TheTableBannerStandsBelowAProgressToast)
{
    useFreshProfileFolders();
    SettingsStore::shared().setAppLanguage(AppLanguage::de);
    AppScreen s;
    ASSERT_TRUE(s.loadMain(1060, 720)) << s.errors().toStdString();
    s.passSplash();
    auto* m = s.engine().singletonInstance<AppModel*>(qmlTypeId("Parlorix.App", 1, 0, "AppModel"));
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(s.clickItem(QStringLiteral("door_pokerRoom")));
    s.advance(0.3);
    ASSERT_TRUE(s.clickItem(QStringLiteral("sitAndGoTile")));
    s.advance(0.3);
    ASSERT_TRUE(s.clickItem(QStringLiteral("playNow")));
    s.advance(0.3);
    ASSERT_EQ(m->screen(), QStringLiteral("poker"));

    QQuickItem* banner = s.item(QStringLiteral("tableBanner"));
    ASSERT_NE(banner, nullptr);
    // The banner as a milestone shows it (its text comes from the table's effects).
    banner->setProperty("banner", QVariantMap{{"icon", "checkmark.seal.fill"},
                                              {"title", QString::fromStdString(tr("IN THE MONEY"))},
                                              {"subtitle", QString::fromStdString(tr("Everyone left has won something."))}});
    banner->setVisible(true);
    s.wait(300);
    const double restingY = banner->y(); // just under the table's top edge
    QQuickItem* speech = s.item(QStringLiteral("dealerSpeech"));
    ASSERT_NE(speech, nullptr);
    speech->setProperty("text", QString::fromStdString(tr("What a pot!")));
    s.wait(300);
    ASSERT_TRUE(speech->isVisible());

    ProgressStore::shared().pushToast(ProgressToast::make(ProgressToast::Kind::xp, "rosette", trf("Finished 2nd +%lld XP", {50LL}),
                                                          trf("Out of %lld players", {6LL})));
    s.advance(0.2); // the table lets it out once nothing it shows is pending
    s.wait(700);    // the card's spring and the banner's step run on Qt's clock
    QQuickItem* card = s.item(QStringLiteral("toastCard"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isVisible());
    EXPECT_GE(sceneRect(banner).top(), sceneRect(card).bottom()) << "the banner lies under the toast";
    EXPECT_TRUE(!speech->isVisible() || !sceneRect(speech).intersects(sceneRect(card)))
        << "the dealer's word shows through the toast";
    s.shot("table-notices-toastAndBanner");

    // Once the toast has gone, the banner is back in its place.
    ProgressStore::shared().reset();
    s.advance(0.2);
    s.wait(700);
    EXPECT_DOUBLE_EQ(banner->y(), restingY);
    EXPECT_TRUE(speech->isVisible());
    SettingsStore::shared().setAppLanguage(AppLanguage::en);
}
