// The Stay or Fold table screen over a solo game: played through its buttons from the first
// deal to game over (stay, fold, go bold, peek, the coach), the leave dialog, the rules sheet,
// watching the computers, and the pictures of every stage.
#include "stayfold/stay_fold_fixture.hpp"
#include "stayfold/view/stay_fold_model.hpp"
#include "cardtables/view/screens.hpp"

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <cmath>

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

QRectF sceneRectOf(QQuickItem* it)
{
    return it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
}

// Everything named is shown whole inside the table's scrolling area, and the banner over the
// table, when it shows, covers none of the table's seats and cards nor the panel's texts.
void expectInView(Screen& v, const std::vector<QString>& names)
{
    v.test.wait(30);
    QQuickItem* scroller = v.find("tableScroller");
    ASSERT_TRUE(scroller);
    const QRectF view = sceneRectOf(scroller);
    QQuickItem* banner = v.find("banner");
    ASSERT_TRUE(banner);
    const bool bannerShown = banner->property("shown").toBool() && banner->opacity() > 0;
    for (const QString& name : names) {
        QQuickItem* it = v.find(name);
        ASSERT_TRUE(it && v.visible(name)) << name.toStdString();
        const QRectF r = sceneRectOf(it);
        EXPECT_GE(r.top(), view.top() - 0.5) << name.toStdString();
        EXPECT_LE(r.bottom(), view.bottom() + 0.5) << name.toStdString();
        if (bannerShown) {
            EXPECT_FALSE(sceneRectOf(banner).intersects(r)) << name.toStdString();
        }
    }
}

double luminance(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// How a seat's change after a hand, and the hand's name under it at a showdown, stand out from
// what is drawn right beside their letters (the contrast ratio of the two colours, 1 to 21): a
// gain's green must read on the green felt as a loss's coral does, and so must the name.
// Answers how many hand names it checked.
int expectChangesRead(Screen& v)
{
    const QImage picture = v.test.grab();
    const double dpr = v.test.window()->devicePixelRatio();
    int changes = 0, names = 0;
    for (const char* seat : {"seat0", "seat1", "seat2", "seat3"}) {
        for (const QString& part : {QStringLiteral("deltaText"), QStringLiteral("handNameText")}) {
            QQuickItem* text = v.find(QString::fromLatin1(seat))->findChild<QQuickItem*>(part);
            if (!text || !shown(text) || text->property("text").toString().isEmpty()) continue;
            ++(part == QLatin1String("deltaText") ? changes : names);
            const QPointF beside = text->mapToScene(QPointF(-4, text->height() / 2)) * dpr;
            const QColor back = picture.pixelColor(beside.toPoint());
            const QColor ink = text->property("color").value<QColor>();
            const double hi = std::max(luminance(back), luminance(ink)), lo = std::min(luminance(back), luminance(ink));
            EXPECT_GE((hi + 0.05) / (lo + 0.05), 3.0) << seat << " " << text->property("text").toString().toStdString();
        }
    }
    EXPECT_GT(changes, 0);
    return names;
}

std::vector<QString> tableParts()
{
    std::vector<QString> names = {"seat1", "seat2", "seat3", "seat0"};
    for (int i = 0; i < 5; ++i) names.push_back(QStringLiteral("boardSlot%1").arg(i));
    return names;
}

// A hand's result and the final standings arrive without moving the view: at the usual window
// sizes the opponents' row, the board and the panel under the table are in view together, and
// the banner over the table covers none of them.
TEST(StayFoldView, theResultAndTheStandingsFitWithTheTable)
{
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1060, 720}, {1280, 720}, {1366, 768}, {1920, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        SoloScreen s(12);
        Screen v;
        ASSERT_TRUE(v.load(kView, "testGame", s.model.get(), w, h));
        bool result = false, namesRead = false;
        for (int i = 0; i < 20000 && s.controlsKind() != "gameOver"; ++i) {
            s.scheduler.advance(0.1);
            v.test.wait(0);
            if (s.session->canAct() && v.visible("stayButton")) {
                ASSERT_TRUE(v.click("stayButton"));
            } else if (s.controlsKind() == "nextHand") {
                bool showdown = false;
                for (const char* seat : {"seat0", "seat1", "seat2", "seat3"}) {
                    QQuickItem* name = v.find(QString::fromLatin1(seat))->findChild<QQuickItem*>(QStringLiteral("handNameText"));
                    showdown = showdown || (name && shown(name) && !name->property("text").toString().isEmpty());
                }
                if (!result || (showdown && !namesRead)) {
                    auto names = tableParts();
                    names.push_back("resultPanel");
                    expectInView(v, names);
                    if (showdown) {
                        namesRead = expectChangesRead(v) > 0;
                        v.test.savePng("stayfold-table-showdown-" + size);
                    } else {
                        v.test.savePng("stayfold-table-result-" + size);
                    }
                    result = true;
                }
                ASSERT_TRUE(v.click("nextHandButton"));
            }
        }
        ASSERT_TRUE(result);
        EXPECT_TRUE(namesRead); // a showdown's hand names were checked
        ASSERT_EQ(s.controlsKind(), "gameOver");
        auto names = tableParts();
        names.push_back("standingsPanel");
        expectInView(v, names);
        v.test.savePng("stayfold-table-gameover-" + size);
    }
}

