// The living table on screen: a 6- and a 9-seat stage mid-hand, at showdown, under an all-in
// stamp and during a celebration, at a small and a large size.
#include "table_screen.hpp"

#include "../fx_support.hpp"
#include "core/manual_scheduler.hpp"
#include "table/table_fx_model.hpp"
#include "table/view/table_stage_model.hpp"

#include <QQuickItem>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// Builds table states by hand, sends them through the effects model and the stage model into a QML
// window, then checks the item tree and saves pictures. Stage owns one such chain: feed updates
// the effects first, then gives the model both the real state and the one to show. Two kinds of
// time run side by side: clock.advance moves the effects in seconds, while screen.wait lets the
// window run its own animations. Several tests hand the pictures over again after advancing the
// clock, so that what was revealed meanwhile reaches the screen.
struct Size {
    int w, h;
    const char* name;
};
constexpr Size kSizes[] = {{440, 780, "small"}, {1280, 800, "large"}};

// Indexed by seat, so midHand can name at most nine seats.
const char* kNames[] = {"You", "Ann Marie", "Bartholomew", "Cy", "Dee", "Eve Q", "Finn", "Gus", "Hal"};

// A hand on the turn: blinds and bets out, the viewer to act after seat 2.
TableState midHand(int seats)
{
    // Needs at least four seats, because seats 1 to 3 are written below without a check; a
    // two-seat table has to come straight from tableOf.
    TableState s = tableOf(seats);
    for (int i = 0; i < seats; ++i) {
        auto& seat = s.seats[static_cast<std::size_t>(i)];
        seat.name = kNames[i];
        seat.isBot = i % 3 == 1;
        // Gives each seat its own amount: seat 4 gets 1000 + 137 * 4 = 1548 and seat 5 gets 1685,
        // the same figures the all-in bets use.
        seat.stack = 1000 + 137 * i;
    }
    s.seats[0].cards = Card::parseList("Ah Kh");
    s.myHandName = "Ace-King suited";
    // Together with the viewer's Ah Kh, these leave the hand one card, the Th, short of a royal
    // flush; showdown adds it.
    s.board = Card::parseList("Qh Jh 2c 7d");
    s.pot = 640;
    s.button = 3;
    s.seats[1].bet = 80;
    s.seats[1].lastAction = "Raise to 80";
    s.seats[2].folded = true;
    s.seats[2].lastAction = "Fold";
    s.seats[3].lastAction = "Check";
    if (seats > 4) {
        s.seats[4].allIn = true;
        s.seats[4].bet = 1548;
        s.seats[4].lastAction = "All-in 1548";
    }
    // The last seat is the one waited for: seat 5 at a table of six, which is also the seat that
    // goes all-in in the stamp test.
    s.phase = PhaseInfo::waiting(static_cast<std::int64_t>(seats - 1));
    s.turnSecondsLeft = 12;
    s.turnTotal = 20;
    s.handNumber = 7;
    return s;
}

TableState showdown(int seats)
{
    // Starts from the same hand, so feeding midHand and then this changes only what the river and
    // the result bring.
    TableState s = midHand(seats);
    s.board = Card::parseList("Qh Jh 2c 7d Th");
    s.phase = PhaseInfo::handOver();
    for (auto& seat : s.seats) {
        seat.bet = 0;
        // Seat 2 folded and seat 0 already holds its cards, so neither is given any here. Several
        // seats share the same two cards; they are there to be drawn, not dealt from a deck.
        if (seat.id != 2 && seat.id != 0) seat.cards = Card::parseList(seat.id % 2 ? "9c 9d" : "Qs 3s");
    }
    s.seats[0].isWinner = true;
    s.seats[0].won = 2400;
    // The stack already includes the winnings: 1000 from midHand plus the 2400 won.
    s.seats[0].stack = 3400;
    s.myHandName = "Royal Flush";
    s.banner = {"You win 2,400", "Royal Flush"};
    s.pot = 0;
    return s;
}

// Member order matters: fx is built on clock, so clock comes first, and screen comes last so that
// it is destroyed before the model its QML refers to.
struct Stage {
    ManualScheduler clock;
    RecordingSound sound;
    TableFXModel fx{clock};
    TableStageModel model;
    TableScreen screen;

