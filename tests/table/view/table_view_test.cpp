#include "../table_fixture.hpp"
#include "../fake_table_driver.hpp"

#include "play/watch_play.hpp"
#include "sound/sound_output.hpp"
#include "support/screen_test.hpp"
#include "ui/view/kit_screen.hpp"
#include "table/view/table_screen_model.hpp"
#include "table/view/table_surface_painter.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>


namespace parlorix {
namespace {

using testing::FakeTableDriver;
using testing::ScreenTest;
using testing::click;
using testing::TableFixture;
using Phase = TableSession::Phase;

struct Sounds : SoundOutput {
    std::vector<std::pair<SoundCue, double>> played;
    void play(SoundCue cue, double, double volume) override { played.emplace_back(cue, volume); }
    void haptic(int) override {}
};

bool shows(QQuickItem* root, const QString& text)
{
    return testing::visibleTexts(root).contains(text);
}

void key(QQuickWindow* window, int k)
{
    testing::pressKey(window, k);
}

// A table screen over a driver, loaded in an offscreen window.
struct Screen {
    // The model outlives the screen's items, which stop it when they go.
    std::unique_ptr<TableScreenModel> model;
    ScreenTest test;

    Screen(TableDriver& driver, Scheduler& scheduler, SettingsStore& settings, int w = 440, int h = 780)
    {
        test.engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
        model = std::make_unique<TableScreenModel>(
            driver, scheduler, settings,
            QStringLiteral("A bot takes your seat and the others keep playing."));
        const bool ok = test.loadText("import QtQuick\nimport Parlorix.Table\nTableView {}\n",
                                      {{QStringLiteral("model"), QVariant::fromValue<QObject*>(model.get())}}, w, h);
        EXPECT_TRUE(ok) << test.errors().toStdString();
        if (ok) test.rootItem()->forceActiveFocus();
    }
    QQuickItem* root() { return test.rootItem(); }
    QQuickItem* item(const char* name) { return test.findItem(QString::fromLatin1(name)); }
    // Lets bindings, layouts and a frame happen before looking or clicking.
    void settle()
    {
        test.wait(20);
        test.grab();
    }
    // The shown item of that name (the status line and the coach panel each hold a clock row).
    QQuickItem* shown(const char* name) { return shownBelow(root(), QString::fromLatin1(name)); }
    static QQuickItem* shownBelow(QQuickItem* item, const QString& name)
    {
        if (!item || !item->isVisible()) return nullptr;
        if (item->objectName() == name) return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = shownBelow(child, name)) return found;
        }
        return nullptr;
    }
};

// Runs virtual time until the local person is to act (or the game ends).
bool runToTurn(TableFixture& f, TableSession& s, double limit = 600)
{
    for (double t = 0; t < limit; t += 0.05) {
        if (s.phase().kind == Phase::Case::humanTurn || s.phase().kind == Phase::Case::gameOver) return true;
        f.scheduler.advance(0.05);
    }
    return false;
}

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::screenApp();
        setSoundOutput(&sounds);
    }
    void TearDown() override { setSoundOutput(nullptr); }
    Sounds sounds;
};

