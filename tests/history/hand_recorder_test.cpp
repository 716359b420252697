#include "history/hand_recorder.hpp"
#include "core/localizer.hpp"
#include "core/stored_text.hpp"
#include "poker/hand_value.hpp"
#include "profile/translation_tables.hpp"
#include "poker/game_mode_title.hpp"
#include "history_fixtures.hpp"

#include "../table/table_fixture.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;
using Phase = TableSession::Phase;

namespace {

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : " · ") + l;
    return out;
}

// A two-seat picture of hand `number`, the viewer in seat 0.
TableState picture(std::int64_t number)
{
    TableState s = TableState::initial(GameMode::cash(6));
    for (int i = 0; i < 2; ++i) {
        SeatInfo seat;
        seat.id = i;
        seat.name = i == 0 ? "You" : "Mia";
        seat.stack = 1000;
        seat.inHand = true;
        seat.hasCards = true;
        s.seats.push_back(seat);
    }
    s.mySeat = 0;
    s.handNumber = number;
    s.smallBlind = 5;
    s.bigBlind = 10;
    return s;
}

ActedInfo acted(std::int64_t seq, std::int64_t seat, ActedInfo::Kind kind, std::int64_t amount,
                std::int64_t to = 0, bool allIn = false)
{
    return ActedInfo{seq, seat, kind, allIn, amount, to};
}

} // namespace

// A whole seeded sit-and-go through the recorder: every hand the person is dealt into is kept
// once, from the deal frame to the result frame, and the kept results add up to the person's
// real chip change.
TEST(HandRecorder, KeepsEveryHandOfARealSitAndGo)
{
    TableFixture f;
    HandHistoryStore store(f.scheduler, std::nullopt);
    HandRecorder recorder(store);
    auto s = TableSession::solo(f.scheduler, GameMode::sitAndGo(6), 20261216, f.services());

    std::vector<HandRecord> kept;
    ScopedConnection added = store.changed.connect([&] { kept.push_back(store.records().front()); });
    std::int64_t dealtIn = 0;
    std::int64_t lastHand = -1;
    ScopedConnection observed = s->changed.connect([&] {
        const TableState& st = s->state();
        if (st.handNumber != lastHand && st.mySeat && st.seats[*st.mySeat].inHand &&
            st.phase.kind != PhaseInfo::Case::gameOver) {
            lastHand = st.handNumber;
            ++dealtIn;
        }
        recorder.observe(st);
    });
    const std::int64_t startStack = s->players[0].stack;

    s->start();
    for (int guard = 0; guard < 200000 && s->phase().kind != Phase::Case::gameOver; ++guard) {
        if (s->phase().kind == Phase::Case::humanTurn) {
            const auto o = s->state().options;
            if (o->canCheck)
                s->act(PokerAction::check());
            else if (o->callAmount <= 150)
                s->act(PokerAction::call());
            else
                s->act(PokerAction::fold());
            continue;
        }
        f.scheduler.advance(0.25);
    }
    ASSERT_EQ(s->phase().kind, Phase::Case::gameOver);

    ASSERT_GT(kept.size(), 5u);
    EXPECT_EQ(static_cast<std::int64_t>(kept.size()), dealtIn);
    std::int64_t net = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const HandRecord& r = kept[i];
        net += r.net;
        if (i) {
            EXPECT_GT(r.handNumber, kept[i - 1].handNumber);
        }
        ASSERT_GE(r.frames.size(), 3u) << r.handNumber; // deal, actions, result
        EXPECT_EQ(r.frames.front().caption.rfind("Hand " + std::to_string(r.handNumber) +
                                                     " · blinds ",
                                                 0),
                  0u)
            << r.frames.front().caption;
        EXPECT_EQ(r.holeCards.size(), 2u);
        EXPECT_EQ(HandRecorder::shownCaption(r.frames.back().caption), joined(r.frames.back().state.banner));
        for (const ReplayFrame& frame : r.frames) {
            EXPECT_TRUE(frame.state.log.empty());
            EXPECT_FALSE(frame.state.options.has_value());
            EXPECT_FALSE(frame.state.myResult.has_value());
        }
        if (r.pfr) {
            EXPECT_TRUE(r.vpip);
        }
    }
    EXPECT_EQ(net, s->players[0].stack - startStack);
}