// Each way a game ends, with its banner up, at the usual window sizes: the whole table, the
// line saying the player is out, the standings to their last row and "Play again" are in view
// at once, without scrolling, the banner covers no seat, and the last hand's changes read on
// the felt.
TEST(StayFoldView, everyGameOverFitsWithTheTable)
{
    struct Case {
        std::uint64_t seed;
        bool bold; // go Bold whenever the button allows
        const char* banner;
    };
    const Case cases[] = {
        {3, true, "You're out of stars"},
        {12, false, "You won the game!"},
        {7, false, "Game over"},
    };
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1060, 720}, {1366, 768}, {1920, 1080}}) {
        for (const Case& c : cases) {
            // The tightest, the player out with a line of its own, at every size; the others
            // at the laptop's.
            if (w != 1060 && c.bold == false) continue;
            const std::string size = std::to_string(w) + "x" + std::to_string(h);
            SCOPED_TRACE(size + " " + c.banner);
            SoloScreen s(c.seed);
            // Played through the session (the buttons are another test's); the screen is
            // opened on the game's end, which is what is looked at.
            s.model->start();
            for (int i = 0; i < 20000 && s.session->stage() != Stage::gameOver; ++i) {
                s.scheduler.advance(0.3);
                if (s.session->canAct()) {
                    s.session->choose(c.bold && s.session->hand().canBold(0) ? SFChoice::bold : SFChoice::stay);
                } else if (s.session->stage() == Stage::handDone) {
                    s.session->advanceHand();
                }
            }
            Screen v;
            ASSERT_TRUE(v.load(kView, "testGame", s.model.get(), w, h));
            ASSERT_EQ(s.controlsKind(), "gameOver");
            v.test.wait(30);
            ASSERT_EQ(v.find("banner")->property("text").toString(), QString::fromUtf8(c.banner));
            QQuickItem* scroller = v.find("tableScroller");
            EXPECT_LE(scroller->property("contentHeight").toDouble(), scroller->height() + 0.5);
            EXPECT_EQ(scroller->property("contentY").toDouble(), 0);
            auto names = tableParts();
            names.push_back("standingsPanel");
            if (s.session->localPlayerOut()) names.push_back("outLine");
            for (int row = 0; row < 4; ++row) names.push_back(QStringLiteral("standingsRow%1").arg(row));
            expectInView(v, names);
            EXPECT_TRUE(v.visible("playAgainButton"));
            expectChangesRead(v);
            v.test.savePng(std::string("stayfold-table-gameover-") + (s.session->localPlayerOut() ? "out" : "in") +
                           "-" + size);
            v.test.wait(400); // the banner's fade ends before the screen goes
        }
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