    Stage() { model.setEffects(&fx); }
    bool show(const Size& size, bool dealer = true)
    {
        // The name has to be known before the QML is loaded, since the stage property binds to
        // stageModel by name.
        screen.setContextObject(QStringLiteral("stageModel"), &model);
        return screen.show(QStringLiteral("Rectangle { color: \"#3a2154\"\n"
                                          "TableStage { anchors.fill: parent; stage: stageModel; showDealer: %1 } }")
                               .arg(dealer ? QStringLiteral("true") : QStringLiteral("false")),
                           size.w, size.h);
    }
    void feed(const TableState& s)
    {
        // The update has to come first: fx.shown(s) on the next line answers from what the effects
        // model has just been told.
        fx.update(s, SettingsStore::Speed::normal);
        model.setPictures(s, fx.shown(s), 0);
    }
};

// Items a Repeater places are children of items, not of objects: walk the item tree.
QQuickItem* findDeep(QQuickItem* item, const QString& name)
{
    // Accepting null lets calls be nested: a search below an item that was not found gives null as
    // well.
    if (!item) return nullptr;
    // The item itself is tested before its children, depth first, so the first match wins. Names
    // such as cardRow repeat from seat to seat and have to be searched for from their own seat.
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (auto* found = findDeep(child, name)) return found;
    return nullptr;
}

std::string picture(int seats, const Size& size, const char* state)
{
    // Six seats, midhand and the small size give "table-stage6-midhand-small".
    return "table-stage" + std::to_string(seats) + "-" + state + "-" + size.name;
}

} // namespace

TEST(TableStageScreen, ModuleLoads)
{
    TableScreen screen;
    // No stage model is bound here, so the component has to load without one.
    ASSERT_TRUE(screen.show(QStringLiteral("TableStage { anchors.fill: parent }"), 440, 780))
        << screen.errors().toStdString();
    EXPECT_NE(screen.findItem(QStringLiteral("tableStage")), nullptr);
}

TEST(TableStageScreen, MidHandAndShowdown)
{
    for (int seats : {6, 9}) {
        for (const Size& size : kSizes) {
            // A new Stage for each seat count and size keeps effects of one hand from running into
            // the next picture.
            Stage stage;
            TableState s = midHand(seats);
            stage.feed(s);
            ASSERT_TRUE(stage.show(size)) << stage.screen.errors().toStdString();
            stage.screen.wait(400);
            stage.screen.savePng(picture(seats, size, "midhand"));
            // Every seat is on the stage, the viewer's at the bottom.
            auto* top = stage.screen.window()->contentItem();
            auto* me = findDeep(top, QStringLiteral("seat0"));
            auto* across = findDeep(top, QStringLiteral("seat3"));
            ASSERT_NE(me, nullptr);
            ASSERT_NE(across, nullptr);
            // Scene y grows downwards, so the larger value is the lower seat.
            EXPECT_GT(me->y(), across->y());

            stage.feed(showdown(seats));
            stage.clock.advance(1.0); // the river is revealed
            // The pictures fed before the clock moved were made with the river still hidden, so
            // the model needs new ones before the highlights can be checked.
            stage.model.setPictures(showdown(seats), stage.fx.shown(showdown(seats)), 0);
            stage.screen.wait(700);
            stage.screen.savePng(picture(seats, size, "showdown"));
            // Board cards count from 0, so this is the river, Th, which completes the royal flush.
            auto* card = findDeep(top, QStringLiteral("boardCard4"));
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(card->property("highlighted").toBool());
            // Card 2 is the 2c, which has no part in the winning five.
            EXPECT_TRUE(findDeep(top, QStringLiteral("boardCard2"))->property("dimmed").toBool());
            // The winner's plate shows the badge.
            EXPECT_EQ(findDeep(top, QStringLiteral("seat0"))->property("winner").toBool(), true);
        }
    }
}

// The scene rectangle of a named item below the seat or bet item.
QRectF sceneRect(QQuickItem* item)
{
    // Scene coordinates make items under different parents comparable. A missing item gives an
    // empty rectangle, which intersects nothing.
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
}

