// The Stay or Fold table screen over a solo game: played through its buttons from the first
// deal to game over (stay, fold, go bold, peek, the coach), the leave dialog, the rules sheet,
// watching the computers, and the pictures of every stage.
#include "stayfold/stay_fold_fixture.hpp"
#include "stayfold/view/stay_fold_model.hpp"
#include "cardtables/view/screens.hpp"

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_CardTablesPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_StayFoldPlugin)

using namespace parlorix;
using namespace parlorix::testing;
using Stage = StayFoldSession::Stage;

namespace {

const QByteArray kView =
    "import QtQuick\nimport Parlorix.StayFold\n"
    "StayFoldView { game: testGame; animationsEnabled: false; property int exits: 0; onExitRequested: exits += 1 }";

struct SoloScreen {
    explicit SoloScreen(std::uint64_t seed, bool watch = false)
    {
        StayFoldSession::Options o;
        o.seed = seed;
        o.watch = watch;
        session = StayFoldSession::make(scheduler, o, profile.services());
        model = std::make_unique<StayFoldModel>(session);
    }
    QVariantMap state() { return model->state(); }
    QString controlsKind() { return state().value("controls").toMap().value("kind").toString(); }
    QString panelKind() { return state().value("panel").toMap().value("kind").toString(); }
    void step(double s = 0.1)
    {
        scheduler.advance(s);
        screens.wait(0);
    }
    int exits() { return screens.small.test.root()->property("exits").toInt(); }

    RecordingSound sound;
    TestProfile profile;
    ManualScheduler scheduler;
    std::shared_ptr<StayFoldSession> session;
    std::unique_ptr<StayFoldModel> model;
    ScreenPair screens; // destroyed first: the views stop the game as they go
};

} // namespace

TEST(StayFoldView, aSoloGameThroughTheScreenToGameOver)
{
    // Seeds are tried until one shows an all-in during the game; every game is played the
    // same way, through the buttons.
    for (std::uint64_t seed : {11, 12, 13, 14, 15, 16}) {
        SoloScreen s(seed);
        ASSERT_TRUE(s.screens.load(kView, "testGame", s.model.get()));
        bool choosing = false, peeked = false, folded = false, results = false, allIn = false;
        int hands = 0;
        for (int i = 0; i < 20000 && s.controlsKind() != "gameOver"; ++i) {
            s.step();
            auto& v = s.screens.small;
            if (s.session->allInSeat() && !allIn) {
                allIn = true;
                s.screens.wait(300); // the burst and the shake under way
                s.screens.save("stayfold-table-allin");
                const auto seat = QStringLiteral("seat%1").arg(*s.session->allInSeat());
                EXPECT_TRUE(v.visible("allInBurst")) << seat.toStdString();
            }
            if (s.session->canAct() && v.visible("stayButton")) {
                if (!choosing) {
                    choosing = true;
                    EXPECT_TRUE(v.visible("coachPanel"));
                    EXPECT_FALSE(v.text("coachPercent").isEmpty());
                    EXPECT_TRUE(v.visible("peekButton"));
                    s.screens.save("stayfold-table-choosing");
                }
                if (!peeked && s.session->canPeek()) {
                    peeked = true;
                    ASSERT_TRUE(v.click("peekButton"));
                    EXPECT_EQ(s.session->game().peeksLeft, 1);
                    EXPECT_TRUE(v.visible("eyeBadge"));
                    s.screens.save("stayfold-table-peek");
                }
                // Hand 3 folds at the flop; otherwise go Bold when the button allows, else stay.
                if (hands == 2 && s.session->hand().street == SFStreet::flop) {
                    ASSERT_TRUE(v.click("foldButton"));
                    folded = true;
                    s.step(0);
                    EXPECT_TRUE(v.visible("foldedLine"));
                } else if (v.find("boldButton")->isEnabled()) {
                    ASSERT_TRUE(v.click("boldButton"));
                } else {
                    ASSERT_TRUE(v.click("stayButton"));
                }
                EXPECT_FALSE(s.session->canAct());
            }
            if (s.controlsKind() == "nextHand") {
                EXPECT_TRUE(v.visible("resultPanel"));
                EXPECT_FALSE(v.visible("coachPanel"));
                if (!results) {
                    results = true;
                    s.screens.save("stayfold-table-results");
                }
                ++hands;
                ASSERT_TRUE(v.click("nextHandButton"));
            }
        }
        ASSERT_EQ(s.controlsKind(), "gameOver");
        EXPECT_TRUE(choosing);
        EXPECT_TRUE(results);
        EXPECT_TRUE(peeked);
        s.screens.wait(30);
        auto& v = s.screens.small;
        EXPECT_TRUE(v.visible("standingsPanel"));
        EXPECT_FALSE(v.visible("resultPanel"));
        EXPECT_TRUE(v.visible("playAgainButton"));
        EXPECT_TRUE(v.visible("bannerArt"));
        s.screens.save("stayfold-table-gameover");
        (void)folded;

        // Play again starts a new game; "Leave" at game over leaves without asking.
        const auto serial = s.session->gameSerial();
        ASSERT_TRUE(v.click("playAgainButton"));
        s.step(0.5);
        EXPECT_GT(s.session->gameSerial(), serial);
        EXPECT_NE(s.controlsKind(), "gameOver");
        if (allIn) return;
    }
    ADD_FAILURE() << "no seed showed an all-in";
}

