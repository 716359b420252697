/*
 * Renders the table screen from hand-built table states at several window sizes, checks the texts
 * it shows and saves a PNG of each picture. The states form a chain: the showdown and the busted
 * one start from the mid-hand one, and the winning one from the showdown, so a change to the first
 * can reach them all. Gallery::render puts a state in a fake driver, runs virtual time and then
 * real time until the screen has settled, calls the test's check and saves last. The idle test
 * builds the same objects itself, because it counts frames after settling.
 */
#include "../fake_table_driver.hpp"

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "support/screen_test.hpp"
#include "table/view/table_screen_model.hpp"
#include "ui/view/kit_screen.hpp"
#include "ui/view/ui_settings.hpp"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>

#include <gtest/gtest.h>

namespace parlorix {
namespace {

using testing::FakeTableDriver;
using testing::ScreenTest;

// The defaults make a bot still in the hand. hasCards is set while cards stays unset, so the seat
// holds cards whose faces the state does not tell until a caller fills them in.
SeatInfo seat(std::int64_t id, const char* name, std::int64_t stack, std::int64_t bet = 0, bool bot = true)
{
    SeatInfo s;
    s.id = id;
    s.name = name;
    s.stack = stack;
    s.bet = bet;
    s.isBot = bot;
    s.inHand = true;
    s.hasCards = true;
    return s;
}

// A six-seat sit-and-go in the middle of hand 20, the player to act after a raise.
TableState galleryMidHand()
{
    TableState s(GameMode::sitAndGo(6));
    s.seats = {seat(0, "You", 1840, 0, false), seat(1, "Rosa", 2210, 120), seat(2, "Mei", 960),
               seat(3, "Bruno", 0), seat(4, "Ines", 3400, 40), seat(5, "Kofi", 1590)};
    s.seats[0].cards = std::vector<Card>{{14, Suit::hearts}, {13, Suit::hearts}};
    s.seats[2].folded = true;
    s.seats[2].hasCards = false;
    // The first of six players to go out finishes 6th. The flags below take the seat back out of
    // the hand that seat() put it in.
    s.seats[3].place = 6;
    s.seats[3].out = true;
    s.seats[3].inHand = false;
    s.seats[3].hasCards = false;
    s.board = {{12, Suit::hearts}, {7, Suit::clubs}, {2, Suit::hearts}};
    s.mySeat = 0;
    s.pot = 360;
    s.handNumber = 20;
    s.smallBlind = 25;
    s.bigBlind = 50;
    // Blinds that rise every 8 hands change at hands 9, 17 and 25, which leaves 5 from hand 20.
    s.handsUntilBlinds = 5;
    s.button = 5;
    s.phase = PhaseInfo::myTurn();
    OptionsInfo o;
    // The player has bet nothing yet, so a call costs the full 120 and the largest raise is the
    // whole stack of 1840.
    o.callAmount = 120;
    o.canRaise = true;
    o.minRaiseTo = 200;
    o.maxRaiseTo = 1840;
    o.currentBet = 120;
    o.smallBlind = 25;
    s.options = o;
    CoachAdvice c;
    c.equity = 0.47;
    // Calling 120 into a pot of 360 gives 120 / (360 + 120) = 0.25. The equity of 0.47 is above
    // that, which fits the advice that calling is fine.
    c.potOdds = 0.25;
    c.suggestion = "A flush draw with two overcards: calling is fine, a raise puts pressure on.";
    s.coach = c;
    s.turnSecondsLeft = 30;
    s.timeBanksLeft = 2;
    s.spectators = 1;
    return s;
}

TableState galleryShowdown()
{
    TableState s = galleryMidHand();
    s.phase = PhaseInfo::handOver();
    // The options, the advice and the turn clock belong to a player's turn, so a finished hand
    // carries none of them.
    s.options.reset();
    s.coach.reset();
    s.turnSecondsLeft.reset();
    // The fifth heart beside the ace, king, queen and two: the flush beats the three queens of
    // seat 1.
    s.board.push_back({10, Suit::hearts});
    s.board.push_back({5, Suit::spades});
    s.seats[1].cards = std::vector<Card>{{12, Suit::spades}, {12, Suit::diamonds}};
    s.seats[0].isWinner = true;
    // The 1840 from before plus the 600 won.
    s.seats[0].stack = 2440;
    s.seats[0].won = 600;
    for (auto& x : s.seats) x.bet = 0;
    s.pot = 0;
    s.nextHandIn = 5;
    return s;
}

TableState busted()
{
    TableState s = galleryMidHand();
    s.phase = PhaseInfo::waiting(4);
    s.options.reset();
    s.coach.reset();
    s.seats[0].stack = 0;
    s.seats[0].inHand = false;
    s.seats[0].hasCards = false;
    s.seats[0].cards.reset();
    // Seat 3 already finished 6th, so the next player out is 5th. myPlace has to agree with it.
    s.seats[0].place = 5;
    s.seats[0].out = true;
    s.myPlace = 5;
    return s;
}

TableState winning()
{
    TableState s = galleryShowdown();
    s.phase = PhaseInfo::gameOver();
    s.nextHandIn.reset();
    // Starts at 1 to leave the winner's seat alone. Places follow the index, seat 1 coming 2nd and
    // seat 5 coming 6th, so no place is given twice; seat 3 changes from 6th to 4th.
    for (std::size_t i = 1; i < s.seats.size(); ++i) {
        s.seats[i].stack = 0;
        s.seats[i].place = static_cast<std::int64_t>(i) + 1;
        s.seats[i].hasCards = false;
        s.seats[i].cards.reset();
    }
    s.seats[0].stack = 9000;
    s.seats[0].place = 1;
    s.myPlace = 1;
    return s;
}

struct Gallery : ::testing::Test {
    void SetUp() override { testing::screenApp(); }

