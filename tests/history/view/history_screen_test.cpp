/*
 * Loads the history list and the replay view as real QML screens and checks them by object name
 * and property. The suite fills the shared HandHistoryStore once with hands 12, 13 and 14, and the
 * tests read from it, so their counts and ids depend on that set. Each screen is shown narrow and
 * wide, and pictures are saved along the way.
 */
#include "history/hand_history_store.hpp"
#include "support/screen_test.hpp"
#include "../history_fixtures.hpp"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_TablePlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_HistoryPlugin)

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// A six-seat hand with a board, as the history keeps it.
HandRecord sixSeatHand(std::int64_t number, bool favorite, std::int64_t net)
{
    // One table state is built up and changed step by step below, and it is copied into a frame
    // after each step.
    TableState s = TableState::initial(GameMode::sitAndGo(6, TournamentStructure::standard));
    const char* names[] = {"You", "Mia", "Theo", "Ivy", "Bruno", "Lena"};
    for (int i = 0; i < 6; ++i) {
        SeatInfo seat;
        seat.id = i;
        seat.name = names[i];
        seat.stack = 1400 + 40 * i;
        // Seat 3 is the one folded player, so the pictures show a seat without cards as well.
        seat.inHand = i != 3;
        seat.folded = i == 3;
        seat.hasCards = seat.inHand;
        seat.isBot = i != 0;
        s.seats.push_back(seat);
    }
    s.mySeat = 0;
    s.seats[0].cards = std::vector<Card>{{14, Suit::spades}, {13, Suit::spades}};
    s.handNumber = number;
    s.smallBlind = 15;
    s.bigBlind = 30;
    s.pot = 180;
    s.button = 2;

    HandRecord r;
    r.id = "hand-" + std::to_string(number);
    r.date = std::chrono::system_clock::now();
    r.handNumber = number;
    r.modeTitle = "Sit & Go";
    r.smallBlind = 15;
    r.bigBlind = 30;
    // Reads the optional set on seat 0 above, which must have happened by now.
    r.holeCards = *s.seats[0].cards;
    r.won = net > 0;
    r.net = net;
    // Adding the hand number gives each hand its own pot, 1263 for hand 13.
    r.pot = 1250 + number;
    r.summary = net > 0 ? "Flush, Ace high" : "You folded";
    r.favorite = favorite;
    // The frame keeps its own copy of the state, so the bet, board and winner set further down
    // show in later frames only. The order of the changes is therefore the order of the replay.
    r.frames.push_back({s, "Hand " + std::to_string(number) + " · blinds 15/30. You are dealt A♠ K♠."});
    s.seats[1].lastAction = "Raise to 90";
    s.seats[1].bet = 90;
    r.frames.push_back({s, "Mia raises to 90"});
    s.board = {{2, Suit::spades}, {9, Suit::spades}, {11, Suit::hearts}};
    r.frames.push_back({s, "Flop: 2♠ 9♠ J♥"});
    // Turn and river are added together, so the replay jumps from the flop straight to the
    // showdown: four frames in all.
    s.board.push_back({5, Suit::spades});
    s.board.push_back({12, Suit::diamonds});
    s.seats[0].isWinner = true;
    s.seats[0].won = 640;
    s.banner = {"You win 640", "Flush, Ace high"};
    r.frames.push_back({s, "You win 640 · Flush, Ace high"});
    return r;
}

class HistoryScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Static, so that the folder lasts until the program ends and not just until this function
        // returns. The variable below must be set before the shared store is first asked for, so
        // that the test hands go there instead of into the user's own history.
        static TempFolder data;
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        screenApp();
        HandHistoryStore& store = HandHistoryStore::shared();
        store.flush();
        // One loss, one win and one even hand, with just hand 13 starred; the filter test counts
        // on this.
        store.add(sixSeatHand(12, false, -1250));
        store.add(sixSeatHand(13, true, 640));
        store.add(sixSeatHand(14, false, 0));
    }

    // Puts the imports in front of the body and loads it at the given size. A failed load prints
    // the QML errors here, and the result lets the caller stop with ASSERT_TRUE before it touches
    // the root object.
    bool show(ScreenTest& screen, const QByteArray& body, int w, int h)
    {
        screen.engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
        const QByteArray qml = "import QtQuick\nimport Parlorix.Ui\nimport Parlorix.History\n" + body;
        const bool ok = screen.loadText(qml, {}, w, h);
        EXPECT_TRUE(ok) << screen.errors().toStdString();
        // Gives bindings and list delegates time to settle before anything is looked up.
        screen.wait(50);
        return ok;
    }
};

} // namespace