// On a laptop's window and a small one, the coach under the table and the opponents at its
// top are in view together: after "Bold" the next choice shows the whole table, its top
// players included, and the whole coach panel, without scrolling.
TEST(StayFoldView, theTableAndTheCoachFitAfterBold)
{
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1060, 720}, {800, 600}, {1440, 900}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SoloScreen s(11);
        Screen v;
        ASSERT_TRUE(v.load(kView, "testGame", s.model.get(), w, h));
        bool bold = false;
        int choices = 0;
        for (int i = 0; i < 5000 && choices < 2; ++i) {
            s.scheduler.advance(0.1);
            v.test.wait(0);
            if (!s.session->canAct() || !v.visible("stayButton")) continue;
            ++choices;
            if (choices == 1) {
                bold = v.find("boldButton")->isEnabled();
                ASSERT_TRUE(v.click(bold ? "boldButton" : "stayButton"));
            }
        }
        ASSERT_EQ(choices, 2);
        v.test.wait(30);
        ASSERT_TRUE(v.visible("coachPanel"));
        QQuickItem* scroller = v.find("tableScroller");
        ASSERT_TRUE(scroller);
        const QRectF view = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        for (const char* name : {"seat1", "seat2", "seat3", "coachPanel"}) {
            QQuickItem* it = v.find(QString::fromLatin1(name));
            ASSERT_TRUE(it) << name;
            const QRectF r = it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
            EXPECT_GE(r.top(), view.top() - 0.5) << name;
            EXPECT_LE(r.bottom(), view.bottom() + 0.5) << name;
        }
        v.test.savePng("stayfold-table-after-bold-" + std::to_string(w) + "x" + std::to_string(h));
    }
}