TEST_F(TableViewTest, PlaysHandsWithClicksAndKeys)
{
    TableFixture f;
    auto s = TableSession::solo(f.scheduler, GameMode::cash(4), 7, f.services());
    Screen screen(*s, f.scheduler, f.settings);
    ASSERT_TRUE(screen.root());

    // Mid-hand at the player's turn: the action bar with its three buttons.
    ASSERT_TRUE(runToTurn(f, *s));
    screen.settle();
    ASSERT_EQ(s->phase().kind, Phase::Case::humanTurn);
    EXPECT_TRUE(screen.shown("foldButton")->isVisible());
    EXPECT_TRUE(shows(screen.root(), "Your turn") || screen.item("coachPanel")->isVisible());
    screen.test.savePng("poker-table-midhand");

    // c: check or call.
    const auto seqBefore = s->actionSeq;
    const bool couldCheck = s->state().options->canCheck;
    key(screen.test.window(), Qt::Key_C);
    ASSERT_GT(s->actionSeq, seqBefore);
    EXPECT_EQ(s->lastActed->kind, couldCheck ? ActedInfo::Kind::check : ActedInfo::Kind::call);
    EXPECT_EQ(s->lastActed->seat, 0);

    // Next turn: raise by the "Pot" preset with a click on the chip and then the button.
    for (int tries = 0; tries < 40; ++tries) {
        ASSERT_TRUE(runToTurn(f, *s));
        if (s->phase().kind == Phase::Case::gameOver) break;
        if (s->state().options && s->state().options->canRaise) break;
        key(screen.test.window(), Qt::Key_C);
    }
    ASSERT_EQ(s->phase().kind, Phase::Case::humanTurn);
    screen.settle();
    const OptionsInfo o = *s->state().options;
    const std::int64_t pot = std::clamp(o.currentBet + (s->state().pot + o.callAmount), o.minRaiseTo, o.maxRaiseTo);
    click(screen.test.window(), screen.shown("preset3"));
    screen.settle();
    EXPECT_EQ(screen.model->raise().value("amount").toLongLong(), pot);
    click(screen.test.window(), screen.shown("raiseButton"));
    EXPECT_EQ(s->lastActed->seat, 0);
    EXPECT_EQ(s->lastActed->kind, ActedInfo::Kind::raise);
    EXPECT_EQ(s->lastActed->to, pot);

    // A pre-action while others act: the toggle shows chosen.
    for (int guard = 0; guard < 2000; ++guard) {
        screen.settle();
        if (screen.model->view().value("area").toString() == "preActions") break;
        if (s->phase().kind == Phase::Case::humanTurn) key(screen.test.window(), Qt::Key_C);
        f.scheduler.advance(0.02);
    }
    if (screen.model->view().value("area").toString() == "preActions") {
        click(screen.test.window(), screen.shown("callAnyToggle"));
        screen.settle();
        EXPECT_EQ(screen.model->preAction(), "callAny");
        EXPECT_TRUE(screen.shown("callAnyToggle")->property("selected").toBool());
        click(screen.test.window(), screen.shown("callAnyToggle"));
        EXPECT_EQ(screen.model->preAction(), "");
    } else {
        ADD_FAILURE() << "never saw the pre-action row";
    }

    // The time bank on the next turn: the session adds its seconds.
    ASSERT_TRUE(runToTurn(f, *s));
    ASSERT_EQ(s->phase().kind, Phase::Case::humanTurn);
    screen.settle();
    const auto banks = s->state().timeBanksLeft;
    ASSERT_GT(banks, 0);
    ASSERT_NE(screen.shown("timeBankButton"), nullptr);
    click(screen.test.window(), screen.shown("timeBankButton"));
    EXPECT_EQ(s->state().timeBanksLeft, banks - 1);

    // f folds.
    key(screen.test.window(), Qt::Key_F);
    EXPECT_EQ(s->lastActed->seat, 0);
    EXPECT_EQ(s->lastActed->kind, ActedInfo::Kind::fold);

    // Between hands: the countdown, Return deals at once.
    for (int guard = 0; guard < 20000 && s->phase().kind != Phase::Case::handOver; ++guard) f.scheduler.advance(0.05);
    ASSERT_EQ(s->phase().kind, Phase::Case::handOver);
    screen.settle();
    EXPECT_TRUE(screen.shown("dealNowButton")->isVisible());
    screen.test.savePng("poker-table-showdown");
    const auto hand = s->handNumber;
    key(screen.test.window(), Qt::Key_Return);
    EXPECT_EQ(s->handNumber, hand + 1);
}

// A bridge over a scripted driver on virtual time.
struct FakeTable {
    explicit FakeTable(TableState st) : driver(std::move(st)) { model.show(); }
    FakeTableDriver driver;
    ManualScheduler scheduler;
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    TableScreenModel model{driver, scheduler, settings, "x"};
};