    // Renders the screen over a picture at a size and returns it for checks.
    void render(const TableState& state, const std::string& name, int w, int h,
                const std::function<void(ScreenTest&, TableScreenModel&)>& check = {})
    {
        FakeTableDriver driver(state);
        ManualScheduler scheduler;
        // The picture arrives once the first picture's deal and celebration have played out
        // (below), so its clocks read as just received.
        driver.receivedAt_ = scheduler.now() + std::chrono::seconds(10);
        MemoryDefaults defaults;
        SettingsStore settings(defaults);
        TableScreenModel model(driver, scheduler, settings,
                               QStringLiteral("A bot takes your seat and the others keep playing."));
        // Declared after the model so that it is destroyed first: the QML items hold a plain
        // pointer to the model and must not outlive it.
        ScreenTest test;
        test.engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
        // A failed load leaves only this render; the calling test goes on to its next picture.
        ASSERT_TRUE(test.loadText("import QtQuick\nimport Parlorix.Table\nTableView {}\n",
                                  {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)}}, w, h))
            << test.errors().toStdString();
        // The deal and any celebration of the first picture play out.
        scheduler.advance(10);
        // QML animations run on real time, which the manual scheduler does not move, so they need
        // a wait of their own.
        test.wait(700); // the board and the bets come in
        test.grab();
        // Runs before the picture is saved, so a sheet or question that the check opens is in the
        // PNG too.
        if (check) check(test, model);
        // The size is part of the name, as in poker-table-coach-440x780, so one size does not
        // overwrite another.
        test.savePng("poker-table-" + name + "-" + std::to_string(w) + "x" + std::to_string(h));
    }
};

const std::pair<int, int> kSizes[] = {{440, 780}, {1280, 800}, {1920, 1080}};

