// The notices at the top of a poker table: the table's own banner (a milestone, the blinds
// going up), the dealer's word and the progress toast that the window lays over every screen.
// A Sit & Go's last hand brings them at once (the finishing place, a milestone, the dealer's
// word on the pot). At every usual window size neither notice lies on a seat, on the dealer's
// name or on the other notice, the dealer keeps a word that would show through the toast, and
// everything is back in its place when the toast has gone. In German, whose lines are long.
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

// The program's own window on a small laptop (1060 wide, held to the screen's height) and the
// window made to fill the usual screens.
const WindowSize kWindows[] = {{1060, 720, "1060x720"}, {1366, 768, "1366x768"}, {1920, 1080, "1920x1080"}};

QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QQuickItem* child(QQuickItem* at, const QString& name)
{
    for (QQuickItem* c : at->childItems()) {
        if (c->objectName() == name) return c;
        if (QQuickItem* found = child(c, name)) return found;
    }
    return nullptr;
}

bool shown(QQuickItem* item)
{
    return item && item->isVisible() && item->opacity() > 0.01;
}

// What a notice of this scene rectangle lies on: the seats' avatars, plates and shown cards,
// and the dealer's name.
std::string coveredBy(AppScreen& s, const QRectF& notice)
{
    QStringList out;
    const auto check = [&](QQuickItem* item, const QString& what) {
        if (shown(item) && sceneRect(item).intersects(notice)) out << what;
    };
    for (int i = 0; i < 10; ++i) {
        QQuickItem* seat = s.item(QStringLiteral("seat%1").arg(i));
        if (!shown(seat)) continue;
        check(child(seat, QStringLiteral("seatAvatar")), QStringLiteral("seat %1's avatar").arg(i));
        check(child(seat, QStringLiteral("namePlate")), QStringLiteral("seat %1's plate").arg(i));
        check(child(seat, QStringLiteral("cardRow")), QStringLiteral("seat %1's cards").arg(i));
    }
    if (QQuickItem* dealer = s.item(QStringLiteral("stageDealer")); shown(dealer)) {
        check(child(dealer, QStringLiteral("nameTag")), QStringLiteral("the dealer's name"));
    }
    return out.join(QStringLiteral(", ")).toStdString();
}

} // namespace

TEST(TableNotices, NeitherTheBannerNorAProgressToastCoversASeatOrTheOtherNotice)
{
    useFreshProfileFolders();
    SettingsStore::shared().setAppLanguage(AppLanguage::de);
    AppScreen s;
    ASSERT_TRUE(s.loadMain(1060, 720)) << s.errors().toStdString();
    s.passSplash();
    auto* m = appModel(s);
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
    QQuickItem* speech = s.item(QStringLiteral("dealerSpeech"));
    ASSERT_NE(speech, nullptr);
    // The banner as a milestone shows it. Its text comes from the table's effects, which
    // republish now and then: shown again when they have taken it down.
    const auto showMilestone = [&] {
        if (banner->isVisible() && !banner->property("banner").toMap().isEmpty()) return;
        banner->setProperty("banner", QVariantMap{{"icon", "checkmark.seal.fill"},
                                                  {"title", QString::fromStdString(tr("IN THE MONEY"))},
                                                  {"subtitle", QString::fromStdString(tr("Everyone left has won something."))}});
        banner->setVisible(true);
        s.wait(300);
    };
    // The banner slides to its resting place (in the window) on Qt's animation clock, which a
    // busy machine slows: the checks wait until it is there.
    const auto bannerAtRest = [&] {
        const QPointF resting = banner->property("resting").toRectF().topLeft();
        return (sceneRect(banner).topLeft() - resting).manhattanLength() < 0.01;
    };
    for (const WindowSize& w : kWindows) {
        SCOPED_TRACE(w.name);
        s.resize(w.w, w.h);
        s.wait(300);
        showMilestone();
        EXPECT_TRUE(s.waitUntil(bannerAtRest)) << "the banner comes to rest";
        EXPECT_EQ(coveredBy(s, sceneRect(banner)), "") << "under the banner alone";
        const QRectF bannerAlone = sceneRect(banner);
        s.shot(std::string("table-notices-banner-") + w.name);
        speech->setProperty("text", QString::fromStdString(tr("What a pot!")));
        s.wait(300);
        const bool speaks = speech->isVisible();
        EXPECT_TRUE(!speaks || !sceneRect(speech).intersects(sceneRect(banner)))
            << "the dealer's word shows through the banner";

        ProgressStore::shared().pushToast(ProgressToast::make(ProgressToast::Kind::xp, "rosette",
                                                              trf("Finished 2nd +%lld XP", {50LL}),
                                                              trf("Out of %lld players", {6LL})));
        s.advance(0.2); // the table lets it out once nothing it shows is pending
        s.wait(700);    // the card's spring and the banner's step run on Qt's clock
        showMilestone();
        QQuickItem* card = s.item(QStringLiteral("toastCard"));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->isVisible());
        EXPECT_TRUE(s.waitUntil(bannerAtRest)) << "the banner comes to rest beside the toast";
        EXPECT_EQ(coveredBy(s, sceneRect(card)), "") << "under the toast";
        EXPECT_EQ(coveredBy(s, sceneRect(banner)), "") << "under the banner beside the toast";
        EXPECT_FALSE(sceneRect(banner).intersects(sceneRect(card))) << "the banner lies under the toast";
        EXPECT_TRUE(!speech->isVisible() || !sceneRect(speech).intersects(sceneRect(card)))
            << "the dealer's word shows through the toast";
        EXPECT_TRUE(!speech->isVisible() || !sceneRect(speech).intersects(sceneRect(banner)))
            << "the dealer's word shows through the banner";
        s.shot(std::string("table-notices-toastAndBanner-") + w.name);

        // Once the toast has gone, the banner is back in its place and the dealer speaks.
        ProgressStore::shared().reset();
        s.advance(0.2);
        s.wait(700);
        showMilestone();
        EXPECT_TRUE(s.waitUntil(bannerAtRest)) << "the banner comes back to rest";
        EXPECT_EQ(sceneRect(banner), bannerAlone);
        EXPECT_EQ(speech->isVisible(), speaks);
        banner->setVisible(false);
        speech->setProperty("text", QString());
    }
    SettingsStore::shared().setAppLanguage(AppLanguage::en);
}