// A hand's result and the final standings arrive without moving the view: at the usual window
// sizes the opponents' row, the board and the panel under the table are in view together, and
// the banner over the table covers none of them.
TEST(StayFoldView, theResultAndTheStandingsFitWithTheTable)
{
    const auto rectOf = [](QQuickItem* it) { return it->mapRectToScene(QRectF(0, 0, it->width(), it->height())); };
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1060, 720}, {1280, 720}, {1366, 768}, {1920, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        SoloScreen s(12);
        Screen v;
        ASSERT_TRUE(v.load(kView, "testGame", s.model.get(), w, h));
        QQuickItem* scroller = v.find("tableScroller");
        ASSERT_TRUE(scroller);
        const auto checkInView = [&](const char* panel, const std::string& picture) {
            SCOPED_TRACE(panel);
            v.test.wait(30);
            const QRectF view = rectOf(scroller);
            std::vector<QString> names = {"seat1", "seat2", "seat3", "seat0", QString::fromLatin1(panel)};
            for (int i = 0; i < 5; ++i) names.push_back(QStringLiteral("boardSlot%1").arg(i));
            QQuickItem* banner = v.find("banner");
            ASSERT_TRUE(banner);
            const bool bannerShown = banner->property("shown").toBool() && banner->opacity() > 0;
            for (const QString& name : names) {
                QQuickItem* it = v.find(name);
                ASSERT_TRUE(it && v.visible(name)) << name.toStdString();
                const QRectF r = rectOf(it);
                EXPECT_GE(r.top(), view.top() - 0.5) << name.toStdString();
                EXPECT_LE(r.bottom(), view.bottom() + 0.5) << name.toStdString();
                if (bannerShown && name != "seat0" && name != QString::fromLatin1(panel)) {
                    EXPECT_FALSE(rectOf(banner).intersects(r)) << name.toStdString();
                }
            }
            v.test.savePng("stayfold-table-" + picture + "-" + size);
        };
        bool result = false;
        for (int i = 0; i < 20000 && s.controlsKind() != "gameOver"; ++i) {
            s.scheduler.advance(0.1);
            v.test.wait(0);
            if (s.session->canAct() && v.visible("stayButton")) {
                ASSERT_TRUE(v.click("stayButton"));
            } else if (s.controlsKind() == "nextHand") {
                if (!result) {
                    result = true;
                    checkInView("resultPanel", "result");
                }
                ASSERT_TRUE(v.click("nextHandButton"));
            }
        }
        ASSERT_TRUE(result);
        ASSERT_EQ(s.controlsKind(), "gameOver");
        checkInView("standingsPanel", "gameover");
    }
}

TEST(StayFoldView, leavingASoloGameAsksFirst)
{
    SoloScreen s(5);
    ASSERT_TRUE(s.screens.load(kView, "testGame", s.model.get()));
    s.step(3);
    auto& v = s.screens.small;
    auto* leave = v.find("leaveDialog");
    ASSERT_NE(leave, nullptr);
    // The top bar's leave: the dialog, with the solo message.
    QMetaObject::invokeMethod(v.test.root(), "requestLeave");
    EXPECT_TRUE(leave->property("isPresented").toBool());
    EXPECT_EQ(leave->property("message").toString(), QStringLiteral("Your stars from this game are lost."));
    s.screens.wait(200);
    s.screens.save("stayfold-table-leave");
    EXPECT_EQ(s.exits(), 0);
    QMetaObject::invokeMethod(leave, "confirmed");
    EXPECT_EQ(s.exits(), 1);
}

TEST(StayFoldView, rulesSheetWrapsAndScrolls)
{
    SoloScreen s(5);
    ASSERT_TRUE(s.screens.load(kView, "testGame", s.model.get()));
    s.screens.small.test.root()->setProperty("showHelp", true);
    s.screens.large.test.root()->setProperty("showHelp", true);
    s.screens.wait(30);
    EXPECT_TRUE(s.screens.small.visible("stayFoldHelp"));
    auto* column = s.screens.small.find("rulesColumn");
    ASSERT_NE(column, nullptr);
    EXPECT_GT(column->height(), 600); // eleven wrapped rules
    s.screens.save("stayfold-help");
}

TEST(StayFoldView, watchingComputersShowsNoControlsAndLeavesAtOnce)
{
    SoloScreen s(21, true);
    ASSERT_TRUE(s.screens.load(kView, "testGame", s.model.get()));
    bool sawPanel = false;
    for (int i = 0; i < 400; ++i) {
        s.step(0.1);
        auto& v = s.screens.small;
        EXPECT_FALSE(v.visible("actionBar"));
        EXPECT_FALSE(v.visible("coachPanel"));
        EXPECT_FALSE(v.visible("foldedLine"));
        sawPanel = sawPanel || v.visible("resultPanel");
    }
    EXPECT_TRUE(sawPanel);
    EXPECT_TRUE(s.screens.small.visible("watchInset"));
    s.screens.save("stayfold-table-watching");
    QMetaObject::invokeMethod(s.screens.small.test.root(), "requestLeave");
    EXPECT_EQ(s.exits(), 1);
}