TEST_F(Gallery, MidHandWithTheCoach)
{
    for (const auto& [w, h] : kSizes) {
        render(galleryMidHand(), "coach", w, h, [](ScreenTest& t, TableScreenModel& m) {
            EXPECT_EQ(m.view().value("statusCase").toString(), "coach");
            const QStringList texts = testing::visibleTexts(t.rootItem());
            EXPECT_TRUE(texts.contains("47% to win")) << texts.join(" | ").toStdString();
            EXPECT_TRUE(texts.contains("Call 120"));
            EXPECT_TRUE(texts.contains("Raise 200"));
            EXPECT_TRUE(texts.contains("Blinds 25/50 · Hand 20 · up in 5 · 1 watching"));
        });
    }
    // A long amount: the Raise label stays on one line and shrinks, to no less than 0.7.
    TableState rich = galleryMidHand();
    // Scaled before maxRaiseTo is read from it: 1840 becomes 18,400,000, which stays above the
    // minimum raise of 12,345,600.
    for (auto& seat : rich.seats) seat.stack *= 10000;
    rich.options->minRaiseTo = 12345600;
    rich.options->maxRaiseTo = rich.seats[0].stack;
    render(rich, "longraise", 440, 780, [](ScreenTest& t, TableScreenModel&) {
        EXPECT_TRUE(testing::visibleTexts(t.rootItem()).contains("Raise 12,345,600"));
        const double size = t.findItem(QStringLiteral("raiseButton"))->property("fontSize").toDouble();
        // 16 is the label's full size, so the shrunken one has to lie between 11.2 and 16.
        EXPECT_LT(size, 16);
        EXPECT_GE(size, 0.7 * 16);
    });
    MemoryDefaults d;
    TableState plain = galleryMidHand();
    // Without advice the coach's text gives way to the plain "Your turn".
    plain.coach.reset();
    render(plain, "midhand", 440, 780, [](ScreenTest& t, TableScreenModel&) {
        EXPECT_TRUE(testing::visibleTexts(t.rootItem()).contains("Your turn"));
    });
}

TEST_F(Gallery, ShowdownBustedAndWinning)
{
    for (const auto& [w, h] : kSizes) {
        render(galleryShowdown(), "showdown", w, h, [](ScreenTest& t, TableScreenModel&) {
            const QStringList texts = testing::visibleTexts(t.rootItem());
            // Still 5 after ten seconds of virtual time, because render stamps the state as
            // received at the end of them.
            EXPECT_TRUE(texts.contains("Next hand in 5")) << texts.join(" | ").toStdString();
            EXPECT_TRUE(texts.contains("Deal Now"));
        });
        render(busted(), "busted", w, h, [](ScreenTest& t, TableScreenModel&) {
            const QStringList texts = testing::visibleTexts(t.rootItem());
            EXPECT_TRUE(texts.contains("You finished 5th")) << texts.join(" | ").toStdString();
            EXPECT_TRUE(texts.contains("Leave Table"));
        });
        render(winning(), "winning", w, h, [](ScreenTest& t, TableScreenModel&) {
            const QStringList texts = testing::visibleTexts(t.rootItem());
            EXPECT_TRUE(texts.contains("You won the tournament!")) << texts.join(" | ").toStdString();
            EXPECT_TRUE(texts.contains("Play Again"));
        });
    }
}

// The whole screen between hands, nothing changing: no frame is drawn (the felt is painted
// once, the timelines tick only their own texts). The dealer portrait is off: it breathes and
// blinks by its own design; with it on the frames it draws are counted and reported.
TEST_F(Gallery, AnIdleScreenDrawsNoFrames)
{
    TableState st = galleryShowdown();
    st.nextHandIn.reset(); // no countdown running
    for (const bool dealer : {false, true}) {
        FakeTableDriver driver(st);
        ManualScheduler scheduler;
        MemoryDefaults defaults;
        SettingsStore settings(defaults);
        settings.setShowDealer(dealer);
        TableScreenModel model(driver, scheduler, settings, QStringLiteral("x"));
        ScreenTest test;
        test.engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
        ASSERT_TRUE(test.loadText("import QtQuick\nimport Parlorix.Table\nTableView {}\n",
                                  {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)}}, 1280, 800))
            << test.errors().toStdString();
        scheduler.advance(10); // the first picture's effects are over
        test.wait(1500);       // and every entrance animation has settled
        int frames = 0;
        // Connected only after the screen has settled, so frames of the entrance are not counted.
        QObject::connect(test.window(), &QQuickWindow::frameSwapped, [&] { ++frames; });
        // The scheduler stands still meanwhile; this is real time, in which a running animation
        // would draw frames.
        test.wait(2000);
        if (dealer) {
            std::printf("[ idle ] table screen with the dealer portrait: %d frames in 2 s\n", frames);
        } else {
            EXPECT_EQ(frames, 0);
        }
    }
}

