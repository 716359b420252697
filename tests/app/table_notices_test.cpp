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

#include <cmath>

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

// The same, and also the dealer's face and what the dealer and the players say.
std::string coveredByAnything(AppScreen& s, const QRectF& notice)
{
    std::string out = coveredBy(s, notice);
    const auto check = [&](QQuickItem* item, const char* what) {
        if (shown(item) && sceneRect(item).intersects(notice)) out += (out.empty() ? "" : ", ") + std::string(what);
    };
    check(s.item(QStringLiteral("stageDealer")), "the dealer");
    check(s.item(QStringLiteral("dealerSpeech")), "the dealer's word");
    for (int i = 0; i < 10; ++i) check(s.item(QStringLiteral("bubble%1").arg(i)), "a player's word");
    return out;
}

// The toast's card springs down to where it rests on Qt's animation clock, which a busy
// machine slows.
bool toastAtRest(QQuickItem* card)
{
    const QPointF rest = card->parentItem()->property("rest").toPointF();
    return card->opacity() >= 1 && std::abs(card->y() - rest.y()) < 0.5 && std::abs(card->x() - rest.x()) < 0.5;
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

// A progress toast at every table size the poker room deals (two to nine seats) and every usual
// window: it stands clear of the seats, the dealer, her name and what anyone says.
TEST(TableNotices, AToastCoversNoSeatDealerNameOrWordAtAnySeatCount)
{
    for (int seats = 2; seats <= 9; ++seats) {
        for (const WindowSize& w : kWindows) {
            SCOPED_TRACE(std::to_string(seats) + " seats, " + w.name);
            // Each table in a fresh program window of that size, as a player starting it meets it.
            useFreshProfileFolders();
            AppScreen s;
            ASSERT_TRUE(s.loadMain(w.w, w.h)) << s.errors().toStdString();
            s.passSplash();
            auto* m = appModel(s);
            ASSERT_NE(m, nullptr);
            // The toast comes as the table opens (a level reached on the way in): a table holds
            // back only the toasts its hands bring. It stays while it is looked at: a busy
            // machine may take longer than its 3.4 s to lay out the table.
            QObject* lifetime = s.item(QStringLiteral("toastCard"))->parentItem()->findChild<QObject*>(QStringLiteral("toastTimer"));
            ASSERT_NE(lifetime, nullptr);
            lifetime->setProperty("interval", 600000);
            ProgressStore::shared().pushToast(ProgressToast::make(ProgressToast::Kind::xp, "rosette",
                                                                  trf("Finished %lldth +%lld XP", {9LL, 10LL}),
                                                                  trf("Out of %lld players", {9LL})));
            m->startPoker(QStringLiteral("sng"), QStringLiteral("standard"), seats);
            s.advance(0.3);
            ASSERT_EQ(m->screen(), QStringLiteral("poker"));
            QQuickItem* speech = s.item(QStringLiteral("dealerSpeech"));
            ASSERT_NE(speech, nullptr);
            QQuickItem* card = s.item(QStringLiteral("toastCard"));
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(s.waitUntil([&] { return toastAtRest(card); })) << "the toast comes to rest";
            ASSERT_TRUE(shown(card));
            EXPECT_EQ(coveredByAnything(s, sceneRect(card)), "") << "under the toast";
            // A word the dealer says under the toast is kept back, never shown through it.
            EXPECT_TRUE(!shown(speech) || !sceneRect(speech).intersects(sceneRect(card)));
            if (seats == 9 || seats == 2) s.shot("table-notices-toast-" + std::to_string(seats) + "seats-" + w.name);
            ProgressStore::shared().reset();
            s.advance(0.2);
        }
    }
}

// In 21 the notice of a mission done rests clear of the dealer and what she says, in English
// and in German, whose line is longer.
TEST(TableNotices, TwentyOnesMissionToastStaysClearOfTheDealersWord)
{
    for (const AppLanguage language : {AppLanguage::en, AppLanguage::de}) {
        useFreshProfileFolders();
        SettingsStore::shared().setAppLanguage(language);
        AppScreen s;
        ASSERT_TRUE(s.loadMain(1060, 720)) << s.errors().toStdString();
        s.passSplash();
        auto* m = appModel(s);
        ASSERT_NE(m, nullptr);
        m->startCards(QStringLiteral("blackjack"));
        s.advance(1.0);
        for (const WindowSize& w : kWindows) {
            SCOPED_TRACE(std::string(w.name) + (language == AppLanguage::de ? " de" : " en"));
            s.resize(w.w, w.h);
            s.wait(300);
            QQuickItem* speech = s.item(QStringLiteral("dealerSpeech"));
            QQuickItem* dealer = s.item(QStringLiteral("dealer"));
            ASSERT_NE(speech, nullptr);
            ASSERT_NE(dealer, nullptr);
            speech->setProperty("text", QString::fromStdString(tr("Place your bet.")));
            s.wait(300);
            ASSERT_TRUE(shown(speech));
            ProgressStore::shared().pushToast(ProgressToast::make(ProgressToast::Kind::mission, "target",
                                                                  trf("Mission complete +%lld XP", {30LL}),
                                                                  tr("Play 5 hands")));
            s.advance(0.2);
            QQuickItem* card = s.item(QStringLiteral("toastCard"));
            ASSERT_NE(card, nullptr);
            // A table holds the toast back while a board card it shows is still face down.
            for (int i = 0; i < 200 && card->opacity() <= 0; ++i) {
                s.advance(0.1);
                s.wait(10);
                QQuickItem* call = s.item(QStringLiteral("checkCallButton"));
                if (call && shown(call) && call->isEnabled()) s.clickItem(QStringLiteral("checkCallButton"));
            }
            EXPECT_TRUE(s.waitUntil([&] { return toastAtRest(card); })) << "the toast comes to rest";
            ASSERT_TRUE(shown(card));
            EXPECT_FALSE(sceneRect(card).intersects(sceneRect(speech))) << "over the dealer's word";
            EXPECT_FALSE(sceneRect(card).intersects(sceneRect(dealer))) << "over the dealer";
            s.shot(std::string("blackjack-notices-mission-") + (language == AppLanguage::de ? "de-" : "en-") + w.name);
            // The dealer's word goes: the toast stays where it rests, clear as it is, rather than
            // sliding across the table to a place nearer the middle.
            const QRectF rested = sceneRect(card);
            speech->setProperty("shown", false);
            s.advance(0.5);
            s.wait(300);
            ASSERT_TRUE(shown(card));
            EXPECT_NEAR(sceneRect(card).x(), rested.x(), 1.0) << "the toast moved when the word went";
            EXPECT_NEAR(sceneRect(card).y(), rested.y(), 1.0) << "the toast moved when the word went";
            speech->setProperty("shown", true);
            ProgressStore::shared().reset();
            s.advance(0.2);
            s.wait(400);
        }
    }
    SettingsStore::shared().setAppLanguage(AppLanguage::en);
}