TEST(HandRecorder, CaptionsTalliesAndSummaries)
{
    ManualScheduler scheduler;
    HandHistoryStore store(scheduler, std::nullopt);

    // Watching keeps nothing and no open hand.
    {
        HandRecorder recorder(store);
        TableState watching = picture(1);
        watching.mySeat.reset();
        recorder.observe(watching);
        watching.handNumber = 2;
        recorder.observe(watching);
        EXPECT_FALSE(recorder.current());
    }

    HandRecorder recorder(store);
    recorder.observe(picture(1));

    TableState s = picture(2); // a new hand, no cards shown to the viewer
    recorder.observe(s);
    ASSERT_TRUE(recorder.current());
    EXPECT_EQ(recorder.current()->frames.back().caption, "Hand 2 · blinds 5/10");

    s.action = acted(1, 0, ActedInfo::Kind::call, 0); // a check reported as a call of 0
    recorder.observe(s);
    EXPECT_FALSE(recorder.current()->vpip);
    EXPECT_EQ(recorder.current()->frames.back().caption, "You call 0");

    s.action = acted(2, 1, ActedInfo::Kind::raise, 40, 0, true); // all-in with no total
    recorder.observe(s);
    EXPECT_EQ(recorder.current()->frames.back().caption, "Mia goes all-in to 40");

    s.action = acted(3, 7, ActedInfo::Kind::fold, 0); // a seat outside the table
    recorder.observe(s);
    EXPECT_EQ(recorder.current()->frames.back().caption, "Someone folds");

    // An action and the flop in one picture: the action counts after the flop and comes first.
    s.action = acted(4, 0, ActedInfo::Kind::raise, 30, 30);
    s.board = {{2, Suit::clubs}, {9, Suit::diamonds}, {14, Suit::hearts}};
    recorder.observe(s);
    const auto& frames = recorder.current()->frames;
    EXPECT_EQ(frames[frames.size() - 2].caption, "You raise to 30");
    EXPECT_EQ(frames.back().caption, "Flop: 2\u2663 9\u2666 A\u2665");
    EXPECT_EQ(recorder.current()->postflopRaises, 1);
    EXPECT_FALSE(recorder.current()->pfr);
    EXPECT_TRUE(recorder.current()->sawFlop);

    // The board jumps to five cards: one street frame, for the river card.
    s.board.push_back({5, Suit::spades});
    s.board.push_back({12, Suit::spades});
    recorder.observe(s);
    EXPECT_EQ(recorder.current()->frames.back().caption, "River: Q\u2660");

    // The result of a hand the viewer folded, shown without a result of their own.
    s.seats[0].folded = true;
    s.seats[1].isWinner = true;
    s.seats[1].won = 70;
    s.myHandName = "Pair of Aces";
    s.banner = {"Mia wins 70", "Two Pair"};
    s.phase = PhaseInfo::handOver();
    recorder.observe(s);
    EXPECT_FALSE(recorder.current());
    ASSERT_EQ(store.records().size(), 1u);
    const HandRecord& r = store.records().front();
    EXPECT_EQ(r.summary, "You folded");
    EXPECT_EQ(r.pot, 70);
    EXPECT_EQ(r.net, 0);
    EXPECT_FALSE(r.showdown);
    EXPECT_EQ(r.frames.back().caption, "Mia wins 70");
}

// A hand recorded while the player reads German is kept in English and reads in the language
// of the moment it is shown; a record an older version stored in German shows as it was.
TEST(HandRecorder, KeepsTextsInEnglishAndShowsThemInTheLanguageOfTheMoment)
{
    TableFixture f;
    HandHistoryStore store(f.scheduler, std::nullopt);
    Localizer::shared().setLanguage("de", {{"Hand %lld · blinds %lld/%lld", "Hand %lld · Blinds %lld/%lld"},
                                           {"%@ raises to %lld", "%@ erhöht auf %lld"},
                                           {"You fold", "Du passt"},
                                           {"Flop", "Flop (de)"},
                                           {"You folded", "Du hast gepasst"},
                                           {"Cash Table · %lld seats", "Cash-Tisch · %lld Plätze"},
                                           {"Pair of %@", "Paar %@"},
                                           {"Aces", "Asse"}});
    HandRecorder recorder(store);
    recorder.observe(picture(2));
    TableState s = picture(3); // a new hand, no cards shown to the viewer
    recorder.observe(s);
    s.action = acted(1, 1, ActedInfo::Kind::raise, 30, 30);
    recorder.observe(s);
    s.action = acted(2, 0, ActedInfo::Kind::fold, 0);
    s.board = {{2, Suit::clubs}, {9, Suit::diamonds}, {14, Suit::hearts}};
    recorder.observe(s);
    ASSERT_TRUE(recorder.current());
    HandRecord r = *recorder.current();
    ASSERT_GE(r.frames.size(), 4u);
    EXPECT_EQ(r.modeTitle, "Cash Table · 6 seats");
    const std::vector<std::string> stored{"Hand 3 · blinds 5/10", "Mia raises to 30", "You fold",
                                          "Flop: 2\u2663 9\u2666 A\u2665"};
    const std::vector<std::string> german{"Hand 3 · Blinds 5/10", "Mia erhöht auf 30", "Du passt",
                                          "Flop (de): 2\u2663 9\u2666 A\u2665"};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(r.frames[i].caption, stored[i]);
        EXPECT_EQ(HandRecorder::shownCaption(r.frames[i].caption), german[i]);
    }
    EXPECT_EQ(localizeStored(r.modeTitle, storedGameModeTitles()), "Cash-Tisch · 6 Plätze");
    EXPECT_EQ(HandRecorder::shownSummary("You folded"), "Du hast gepasst");
    EXPECT_EQ(HandRecorder::shownSummary("Pair of Aces"), "Paar Asse");
    EXPECT_EQ(HandRecorder::shownCaption("Mia erhöht auf 30"), "Mia erhöht auf 30");

    Localizer::shared().setLanguage("en", {});
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(HandRecorder::shownCaption(r.frames[i].caption), stored[i]);
    }
    EXPECT_EQ(HandRecorder::shownSummary("You folded"), "You folded");
    EXPECT_EQ(HandRecorder::shownSummary("Du hast gepasst"), "Du hast gepasst");
}