TEST_F(Gallery, TournamentSheetAndLeaveQuestion)
{
    for (const auto& [w, h] : {std::pair{440, 780}, std::pair{1280, 800}}) {
        render(galleryMidHand(), "info", w, h, [](ScreenTest& t, TableScreenModel&) {
            // The sheet is opened through the root item's property, without a click, so the test
            // does not depend on where a button stands.
            t.rootItem()->setProperty("showInfo", true);
            t.wait(30);
            t.grab();
            const QStringList texts = testing::visibleTexts(t.rootItem());
            // Six seats, with seat 3 already out.
            EXPECT_TRUE(texts.contains("5 of 6")) << texts.join(" | ").toStdString();
            EXPECT_TRUE(texts.contains("They rise every 8 hands. In 5 hands they go to 50 / 100."));
        });
    }
    render(galleryMidHand(), "leave", 440, 780, [](ScreenTest& t, TableScreenModel&) {
        t.rootItem()->setProperty("confirmExit", true);
        t.wait(250);
        t.grab();
        const QStringList texts = testing::visibleTexts(t.rootItem());
        // The text render gave the model's constructor, shown here word for word.
        EXPECT_TRUE(texts.contains("A bot takes your seat and the others keep playing."))
            << texts.join(" | ").toStdString();
    });
}

} // namespace
} // namespace parlorix

namespace parlorix {
namespace {

// A small face on blue, as the online service hands a player's photo on.
QString photoUrl()
{
    QImage image(96, 96, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the background has to be filled before anything
    // is drawn on it.
    image.fill(QColor(70, 130, 220));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 190));
    p.drawEllipse(QRect(30, 16, 36, 36));
    // Reaches down to y = 118 in an image 96 high, so the edge cuts it off and only the upper part
    // shows, like shoulders.
    p.drawEllipse(QRect(12, 58, 72, 60));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The picture travels inside the URL itself, so loading it needs neither a file nor the
    // network. Base64 is plain ASCII, which Latin-1 converts without loss.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Counts the visible items named seatPhoto in the tree below and including the item. A hidden item
// ends the walk there, so a photo inside a hidden parent does not count; null counts as 0.
int shownPhotos(QQuickItem* item)
{
    if (!item || !item->isVisible()) return 0;
    int n = item->objectName() == QLatin1String("seatPhoto") ? 1 : 0;
    for (QQuickItem* child : item->childItems()) n += shownPhotos(child);
    return n;
}

// The player chose the online service's photo: the own seat shows it, nobody else's does;
// without the choice, or without a photo, the seat keeps its initials.
TEST_F(Gallery, ThePlayersOwnSeatShowsTheChosenPhoto)
{
    // The photo choice is made in the shared store, not in the fresh one render hands to the
    // model. It outlives this test, so the earlier value is kept and put back at the end.
    SettingsStore& shared = SettingsStore::shared();
    const bool before = shared.useGamePhoto();
    TableState plain = galleryMidHand();
    plain.coach.reset();
    // Makes a check for render that expects this many photos. The number is captured by value
    // because the returned lambda is used after this call has ended.
    const auto photos = [](int expected) {
        return [expected](ScreenTest& t, TableScreenModel&) { EXPECT_EQ(shownPhotos(t.rootItem()), expected); };
    };
    UiSettings::setGamePhoto(photoUrl());
    shared.setUseGamePhoto(true);
    for (const auto& [w, h] : {std::pair{440, 780}, std::pair{1280, 800}}) {
        render(plain, "seat-photo", w, h, photos(1));
    }
    // The photo stays set, so only the choice can be what hides it.
    shared.setUseGamePhoto(false);
    render(plain, "seat-photo-off", 440, 780, photos(0));
    shared.setUseGamePhoto(true);
    // The opposite case: the choice is on but there is no photo. It also leaves no photo behind
    // for later tests.
    UiSettings::setGamePhoto(QString());
    render(plain, "seat-photo-none", 440, 780, photos(0));
    shared.setUseGamePhoto(before);
}

} // namespace
} // namespace parlorix
