#include "../table_fixture.hpp"
#include "../fake_table_driver.hpp"
#include "../fx_support.hpp"

#include "history/hand_history_store.hpp"
#include "history/hand_recorder.hpp"
#include "history/replay_player.hpp"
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

#include <functional>
#include <tuple>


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

    Screen(TableDriver& driver, Scheduler& scheduler, SettingsStore& settings, int w = 440, int h = 780,
           TableScreenModel::Extras extras = {})
    {
        test.engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
        model = std::make_unique<TableScreenModel>(
            driver, scheduler, settings,
            QStringLiteral("A bot takes your seat and the others keep playing."), std::move(extras));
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

// The buttons take no input while cards fly or a new board card is still face down.
bool held(TableScreenModel& model)
{
    return model.effects().value("held").toBool();
}

// Runs virtual time until the local person is to act and the buttons take input (they take
// none while cards fly or a new board card is still face down), then the moment in which freshly
// shown buttons ignore presses, or until the game ends.
bool runToTurn(TableFixture& f, TableSession& s, TableScreenModel& model, double limit = 600)
{
    for (double t = 0; t < limit; t += 0.05) {
        if (s.phase().kind == Phase::Case::gameOver) return true;
        if (s.phase().kind == Phase::Case::humanTurn && !held(model)) return true;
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
    ASSERT_TRUE(runToTurn(f, *s, *screen.model));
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
        ASSERT_TRUE(runToTurn(f, *s, *screen.model));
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
    ASSERT_TRUE(runToTurn(f, *s, *screen.model));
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

    // Between hands (once the board is all up): the countdown, Return deals at once.
    for (int guard = 0; guard < 20000 && (s->phase().kind != Phase::Case::handOver || screen.model->fx().boardPending());
         ++guard) {
        f.scheduler.advance(0.05);
    }
    ASSERT_EQ(s->phase().kind, Phase::Case::handOver);
    screen.settle();
    EXPECT_TRUE(screen.shown("dealNowButton")->isVisible());
    screen.test.savePng("poker-table-showdown");
    const auto hand = s->handNumber;
    key(screen.test.window(), Qt::Key_Return);
    EXPECT_EQ(s->handNumber, hand + 1);
}

// A solo hand through the joined screen: the living stage deals, the player bets, the hand
// goes to a showdown and the pot is celebrated. Pictures at a small and a large size.
TEST_F(TableViewTest, PlaysAHandOnTheLivingStage)
{
    for (const auto& [w, h, size] : {std::tuple{440, 780, "small"}, std::tuple{1280, 800, "large"}}) {
        SCOPED_TRACE(size);
        const std::string suffix = std::string("-") + size;
        TableFixture f;
        auto s = TableSession::solo(f.scheduler, GameMode::cash(6), 5, f.services());
        Screen screen(*s, f.scheduler, f.settings, w, h);
        ASSERT_TRUE(screen.root());
        TableScreenModel& model = *screen.model;
        ASSERT_NE(screen.shown("tableStage"), nullptr);
        ASSERT_NE(screen.shown("tableSurface"), nullptr);

        // The deal: cards fly from the dealer, the buttons wait, the viewer's cards are held
        // back until theirs land.
        for (int guard = 0; guard < 400 && !(model.fx().dealing() && model.fx().launched() >= 4); ++guard) {
            f.scheduler.advance(0.02);
        }
        ASSERT_TRUE(model.fx().dealing());
        screen.settle();
        EXPECT_TRUE(model.effects().value("dealing").toBool());
        EXPECT_NE(screen.shown("flight0"), nullptr);
        EXPECT_LT(screen.shown("actionArea")->opacity(), 1.0);
        screen.test.savePng("table-screen-deal" + suffix);

        // Every hand until the viewer wins one at a showdown (or a few hands have gone).
        bool sawBet = false;
        bool celebrated = false;
        for (int hand = 0; hand < 8 && !celebrated; ++hand) {
            const auto number = s->handNumber;
            while (s->handNumber == number && s->phase().kind != Phase::Case::handOver) {
                for (int guard = 0; guard < 20000; ++guard) {
                    const auto k = s->phase().kind;
                    if (k == Phase::Case::handOver || (k == Phase::Case::humanTurn && !held(model))) break;
                    f.scheduler.advance(0.02);
                }
                if (s->phase().kind != Phase::Case::humanTurn) break;
                screen.settle();
                // Both hole cards show face up once dealt.
                const QVariantList mine = model.stage()->seats().value(0).toMap().value("cards").toList();
                ASSERT_EQ(mine.size(), 2);
                EXPECT_FALSE(mine[0].toMap().value("faceDown").toBool());
                const auto& o = *s->state().options;
                if (!sawBet && o.canRaise && o.minRaiseTo <= s->state().seats[0].stack / 4) {
                    // A bet by the stepper and the button: the chips stand before the seat.
                    click(screen.test.window(), screen.shown("raiseButton"));
                    EXPECT_EQ(s->lastActed->kind, ActedInfo::Kind::raise);
                    screen.settle();
                    auto* bet = screen.shown("bet0");
                    ASSERT_NE(bet, nullptr);
                    EXPECT_GT(bet->property("amount").toLongLong(), 0);
                    screen.test.wait(500); // the chips grow in
                    screen.test.savePng("table-screen-bet" + suffix);
                    sawBet = true;
                } else {
                    key(screen.test.window(), Qt::Key_C);
                }
            }
            ASSERT_EQ(s->phase().kind, Phase::Case::handOver);
            const SeatInfo& me = s->state().seats[0];
            const bool showdown = !me.folded && s->state().board.size() == 5;
            // The board is revealed, the result banner shows, then the celebration.
            f.scheduler.advance(0.45);
            if (showdown && me.isWinner) {
                screen.settle();
                EXPECT_NE(screen.shown("resultBanner"), nullptr);
                screen.test.wait(650);
                screen.test.savePng("table-screen-showdown" + suffix);
                // The celebration follows the result by half a second.
                for (int guard = 0; guard < 50 && !model.fx().celebration(); ++guard) f.scheduler.advance(0.02);
                screen.settle();
                auto* layer = screen.test.findItem(QStringLiteral("celebration"));
                ASSERT_NE(layer, nullptr);
                layer->setProperty("live", false);
                layer->setProperty("elapsed", 1.2);
                screen.settle();
                screen.test.savePng("table-screen-celebration" + suffix);
                celebrated = true;
            } else {
                f.scheduler.advance(6);
                screen.settle();
                key(screen.test.window(), Qt::Key_Return);
            }
        }
        EXPECT_TRUE(sawBet);
        EXPECT_TRUE(celebrated);
    }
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

// The bridge owns the effects: each picture goes to them before the recorder, a queued
// pre-action plays itself through the driver and the toggles follow, and what the effects
// change is republished without a new picture.
TEST_F(TableViewTest, JoinsTheEffectsBeforeTheRecorder)
{
    TableState st(GameMode::cash(6));
    st.seats.resize(3);
    for (std::size_t i = 0; i < st.seats.size(); ++i) {
        st.seats[i].id = static_cast<std::int64_t>(i);
        st.seats[i].stack = 1000;
        st.seats[i].inHand = true;
        st.seats[i].hasCards = true;
    }
    st.seats[0].cards = Card::parseList("Ah Kd");
    st.mySeat = 0;
    st.handNumber = 4;
    st.phase = PhaseInfo::waiting(1);
    FakeTableDriver driver(st);
    ManualScheduler scheduler;
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    int recorded = 0;
    TableScreenModel* self = nullptr;
    TableScreenModel::Extras extras;
    extras.record = [&](const TableState& s) {
        // The effects model has this very picture already.
        ASSERT_TRUE(self->fx().last().has_value());
        EXPECT_EQ(*self->fx().last(), s);
        ++recorded;
    };
    TableScreenModel model(driver, scheduler, settings, "x", extras);
    self = &model;
    model.show();
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(model.stage()->seatCount(), 3);
    // The first picture of a hand is dealt; the flag comes back without a new picture.
    EXPECT_TRUE(model.effects().value("dealing").toBool());
    int effectsChanges = 0;
    QObject::connect(&model, &TableScreenModel::effectsChanged, [&] { ++effectsChanges; });
    scheduler.advance(3.0);
    EXPECT_FALSE(model.effects().value("dealing").toBool());
    EXPECT_GE(effectsChanges, 1);
    driver.publish(st); // the same picture: nothing is fed
    EXPECT_EQ(recorded, 1);

    // A pre-action chosen while another seat acts is played when the turn comes.
    EXPECT_EQ(model.view().value("area").toString(), "preActions");
    int toggles = 0;
    QObject::connect(&model, &TableScreenModel::preActionChanged, [&] { ++toggles; });
    model.togglePreAction("checkFold");
    EXPECT_EQ(model.preAction(), "checkFold");
    EXPECT_EQ(model.fx().preAction(), PreAction::checkFold);
    EXPECT_EQ(toggles, 1);
    TableState turn = st;
    turn.phase = PhaseInfo::myTurn();
    turn.options = OptionsInfo{};
    turn.options->canCheck = true;
    driver.publish(turn);
    EXPECT_EQ(recorded, 2);
    EXPECT_TRUE(driver.actions.empty());
    scheduler.advance(1.0);
    ASSERT_EQ(driver.actions.size(), 1u);
    EXPECT_EQ(driver.actions[0], PokerAction::check());
    // The toggle clears by itself, without a new picture.
    EXPECT_EQ(model.preAction(), "");
    EXPECT_EQ(toggles, 2);

    // Leaving stops the effects before the driver.
    model.hide();
    ASSERT_FALSE(driver.calls.empty());
    EXPECT_EQ(driver.calls.back(), "stop");
}

// A mouse press and release at a point of the window, apart, so time can pass between them.
void mouse(QQuickWindow* window, QEvent::Type type, QPointF at)
{
    QMouseEvent e(type, at, at, window->mapToGlobal(at.toPoint()), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &e);
}

// The pre-action toggles stand where the action bar's buttons come ("Fold" under "Check /
// Fold", the raise button under "Call any"). A press begun on a toggle as the turn arrives
// and let go on the button that took its place does nothing, and so does a press that reaches
// the buttons before a frame has shown them; the chosen pre-action then plays as chosen: it
// checks whenever checking is free.
TEST_F(TableViewTest, PreActionsMeetTheTurnUnderThePointer)
{
    struct Case {
        const char* toggle;
        bool canCheck;
        PokerAction played;
        bool pressedBefore; // the press began on the toggle; else it came before the bar was drawn
    };
    const Case cases[] = {
        {"checkFoldToggle", true, PokerAction::check(), true}, // the small blind only called
        {"callAnyToggle", true, PokerAction::check(), false},  // the other player checked
        {"checkFoldToggle", false, PokerAction::fold(), false},
        {"callAnyToggle", false, PokerAction::call(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.toggle) + (c.canCheck ? " free check" : " facing a bet") +
                     (c.pressedBefore ? ", pressed on the toggle" : ", pressed before the bar was drawn"));
        TableState waiting = testing::tableOf(2);
        waiting.seats[0].cards = Card::parseList("5s 9d");
        FakeTableDriver driver(waiting);
        TableFixture f;
        Screen screen(driver, f.scheduler, f.settings);
        ASSERT_TRUE(screen.root());
        f.scheduler.advance(3.0); // the deal lands
        screen.settle();
        QQuickItem* toggle = screen.shown(c.toggle);
        ASSERT_TRUE(toggle);
        const QPointF at = toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2));
        testing::click(screen.test.window(), toggle);
        ASSERT_NE(screen.model->preAction(), "");

        TableState turn = waiting;
        turn.phase = PhaseInfo::myTurn();
        turn.options = OptionsInfo{c.canCheck, c.canCheck ? 0 : 40, true, 80, 1000, c.canCheck ? 0 : 60, 10};
        if (c.pressedBefore) {
            // The second click of a double click: down on the toggle, up on the bar.
            mouse(screen.test.window(), QEvent::MouseButtonPress, at);
            driver.publish(turn);
            screen.settle();
            ASSERT_TRUE(screen.shown("foldButton"));
            mouse(screen.test.window(), QEvent::MouseButtonRelease, at);
        } else {
            // A click that waited in the queue while the toggle was still on screen.
            driver.publish(turn);
            ASSERT_TRUE(screen.shown("foldButton"));
            testing::click(screen.test.window(), screen.root(), at);
        }
        EXPECT_TRUE(driver.actions.empty());
        f.scheduler.advance(0.5);
        ASSERT_EQ(driver.actions.size(), 1u);
        EXPECT_EQ(driver.actions[0], c.played);
    }
}

// A click that begins and ends on a button the player could see always counts, however soon
// it follows the bar: after the pre-actions stood in its place, after the bar was dimmed while
// the cards flew, or with nothing shown there before.
TEST_F(TableViewTest, AClickAtOnceOnTheDrawnBarCounts)
{
    enum class Before { preActions, dealing, nothing };
    for (const Before before : {Before::preActions, Before::dealing, Before::nothing}) {
        SCOPED_TRACE(before == Before::preActions ? "pre-actions" : before == Before::dealing ? "dealing" : "nothing");
        TableState waiting = testing::tableOf(2);
        waiting.seats[0].cards = Card::parseList("5s 9d");
        if (before == Before::nothing) waiting.phase = PhaseInfo::handOver();
        FakeTableDriver driver(before == Before::dealing ? TableState(testing::tableOf(2)) : waiting);
        TableFixture f;
        Screen screen(driver, f.scheduler, f.settings);
        ASSERT_TRUE(screen.root());
        if (before != Before::dealing) {
            f.scheduler.advance(3.0);
            screen.settle();
        }
        EXPECT_EQ(screen.shown("checkFoldToggle") != nullptr, before == Before::preActions);

        TableState turn = waiting;
        turn.phase = PhaseInfo::myTurn();
        turn.options = OptionsInfo{false, 40, true, 80, 1000, 60, 10};
        driver.publish(turn);
        if (before == Before::dealing) {
            // The bar stands dimmed while the cards fly and lights up as they land.
            screen.settle();
            ASSERT_TRUE(held(*screen.model));
            for (int i = 0; i < 200 && held(*screen.model); ++i) f.scheduler.advance(0.02);
            ASSERT_FALSE(held(*screen.model));
        }
        screen.settle(); // a frame shows the lit bar; no time passes on the table's clock
        QQuickItem* fold = screen.shown("foldButton");
        ASSERT_TRUE(fold);
        ASSERT_TRUE(fold->isEnabled());
        testing::click(screen.test.window(), fold);
        ASSERT_EQ(driver.actions.size(), 1u);
        EXPECT_EQ(driver.actions[0], PokerAction::fold());
    }
}

// The table keeps one size while the player plays: the turn's raise control, and with the
// coach on its panel, take room the controls already held, at a laptop's size and a tall one.
TEST_F(TableViewTest, TheTableKeepsItsSizeWhenTheTurnComes)
{
    struct Case {
        int w, h;
        bool coach;
    };
    for (const Case c : {Case{1280, 720, false}, Case{1280, 720, true}, Case{440, 780, true}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.coach ? " coach" : ""));
        TableState waiting = testing::tableOf(3);
        waiting.seats[0].cards = Card::parseList("5s 9d");
        FakeTableDriver driver(waiting);
        TableFixture f;
        f.settings.setCoachOn(c.coach);
        Screen screen(driver, f.scheduler, f.settings, c.w, c.h);
        ASSERT_TRUE(screen.root());
        f.scheduler.advance(3.0);
        screen.settle();
        QQuickItem* table = screen.item("tableArea");
        ASSERT_TRUE(table);
        const QSizeF before = table->size();
        ASSERT_TRUE(screen.shown("checkFoldToggle"));

        TableState turn = waiting;
        turn.phase = PhaseInfo::myTurn();
        turn.turnSecondsLeft = 30;
        turn.timeBanksLeft = 1;
        turn.options = OptionsInfo{false, 40, true, 80, 1000, 60, 10};
        if (c.coach) turn.coach = CoachAdvice{"Nine-Five offsuit", 0.31, 0.25, "Folding is fine here."};
        driver.publish(turn);
        screen.settle();
        ASSERT_TRUE(screen.shown("raiseSlider"));
        EXPECT_EQ(c.coach, screen.shown("coachPanelContent") != nullptr);
        EXPECT_EQ(table->size(), before);

        driver.publish(waiting);
        screen.settle();
        EXPECT_EQ(table->size(), before);
    }
}