TEST_F(TableViewTest, TurnClockTicksOnVirtualTime)
{
    TableState st(GameMode::cash(6));
    st.seats.resize(2);
    st.seats[1].id = 1;
    st.mySeat = 0;
    st.phase = PhaseInfo::myTurn();
    st.turnSecondsLeft = 30;
    st.options = OptionsInfo{};
    st.timeBanksLeft = 2;
    FakeTable t(st);
    auto& model = t.model;
    auto& scheduler = t.scheduler;
    auto& driver = t.driver;
    EXPECT_EQ(model.clock().value("text").toString(), "30s");
    scheduler.advance(21.9);
    EXPECT_EQ(model.clock().value("text").toString(), "Auto-fold in 9s");
    EXPECT_TRUE(model.clock().value("urgent").toBool());
    // Ticks for 10 and 9, at 0.6.
    ASSERT_GE(sounds.played.size(), 2u);
    EXPECT_EQ(sounds.played.back(), (std::pair{SoundCue::tick, 0.6}));
    scheduler.advance(30);
    EXPECT_EQ(model.clock().value("left").toLongLong(), 0);
    std::size_t ticks = 0;
    for (const auto& p : sounds.played) ticks += p.first == SoundCue::tick;
    EXPECT_EQ(ticks, 10u);

    // The key rule: f folds, modifiers do nothing.
    EXPECT_FALSE(model.key("f", true, true, false));
    EXPECT_TRUE(model.key("f", false, true, false));
    EXPECT_EQ(driver.actions.back(), PokerAction::fold());
}

TEST_F(TableViewTest, PublishesOnlyChanges)
{
    TableState st(GameMode::cash(6));
    st.seats.resize(2);
    st.mySeat = 0;
    FakeTable t(st);
    auto& model = t.model;
    auto& scheduler = t.scheduler;
    auto& driver = t.driver;
    int published = 0;
    QObject::connect(&model, &TableScreenModel::stateChanged, [&] { ++published; });
    driver.publish(st);
    EXPECT_EQ(published, 0);
    st.pot = 40;
    driver.publish(st);
    EXPECT_EQ(published, 1);
    // An idle table does nothing on the scheduler: no timers run between hands' steps.
    EXPECT_TRUE(scheduler.runUntilIdle(std::chrono::seconds(1)));
}

TEST_F(TableViewTest, SitAndGoToTheEnd)
{
    TableFixture f;
    auto s = TableSession::solo(f.scheduler, GameMode::sitAndGo(3, TournamentStructure::turbo), 11, f.services());
    Screen screen(*s, f.scheduler, f.settings, 1280, 800);
    ASSERT_TRUE(screen.root());
    bool sawBusted = false;
    for (int guard = 0; guard < 400000 && s->phase().kind != Phase::Case::gameOver; ++guard) {
        if (s->phase().kind == Phase::Case::humanTurn) {
            // Push with anything decent: all in by the preset, else call.
            key(screen.test.window(), guard % 3 == 0 ? Qt::Key_R : Qt::Key_C);
            if (s->phase().kind == Phase::Case::humanTurn) key(screen.test.window(), Qt::Key_C);
            continue;
        }
        if (!sawBusted && screen.model->view().value("area").toString() == "endPanel" &&
            s->phase().kind != Phase::Case::gameOver) {
            screen.settle();
            sawBusted = true;
            screen.test.savePng("poker-table-busted");
        }
        f.scheduler.advance(0.25);
    }
    ASSERT_EQ(s->phase().kind, Phase::Case::gameOver);
    screen.settle();
    screen.test.savePng("poker-table-end");
    ASSERT_NE(screen.shown("panel_menu"), nullptr);
    ASSERT_NE(screen.shown("panel_playAgain"), nullptr);
    ASSERT_NE(screen.shown("panelTitle"), nullptr);
    const QString title = screen.shown("panelTitle")->property("text").toString();
    EXPECT_TRUE(title == "You won the tournament!" || title.startsWith("You finished")) << title.toStdString();
    screen.test.savePng(title == "You won the tournament!" ? "poker-table-winning" : "poker-table-gameover");
}

TEST_F(TableViewTest, SurfaceIsDrawnOncePerSize)
{
    ScreenTest test;
    test.engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
    ASSERT_TRUE(test.loadText("import QtQuick\nimport Parlorix.Table\nItem { TableSurface { objectName: \"s\"; "
                              "x: 40; y: 60; width: 360; height: 520; feltStyle: \"jade\" } }\n",
                              {}, 440, 640))
        << test.errors().toStdString();
    test.grab();
    auto* painter = test.root()->findChild<TableSurfacePainter*>();
    ASSERT_NE(painter, nullptr);
    const int first = painter->paintCount();
    EXPECT_EQ(first, 1);
    test.wait(200);
    test.grab();
    test.grab();
    EXPECT_EQ(painter->paintCount(), first);
    test.savePng("poker-table-surface");
}

} // namespace
} // namespace parlorix