// The viewer's hole cards and hand name never lie under a pile of chips (the viewer's bet,
// another seat's bet, the pot), and no seat's cards cover another seat's plate, at every size
// and seat count, with large cards or not.
TEST(TableStageScreen, ChipsAndCardsKeepApart)
{
    const Size sizes[] = {{440, 780, "small"}, {1280, 800, "large"}, {900, 520, "wide"}, {480, 600, "short"},
                          {1920, 1080, "huge"}};
    for (bool large : {false, true}) {
        for (int seats : {2, 4, 6, 9}) {
            for (const Size& size : sizes) {
                SCOPED_TRACE(std::to_string(seats) + " seats, " + size.name + (large ? ", large cards" : ""));
                Stage stage;
                stage.model.setLargeCards(large);
                TableState s = seats >= 4 ? midHand(seats) : tableOf(seats);
                s.seats[0].cards = Card::parseList("5s 5h");
                s.board = Card::parseList("Kh Kd 2c");
                s.myHandName = "Two Pair, Kings and Fives";
                // Every seat gets a bet, even a folded one, so that all the piles are on the table
                // at once and their labels are wide.
                for (auto& seat : s.seats) {
                    seat.bet = 1550 + seat.id;
                    seat.stack = 15000 + seat.id;
                }
                s.pot = 12500;
                stage.feed(s);
                // Lets the effects started by the first feed run on; the second feed then passes
                // on the picture as it stands afterwards.
                stage.clock.advance(3.0);
                stage.feed(s);
                ASSERT_TRUE(stage.show(size)) << stage.screen.errors().toStdString();
                stage.screen.wait(600);
                auto* top = stage.screen.window()->contentItem();
                auto* me = findDeep(top, QStringLiteral("seat0"));
                ASSERT_TRUE(me);
                const QRectF cards = sceneRect(findDeep(me, QStringLiteral("cardRow")));
                const QRectF name = sceneRect(findDeep(me, QStringLiteral("handNameTag")));
                // An empty rectangle overlaps nothing, so without these two checks the comparisons
                // below would pass with no cards or name on screen.
                ASSERT_FALSE(cards.isEmpty());
                ASSERT_FALSE(name.isEmpty());
                std::vector<std::pair<std::string, QRectF>> piles{
                    {"pot", sceneRect(findDeep(top, QStringLiteral("potChips")))}};
                for (int i = 0; i < seats; ++i) {
                    piles.emplace_back("bet" + std::to_string(i),
                                       sceneRect(findDeep(top, QStringLiteral("bet%1").arg(i))));
                }
                bool apart = true;
                // Records a failure without stopping, so one run reports all the overlaps of a
                // layout, and the flag leads to a single picture of it. Rectangles that only touch
                // at an edge do not count as overlapping.
                const auto keepApart = [&](const QRectF& a, const QRectF& b, const std::string& what) {
                    if (!a.intersects(b)) return;
                    apart = false;
                    ADD_FAILURE() << what;
                };
                for (const auto& [pile, rect] : piles) {
                    keepApart(rect, cards, pile + " over the viewer's cards");
                    keepApart(rect, name, pile + " over the viewer's hand name");
                }
                for (int i = 0; i < seats; ++i) {
                    auto* seat = findDeep(top, QStringLiteral("seat%1").arg(i));
                    const QRectF row = sceneRect(findDeep(seat, QStringLiteral("cardRow")));
                    for (int j = 0; j < seats; ++j) {
                        // A seat's cards may lie over its own plate; only the plates of others
                        // must stay clear.
                        if (i == j) continue;
                        auto* other = findDeep(top, QStringLiteral("seat%1").arg(j));
                        const QRectF plate = sceneRect(findDeep(other, QStringLiteral("namePlate")));
                        keepApart(row, plate, "seat " + std::to_string(i) + "'s cards over seat " + std::to_string(j) +
                                                  "'s plate");
                    }
                }
                if (!apart) {
                    stage.screen.savePng("table-stage-overlap-" + std::to_string(seats) + "-" + size.name +
                                         (large ? "-large" : ""));
                }
            }
        }
    }
}