// The part of an item the window shows: its rect cut by every clipping item above it.
QRectF shownRect(QQuickItem* item)
{
    QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (p->clip()) r &= p->mapRectToScene(QRectF(0, 0, p->width(), p->height()));
    }
    return r;
}

// The texts shown under a notice: every visible text outside it whose shown part it overlaps.
QStringList textsUnder(QQuickItem* root, QQuickItem* notice)
{
    QStringList out;
    const QRectF area = notice->mapRectToScene(QRectF(0, 0, notice->width(), notice->height()));
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible() || item->opacity() <= 0 || item == notice) return;
        const QString text = item->property("text").toString();
        if (item->inherits("QQuickText") && !text.isEmpty() && shownRect(item).intersects(area)) out << text;
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(root);
    return out;
}

// A sheet or the leave question over the table in the player's turn keeps the turn's clock in
// view without covering any text: below a sheet, which ends above it; in the question's card,
// not over the buttons dimmed beneath it. Without a turn, nothing is laid over them.
TEST_F(TableViewTest, TheTurnClockStaysInViewOverSheets)
{
    TableState turn = testing::tableOf(2, true);
    turn.phase = PhaseInfo::myTurn();
    turn.turnSecondsLeft = 30;
    turn.timeBanksLeft = 3;
    turn.options = OptionsInfo{true, 0, true, 80, 1000, 0, 10};
    for (const auto& [w, h] : {std::pair{1060, 720}, std::pair{1366, 768}, std::pair{1920, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        FakeTableDriver driver(turn);
        TableFixture f;
        Screen screen(driver, f.scheduler, f.settings, w, h);
        ASSERT_TRUE(screen.root());
        f.scheduler.advance(21.0);
        screen.settle();
        EXPECT_FALSE(screen.shown("coveredTurnClock"));
        for (const std::string flag : {"showInfo", "showLog", "confirmExit"}) {
            SCOPED_TRACE(flag + " " + size);
            screen.root()->setProperty(flag.c_str(), true);
            screen.test.wait(200); // the question fades in
            screen.settle();
            QQuickItem* covered = screen.shown("coveredTurnClock");
            ASSERT_TRUE(covered);
            EXPECT_TRUE(shows(covered, "Auto-check in 9s"));
            const QRectF pill = covered->mapRectToScene(QRectF(0, 0, covered->width(), covered->height()));
            if (flag == "confirmExit") {
                QQuickItem* card = screen.shown("dialogCard");
                ASSERT_TRUE(card);
                EXPECT_TRUE(card->mapRectToScene(QRectF(0, 0, card->width(), card->height())).contains(pill));
                screen.test.savePng("poker-table-leave-on-turn-" + size);
            } else {
                // Over everything: nothing drawn later covers its middle.
                EXPECT_EQ(screen.root()->childAt(pill.center().x(), pill.center().y()), covered->parentItem());
                const char* sheet = flag == "showInfo" ? "infoSheet" : "logSheet";
                const QStringList under = textsUnder(screen.item(sheet), covered);
                EXPECT_TRUE(under.isEmpty()) << under.join(" | ").toStdString();
                screen.test.savePng("poker-table-" + std::string(sheet) + "-on-turn-" + size);
            }
            screen.root()->setProperty(flag.c_str(), false);
            screen.test.wait(200);
            screen.settle();
        }
        TableState waiting = testing::tableOf(2, true);
        driver.publish(waiting);
        screen.root()->setProperty("showInfo", true);
        screen.settle();
        EXPECT_FALSE(screen.shown("coveredTurnClock"));
    }
}

TEST_F(TableViewTest, SitAndGoToTheEnd)
{
    TableFixture f;
    auto s = TableSession::solo(f.scheduler, GameMode::sitAndGo(3, TournamentStructure::turbo), 11, f.services());
    Screen screen(*s, f.scheduler, f.settings, 1280, 800);
    ASSERT_TRUE(screen.root());
    bool sawBusted = false;
    for (int guard = 0; guard < 400000 && s->phase().kind != Phase::Case::gameOver; ++guard) {
        if (s->phase().kind == Phase::Case::humanTurn && !held(*screen.model)) {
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
    // The end is told once the last board is all up.
    f.scheduler.advance(1.0);
    screen.settle();
    screen.test.savePng("poker-table-end");
    ASSERT_NE(screen.shown("panel_menu"), nullptr);
    ASSERT_NE(screen.shown("panel_playAgain"), nullptr);
    ASSERT_NE(screen.shown("panelTitle"), nullptr);
    const QString title = screen.shown("panelTitle")->property("text").toString();
    EXPECT_TRUE(title == "You won the tournament!" || title.startsWith("You finished")) << title.toStdString();
    screen.test.savePng(title == "You won the tournament!" ? "poker-table-winning" : "poker-table-gameover");
}

// A newcomer shoves the first hand and is out at once. "Play Again" starts the next game at hand
// 1 again: its first hand is dealt as any other (cards fly, the bar waits for them), the action
// bar takes the first click once it is pressable, and the hand is kept in the history beside
// the first game's hand 1, ready to replay.
TEST_F(TableViewTest, PlayAgainAfterAGameThatEndedOnItsFirstHand)
{
    TableFixture f;
    // With this seed the player's shove is called and beaten in the first hand.
    auto s = TableSession::solo(f.scheduler, GameMode::sitAndGo(4, TournamentStructure::turbo), 51, f.services());
    HandHistoryStore history(f.scheduler, std::nullopt);
    HandRecorder recorder(history);
    TableScreenModel::Extras extras;
    extras.record = [&](const TableState& st) { recorder.observe(st); };
    Screen screen(*s, f.scheduler, f.settings, 1060, 720, extras);
    ASSERT_TRUE(screen.root());
    for (int guard = 0; guard < 4000 && s->phase().kind != Phase::Case::gameOver; ++guard) {
        if (s->phase().kind == Phase::Case::humanTurn && !held(*screen.model)) {
            s->act(PokerAction::raise(s->state().options->maxRaiseTo));
        }
        f.scheduler.advance(0.05);
    }
    ASSERT_EQ(s->phase().kind, Phase::Case::gameOver);
    ASSERT_EQ(s->state().handNumber, 1);
    f.scheduler.advance(2.0); // the board and the result are told
    screen.settle();
    ASSERT_EQ(history.records().size(), 1u);
    QQuickItem* again = screen.shown("panel_playAgain");
    ASSERT_TRUE(again);
    testing::click(screen.test.window(), again);
    screen.settle();
    ASSERT_NE(s->phase().kind, Phase::Case::gameOver);
    ASSERT_EQ(s->state().handNumber, 1);

    // The deal: cards fly and the bar waits for them.
    bool dealt = false;
    QQuickItem* fold = nullptr;
    for (int guard = 0; guard < 1200 && !fold && s->state().handNumber == 1; ++guard) {
        dealt = dealt || screen.model->fx().dealing();
        f.scheduler.advance(0.05);
        screen.test.wait(0);
        if (s->phase().kind == Phase::Case::humanTurn && !held(*screen.model)) fold = screen.shown("foldButton");
    }
    EXPECT_TRUE(dealt);
    ASSERT_TRUE(fold);
    // The first click on the bar, once it is drawn.
    screen.settle();
    const auto seq = s->actionSeq;
    testing::click(screen.test.window(), screen.shown("foldButton"));
    ASSERT_GT(s->actionSeq, seq);
    EXPECT_EQ(s->lastActed->kind, ActedInfo::Kind::fold);
    EXPECT_EQ(s->lastActed->seat, 0);

    for (int guard = 0; guard < 1200 && history.records().size() < 2; ++guard) f.scheduler.advance(0.05);
    ASSERT_EQ(history.records().size(), 2u);
    for (const HandRecord& r : history.records()) EXPECT_EQ(r.handNumber, 1);
    const HandRecord& newest = history.records().front();
    EXPECT_EQ(newest.summary, "You folded");
    EXPECT_NE(newest.id, history.records().back().id);
    ReplayPlayer replay(f.scheduler, history, newest.id);
    ASSERT_GE(replay.frameCount(), 3); // the deal, the fold, the result
    EXPECT_EQ(replay.frame()->state.handNumber, 1);
    EXPECT_TRUE(replay.frame()->state.board.empty());
    replay.last();
    EXPECT_FALSE(replay.frame()->state.banner.empty());
}

// A person watching computers pauses and resumes at any instant: while cards fly, while a board
// card is still face down, while the result is told and while the next hand is dealt.
TEST_F(TableViewTest, TheWatchBarTakesAClickAtEveryInstant)
{
    TableFixture f;
    const GameMode mode = GameMode::sitAndGo(6, TournamentStructure::turbo);
    std::vector<TableSession::Player> players;
    for (int i = 0; i < 6; ++i) players.push_back(TableFixture::bot("Bot " + std::to_string(i), mode.startingStack()));
    auto s = TableSession::create(f.scheduler, mode, std::move(players), false, 12, f.services());
    auto watch = std::make_shared<WatchPlay>();
    watch->setSpeed(WatchPlay::Speed::turbo);
    s->setWatch(watch);
    Screen screen(*s, f.scheduler, f.settings, 1060, 720);
    ASSERT_TRUE(screen.root());
    screen.settle();
    int instants = 0, whileDealing = 0, whileHeld = 0;
    while (s->state().handNumber < 6 && toSeconds(f.scheduler.now()) < 300) {
        const TimePoint now = f.scheduler.now();
        const auto due = f.scheduler.nextDue();
        const TimePoint step = now + std::chrono::milliseconds(250);
        f.scheduler.advance(std::max(Duration::zero(), (due && *due < step ? *due : step) - now));
        screen.test.wait(0);
        QQuickItem* pause = screen.shown("pauseButton");
        ASSERT_NE(pause, nullptr);
        const std::string at = "hand " + std::to_string(s->state().handNumber) + " at " +
                               std::to_string(toSeconds(f.scheduler.now()));
        click(screen.test.window(), pause);
        EXPECT_TRUE(watch->paused()) << at;
        click(screen.test.window(), pause);
        EXPECT_FALSE(watch->paused()) << at;
        ++instants;
        if (screen.model->fx().dealing()) ++whileDealing;
        if (screen.model->fx().boardPending()) ++whileHeld;
    }
    EXPECT_GE(s->state().handNumber, 6);
    EXPECT_GT(whileDealing, 0);
    EXPECT_GT(whileHeld, 0);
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