// The result frame and the summary of a hand are kept in English too, whatever language the
// banner came in (a host's, or the player's of the moment): recorded in German, they read in
// English after switching back.
TEST(HandRecorder, KeepsTheResultAndAnEarlyEndInEnglish)
{
    Localizer::shared().setLanguage("de", *Localizer::parseTable(*bundledTranslationTable("de")));
    ManualScheduler scheduler;
    HandHistoryStore store(scheduler, std::nullopt);
    HandRecorder recorder(store);
    const auto finish = [&](TableState s, std::vector<std::string> germanBanner) {
        s.banner = std::move(germanBanner);
        s.phase = PhaseInfo::handOver();
        recorder.observe(s);
        EXPECT_FALSE(recorder.current());
        return store.records().front();
    };

    // A showdown: both hands in view, Mia's aces win.
    recorder.observe(picture(1));
    TableState s = picture(2);
    s.seats[0].cards = std::vector<Card>{{13, Suit::clubs}, {12, Suit::clubs}};
    recorder.observe(s);
    s.board = {{2, Suit::clubs}, {9, Suit::diamonds}, {14, Suit::hearts}, {5, Suit::spades}, {7, Suit::hearts}};
    s.seats[1].cards = std::vector<Card>{{14, Suit::spades}, {3, Suit::diamonds}};
    s.seats[1].isWinner = true;
    s.seats[1].won = 1500;
    const HandRecord showdown = finish(s, {"Mia gewinnt 1.500 mit Paar Asse"});
    EXPECT_EQ(showdown.frames.back().caption, "Mia wins 1500 with Pair of Aces");
    EXPECT_EQ(showdown.summary, "Ace-high");

    // Everyone folds to the player before the flop: a pair in the hand, no hand shown.
    TableState early = picture(3);
    early.seats[0].cards = std::vector<Card>{{13, Suit::clubs}, {13, Suit::hearts}};
    recorder.observe(early);
    early.seats[1].folded = true;
    early.seats[0].isWinner = true;
    early.seats[0].won = 15;
    const HandRecord won = finish(early, {"Du gewinnst 15"});
    EXPECT_EQ(won.frames.back().caption, "You win 15");
    EXPECT_EQ(won.summary, "Pocket Kings");

    // Two winners split a pot; one of them shown down.
    TableState split = picture(4);
    split.seats[0].cards = std::vector<Card>{{6, Suit::clubs}, {6, Suit::hearts}};
    recorder.observe(split);
    split.board = s.board;
    split.seats[1].cards = std::vector<Card>{{6, Suit::spades}, {6, Suit::diamonds}};
    for (auto& seat : split.seats) {
        seat.isWinner = true;
        seat.won = 40;
    }
    const HandRecord both = finish(split, {"Du gewinnst 40 mit Paar Sechsen", "Mia gewinnt 40 mit Paar Sechsen"});
    EXPECT_EQ(both.frames.back().caption, "You win 40 with Pair of Sixes · Mia wins 40 with Pair of Sixes");


    // The list and the replay read in the language of the moment.
    const auto shown = [&] {
        return std::vector<std::string>{HandRecorder::shownCaption(showdown.frames.back().caption),
                                        HandRecorder::shownSummary(showdown.summary),
                                        HandRecorder::shownCaption(won.frames.back().caption),
                                        HandRecorder::shownSummary(won.summary),
                                        HandRecorder::shownCaption(both.frames.back().caption)};
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"Mia gewinnt 1.500 (Paar Asse)", "Ass hoch", "Du gewinnst 15",
                                                 "Pocket Könige",
                                                 "Du gewinnst 40 (Paar Sechsen) · Mia gewinnt 40 (Paar Sechsen)"}));
    Localizer::shared().setLanguage("en", {});
    EXPECT_EQ(shown(), (std::vector<std::string>{"Mia wins 1,500 with Pair of Aces", "Ace-high", "You win 15",
                                                 "Pocket Kings",
                                                 "You win 40 with Pair of Sixes · Mia wins 40 with Pair of Sixes"}));
    // A result an older version kept in the language of its moment shows as it was stored.
    EXPECT_EQ(HandRecorder::shownCaption("Mia gewinnt 1.500 mit Paar Asse"), "Mia gewinnt 1.500 mit Paar Asse");
    EXPECT_EQ(HandRecorder::shownSummary("Pocket Könige"), "Pocket Könige");
}