TEST_F(HistoryScreen, ListsStarsFiltersAndShowsTheLog)
{
    for (auto [w, h] : {std::pair{480, 640}, std::pair{1280, 800}}) {
        ScreenTest screen;
        ASSERT_TRUE(show(screen,
                         "HistorySheet { width: " + QByteArray::number(w) + "; height: " + QByteArray::number(h) + "; lines: ['Hand 14 · blinds 15/30', 'Mia raises to 90', "
                         "'— Flop: 2♠ 9♠ J♥', 'You call 90'] }",
                         w, h));
        QObject* list = screen.find("handList");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->property("count").toInt(), 3);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        screen.savePng("history-sheet-hands-" + size);

        QObject* sheet = screen.root();
        // The filter is set on the model the sheet itself uses, so the list has to follow through
        // its bindings.
        QObject* model = sheet->property("history").value<QObject*>();
        ASSERT_NE(model, nullptr);
        model->setProperty("starredOnly", true);
        screen.wait(30);
        EXPECT_EQ(list->property("count").toInt(), 1);
        screen.savePng("history-sheet-starred-" + size);

        // The log tab shows the four lines passed in above, and the star filter has no place
        // there.
        sheet->setProperty("tab", 1);
        screen.wait(30);
        EXPECT_FALSE(screen.findItem("starFilter")->isVisible());
        EXPECT_EQ(screen.find("logList")->property("count").toInt(), 4);
        screen.savePng("history-sheet-log-" + size);
        // Leaves the filter off, so that the next size can expect all three hands again.
        model->setProperty("starredOnly", false);
    }
}

TEST_F(HistoryScreen, ReplaysAHandMidwayAndAtTheShowdown)
{
    for (auto [w, h] : {std::pair{480, 640}, std::pair{1280, 800}}) {
        ScreenTest screen;
        ASSERT_TRUE(show(screen, "ReplayView { width: " + QByteArray::number(w) + "; height: " + QByteArray::number(h) + "; recordId: 'hand-13' }", w, h));
        QObject* replay = screen.root()->property("replay").value<QObject*>();
        ASSERT_NE(replay, nullptr);
        EXPECT_EQ(replay->property("frameCount").toInt(), 4);
        EXPECT_EQ(replay->property("title").toString(), "Hand 13");
        // Called by name, as QML would do it. Two steps from frame 0 reach frame 2, the flop.
        QMetaObject::invokeMethod(replay, "next");
        QMetaObject::invokeMethod(replay, "next");
        // Lets the step finish moving before the caption is read and the picture is taken.
        screen.wait(450);
        EXPECT_EQ(screen.find("replayCaption")->property("text").toString(),
                  QString::fromUtf8("Flop: 2♠ 9♠ J♥"));
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        screen.savePng("history-replay-flop-" + size);
        QMetaObject::invokeMethod(replay, "last");
        screen.wait(450);
        EXPECT_EQ(screen.find("stepCounter")->property("text").toString(), "4 / 4");
        screen.savePng("history-replay-showdown-" + size);
    }

    // An unknown id must still load without errors, showing the missing notice and a general title
    // instead of a hand number.
    ScreenTest gone;
    ASSERT_TRUE(show(gone, "ReplayView { recordId: 'no such hand' }", 480, 640));
    EXPECT_TRUE(gone.findItem("replayMissing")->isVisible());
    EXPECT_EQ(gone.find("replayTitle")->property("text").toString(), "Hand History");
}