TEST(TableStageScreen, AllInStampAndCelebration)
{
    for (const Size& size : kSizes) {
        Stage stage;
        TableState s = midHand(6);
        stage.feed(s);
        ASSERT_TRUE(stage.show(size)) << stage.screen.errors().toStdString();
        TableState allIn = s;
        // 1685 is the whole stack midHand gave seat 5, 1000 + 137 * 5.
        allIn.action = ActedInfo{9, 5, ActedInfo::Kind::raise, true, 1685, 1685};
        allIn.seats[5].allIn = true;
        allIn.seats[5].bet = 1685;
        // The stage is already on screen with the earlier state, so the all-in arrives as a
        // change.
        stage.feed(allIn);
        stage.clock.advance(0.2); // the dealer says "All in!"
        stage.model.setPictures(allIn, stage.fx.shown(allIn), 0);
        stage.screen.wait(500);
        stage.screen.savePng(picture(6, size, "allin"));
        auto* stamp = stage.screen.findItem(QStringLiteral("allInStamp"));
        ASSERT_NE(stamp, nullptr);
        EXPECT_TRUE(stamp->isVisible());

        TableState won = showdown(6);
        stage.feed(won);
        // The first half second passes before the celebration begins.
        stage.clock.advance(0.5 + 1.0); // a second into the celebration
        stage.model.setPictures(won, stage.fx.shown(won), 0);
        stage.screen.wait(600);
        auto* layer = stage.screen.findItem(QStringLiteral("celebration"));
        ASSERT_NE(layer, nullptr);
        layer->setProperty("live", false); // hold one frame for the picture
        // A fixed point in the animation makes the picture independent of how long the waits
        // really took.
        layer->setProperty("elapsed", 1.0);
        stage.screen.wait(30);
        stage.screen.savePng(picture(6, size, "celebration"));
    }
}

TEST(TableStageScreen, AnIdleTableDrawsNoFrames)
{
    Stage stage;
    TableState s = midHand(6);
    s.phase = PhaseInfo::handOver(); // nobody acting: no ring ticks
    stage.feed(s);
    // The dealer's portrait breathes on its own (the dealer's look); the table under it is idle.
    ASSERT_TRUE(stage.show(kSizes[1], false)) << stage.screen.errors().toStdString();
    stage.screen.wait(1200); // entrance animations settle
    int frames = 0;
    // Connected only after the entrance has settled, so its frames are not counted. The signal
    // comes once for each frame presented, so one animation left running would show up as a
    // nonzero count.
    QObject::connect(stage.screen.window(), &QQuickWindow::frameSwapped, [&] { ++frames; });
    stage.screen.wait(2000);
    EXPECT_EQ(frames, 0);
}

TEST(TableStageScreen, EmoteBubblesKeepTheirItemsThroughADealAndFadeAway)
{
    Stage stage;
    TableState s = midHand(6);
    stage.feed(s);
    ASSERT_TRUE(stage.show(kSizes[0])) << stage.screen.errors().toStdString();
    TableState e = s;
    e.emote = EmoteInfo{1, 1, 9};
    stage.feed(e);
    auto* top = stage.screen.window()->contentItem();
    // The pointer is kept to tell later whether this is still the same item or a new one with the
    // same name.
    QQuickItem* bubble = findDeep(top, QStringLiteral("bubble1"));
    ASSERT_NE(bubble, nullptr);
    const QString text = bubble->property("text").toString();
    EXPECT_FALSE(text.isEmpty());
    stage.screen.wait(600); // it pops in
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_DOUBLE_EQ(bubble->opacity(), 1.0);

    // A new hand is dealt under it: the table changes many times a second, the bubble stays
    // the same item and never enters again.
    TableState next = s;
    next.handNumber = 8;
    next.board.clear();
    stage.feed(next);
    // 25 steps of 0.07 s make 1.75 s, which stays inside the bubble's 2.8 s.
    for (int i = 0; i < 25; ++i) {
        stage.clock.advance(0.07);
        stage.screen.wait(4);
        // A fatal check, because the next line would otherwise use an item that may have been
        // destroyed.
        ASSERT_EQ(findDeep(top, QStringLiteral("bubble1")), bubble) << i;
        EXPECT_DOUBLE_EQ(bubble->opacity(), 1.0) << i;
    }
    // Shows that the deal really was in motion during the loop; with nothing launched the checks
    // above would prove little.
    EXPECT_GT(stage.fx.launched(), 4);

    // Its time is up (2.8 s): it fades away with its text, and is gone.
    stage.clock.advance(1.2);
    // The model drops the bubble at once, while the item stays visible and keeps its text until
    // its fade has run.
    ASSERT_TRUE(stage.fx.bubbles().empty());
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->property("text").toString(), text);
    stage.screen.wait(600);
    EXPECT_FALSE(bubble->isVisible());
}

TEST(TableStageScreen, EmotesBubblesAndTheTray)
{
    for (const Size& size : kSizes) {
        Stage stage;
        TableState s = midHand(6);
        stage.feed(s);
        TableState e = s;
        e.emote = EmoteInfo{1, 1, 9}; // "Good luck" from the left
        stage.feed(e);
        // A state carries one emote at a time, so two bubbles take two feeds. The second number is
        // the seat, which here leads to bubble4.
        e.emote = EmoteInfo{2, 4, 5}; // 🔥 from the right
        stage.feed(e);
        TableState tip = e;
        tip.tip = TipInfo{1, 3, 40};
        stage.feed(tip);
        // The window opens after the feeds, so bubbles and tip are already in the models when the
        // items are created.
        ASSERT_TRUE(stage.show(size)) << stage.screen.errors().toStdString();
        stage.clock.advance(0.6); // the dealer thanks the tipper
        stage.model.setPictures(tip, std::nullopt, 0);
        stage.screen.wait(300);
        stage.screen.savePng(picture(6, size, "emotes"));
        auto* top = stage.screen.window()->contentItem();
        auto* left = findDeep(top, QStringLiteral("bubble1"));
        auto* right = findDeep(top, QStringLiteral("bubble4"));
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_TRUE(left->property("seatOnLeft").toBool());
        EXPECT_FALSE(right->property("seatOnLeft").toBool());
        auto* chips = findDeep(top, QStringLiteral("tipFlight"));
        ASSERT_NE(chips, nullptr);
        EXPECT_EQ(chips->property("amount").toLongLong(), 40);
    }

    TableScreen tray;
    // Three trays cover a tip that is allowed, one that is refused and one with no amount. The
    // first adds 1 to tips and the second would add 100, so the total tells which handler ran.
    ASSERT_TRUE(tray.show(QStringLiteral(R"(Rectangle { color: "#3a2154"
        property var picked: []
        property int tips: 0
        EmoteTray { objectName: "tray"; x: 12; y: 40; width: 416
            onPick: function (code) { parent.picked.push(code) }
            tipAmount: 1000; canTip: true
            onTip: function () { parent.tips += 1 } }
        EmoteTray { objectName: "closedTray"; x: 12; y: 300; width: 416
            tipAmount: 1000; canTip: false; onTip: function () { parent.tips += 100 } }
        EmoteTray { objectName: "noTip"; x: 12; y: 540; width: 416; tipAmount: 0 }
    })"),
                            440, 780))
        << tray.errors().toStdString();
    tray.wait(100);
    tray.savePng("table-emotetray-states-small");
    auto* top = tray.window()->contentItem();
    auto clickOn = [&](QQuickItem* item) {
        // Inside a lambda this leaves only the lambda, so the test goes on after a missing item
        // with the failure recorded.
        ASSERT_NE(item, nullptr);
        // The events go to the window, so the item's centre has to be given in scene coordinates.
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QMouseEvent press(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tray.window(), &press);
        // By the time of a release no button is held any more, hence NoButton for the buttons
        // still down.
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tray.window(), &release);
    };
    auto* open = findDeep(top, QStringLiteral("tray"));
    // Searched for below the first tray, since the other trays use the same item names.
    clickOn(findDeep(open, QStringLiteral("emote0")));
    clickOn(findDeep(open, QStringLiteral("emote13")));
    clickOn(findDeep(open, QStringLiteral("tipButton")));
    clickOn(findDeep(findDeep(top, QStringLiteral("closedTray")), QStringLiteral("tipButton")));
    const QVariantList picked = tray.rootItem()->property("picked").toList();
    // Two picks from four clicks: the tip buttons must not count as emotes.
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked[0].toInt(), 0);
    EXPECT_EQ(picked[1].toInt(), 13);
    // A total of 101 would mean that the tray with canTip false had taken the click too.
    EXPECT_EQ(tray.rootItem()->property("tips").toInt(), 1);
    EXPECT_EQ(findDeep(findDeep(top, QStringLiteral("tray")), QStringLiteral("tipLabel"))->property("text").toString(),
              QStringLiteral("Tip the dealer · 1,000"));
    // An amount of 0 hides the button altogether, unlike canTip false, where it can still be found
    // and clicked without effect.
    EXPECT_FALSE(findDeep(findDeep(top, QStringLiteral("noTip")), QStringLiteral("tipButton"))->isVisible());
}
