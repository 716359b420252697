/*
 * Plays solitaire deals through SolitaireSession and checks moves, undo, hints, the automatic
 * finish, watched play, saves and records. Session time moves when a test advances the manual
 * scheduler, and solver answers reach the session through runPosted(), so a hint test asks, runs
 * the queue and then looks. The fixture's hooks collect cues, results and experience, while a
 * store over in-memory defaults takes saves and records. start() sets the clock and timed play
 * going and stop() halts them, so tests that depend on time call start() first. The closing tests
 * exercise the store, the profile record and the standard hooks without a session.
 */
#include "solitaire/freecell.hpp"
#include "solitaire/klondike.hpp"
#include "solitaire/solitaire_profile.hpp"
#include "profile/card_game_store.hpp"
#include "profile/progress_store.hpp"
#include "solitaire/solitaire_session.hpp"
#include "solitaire/spider.hpp"
#include "support/recording_sound.hpp"

#include "core/manual_scheduler.hpp"

#include <gtest/gtest.h>

namespace parlorix {
namespace {

using KMove = Klondike::Move;
using KSession = SolitaireSession<Klondike>;

// A Klondike position from text (columns bottom first, all face up).
Klondike klondike(const std::vector<std::string>& columns, std::array<int, 4> found, const std::string& waste = "",
                  const std::string& stock = "")
{
    Klondike k;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        for (const Card& c : Card::parseList(columns[i])) {
            // Cards are pushed in reading order, so the last card of each text ends up on top of
            // its column; the same holds for the waste and the stock below.
            k.tableau.push(static_cast<int>(i), Klondike::idOf(c));
        }
        // Taken after the column is filled, so the face-up count equals the column's size and no
        // card is face down. Columns not listed stay empty.
        k.faceUp[i] = static_cast<std::uint8_t>(k.tableau.size(static_cast<int>(i)));
    }
    // The four counts are cards already home, in the order clubs, diamonds, hearts, spades: {13,
    // 13, 0, 13} means that just the hearts are still out. The caller must keep them in step with
    // the cards it lists.
    for (std::size_t s = 0; s < 4; ++s) {
        k.found[s] = static_cast<std::uint8_t>(found[s]);
    }
    for (const Card& c : Card::parseList(waste)) {
        k.waste.push(Klondike::idOf(c));
    }
    for (const Card& c : Card::parseList(stock)) {
        k.stock.push(Klondike::idOf(c));
    }
    return k;
}

// Holds what a session works with: clock, solver worker, store and recorders for what the hooks
// report. Sessions are locals of a test body, so they are destroyed before these members, which
// the hooks reach through this.
class SolitaireSessionTest : public ::testing::Test {
protected:
    template <typename G = Klondike>
    std::unique_ptr<SolitaireSession<G>> make(typename SolitaireSession<G>::Options options)
    {
        SolitaireHooks hooks;
        hooks.cue = [this](SolitaireCue c) { cues.push_back(c); };
        hooks.result = [this](std::string_view kind, bool won, std::int64_t points, int xp) {
            cardGames.push_back({std::string(kind), won, points});
            // Experience adds up over all results of a test, so a test that ends several deals
            // compares the sum.
            experience += xp;
        };
        // A fixed day number keeps anything derived from the day the same on every run.
        hooks.today = [] { return std::int64_t{9000}; };
        return std::make_unique<SolitaireSession<G>>(scheduler, worker, store, std::move(options), hooks);
    }
    std::unique_ptr<KSession> withPosition(const Klondike& game, bool watch = false)
    {
        KSession::Options o;
        // The trail starts empty and the clock at 0, so undo has nothing to go back to until a
        // move is played. The seed and mode are merely carried along; the cards come from the
        // given game.
        o.saved = SolitaireSaved<Klondike>{game, {}, 10000, SolitaireMode::winnable, 0};
        o.watch = watch;
        return make(o);
    }

    struct CardGame {
        std::string kind;
        bool won;
        std::int64_t points;
    };

    // Declared before the store, which is constructed with its address; members are built in this
    // order and destroyed in reverse.
    MemoryDefaults defaults;
    SolitaireStore store{&defaults};
    ManualScheduler scheduler;
    InlineSolverWorker worker;
    std::vector<SolitaireCue> cues;
    std::vector<CardGame> cardGames;
    int experience = 0;
};

// A store built on nullptr keeps nothing beyond its own memory. The 401 draws add 401 positions,
// one more than the trail holds, so the oldest one, the deal itself, drops out.
TEST_F(SolitaireSessionTest, TrailKeepsFourHundredPositions)
{
    SolitaireStore memoryOnly(nullptr);
    auto s = std::make_unique<KSession>(scheduler, worker, memoryOnly,
                                        KSession::Options{Klondike::Draw::one, SolitaireMode::random, 77});
    const Klondike first = s->game;
    // A deal leaves 24 cards in the stock, so 401 accepted draws run through it many times, and a
    // draw on an empty stock has to be accepted too.
    for (int i = 0; i < 401; ++i) {
        ASSERT_TRUE(s->playMove(KMove::draw(), false)) << i;
    }
    EXPECT_EQ(s->trail.size(), 400u);
    EXPECT_NE(s->trail.front(), first);
    for (int i = 0; i < 400; ++i) {
        s->undo();
    }
    EXPECT_TRUE(s->trail.empty());
    EXPECT_FALSE(s->canUndo());
    // 401 moves less 400 undos leave the position after the first draw; the untouched deal can no
    // longer be reached.
    EXPECT_EQ(s->game.moveCount, 1);
}

// Sets up one played move and a delivered hint first, so that a refused move has a trail, a hint
// and a cue list it could wrongly alter.
TEST_F(SolitaireSessionTest, RefusedMoveChangesNothing)
{
    auto s = make({Klondike::Draw::one, SolitaireMode::random, 77});
    s->tapStock();
    s->askHint();
    scheduler.runPosted();
    const Klondike before = s->game;
    const auto hint = s->hint;
    const std::size_t cueCount = cues.size();
    // Column 0 is dealt a single card, so asking for five from it is illegal whatever the seed.
    EXPECT_FALSE(s->playMove(KMove::tableauToTableau(0, 5, 1), false));
    EXPECT_EQ(s->game, before);
    EXPECT_EQ(s->hint, hint);
    EXPECT_EQ(s->trail.size(), 1u);
    EXPECT_EQ(cues.size(), cueCount);
    // A tap differs from playMove(): with the foundation still empty it also returns false, but it
    // sounds the blocked cue.
    EXPECT_FALSE(s->tapSource(Klondike::Source::foundation(Suit::clubs)));
    EXPECT_EQ(cues.back(), SolitaireCue::blocked);
}

TEST_F(SolitaireSessionTest, SavesResumeWithSixtyUndosAndTheWholeSeed)
{
    // All 64 bits are set, 18446744073709551615. A seed passed through a double or a signed number
    // on its way to the save would not survive.
    const std::uint64_t bigSeed = ~std::uint64_t{0};
    {
        auto s = make({Klondike::Draw::three, SolitaireMode::random, bigSeed});
        s->start();
        for (int i = 0; i < 70; ++i) {
            s->playMove(KMove::draw(), false);
        }
        // The draws happen at second 0, so the saved 5 seconds have to be written without a
        // further move.
        scheduler.advance(5.0);
        s->stop();
    }
    const auto saved = store.readSave<Klondike>();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->seed, bigSeed);
    // The live trail has 70 positions, below its limit of 400, but the save keeps the newest 60.
    EXPECT_EQ(saved->trail.size(), 60u);
    EXPECT_EQ(saved->elapsed, 5);
    EXPECT_EQ(saved->game.draw, Klondike::Draw::three);

    KSession::Options o;
    o.saved = saved;
    auto resumed = make(o);
    EXPECT_EQ(resumed->seed, bigSeed);
    EXPECT_EQ(resumed->elapsed, 5);
    int undos = 0;
    while (resumed->canUndo()) {
        resumed->undo();
        ++undos;
    }
    EXPECT_EQ(undos, 60);
    EXPECT_EQ(cues.back(), SolitaireCue::chips);
    // 70 draws less 60 undos: the resumed game can be taken back to its tenth move and no further.
    EXPECT_EQ(resumed->game.moveCount, 10);
}

TEST_F(SolitaireSessionTest, HintsAreDroppedWhenThePositionMoved)
{
    auto s = make({Klondike::Draw::one, SolitaireMode::winnable, 10000});
    s->askHint();
    // The worker's answer waits in the scheduler's queue, so the session is still hinting here
    // even though the solver worker is an inline one.
    EXPECT_TRUE(s->hinting);
    s->askHint(); // ignored while one is computed
    s->playMove(KMove::draw(), false);
    // Delivers the answer computed for the position before the draw. It must end the hinting state
    // without setting a hint that belongs to another position.
    scheduler.runPosted();
    EXPECT_FALSE(s->hinting);
    EXPECT_FALSE(s->hint);

    s->askHint();
    scheduler.runPosted();
    ASSERT_TRUE(s->hint);
    EXPECT_TRUE(s->game.isLegal(*s->hint));
}

TEST_F(SolitaireSessionTest, HintTextsAndTheDeadEnd)
{
    // Only the stock is left to use: the hint is the draw, with its words.
    auto s = withPosition(klondike({"2h"}, {13, 13, 0, 13}, "", "ah"));
    s->askHint();
    scheduler.runPosted();
    EXPECT_EQ(s->hint, KMove::draw());
    EXPECT_EQ(s->notice, "Turn over the stock.");
    s->undo(); // nothing to undo: the notice stays
    EXPECT_EQ(s->notice, "Turn over the stock.");

    // The words go with the position they were given for: an undo takes them away.
    auto u = withPosition(klondike({"2h"}, {13, 13, 0, 13}, "", "ah 3h"));
    // The three of hearts was listed last and lies on top, so this tap turns it and leaves the ace
    // in the stock; drawing again is therefore still the hint.
    ASSERT_TRUE(u->tapStock());
    u->askHint();
    scheduler.runPosted();
    ASSERT_EQ(u->notice, "Turn over the stock.");
    u->undo();
    EXPECT_FALSE(u->notice);

    // Nothing can move at all.
    auto stuck = withPosition(klondike({"2c 3h", "2d 3s"}, {1, 1, 1, 1}));
    // The foundations wait for the twos, which lie under the threes, and neither three has a four
    // to go on. Empty columns take kings only, and there is no stock or waste.
    stuck->askHint();
    scheduler.runPosted();
    EXPECT_FALSE(stuck->hint);
    EXPECT_EQ(stuck->notice, "No moves left. Try undo, or start a new game.");
}

// One move from the end: the king of spades waits on the waste; moving it to the empty column
// leaves every card face up, so the rest plays home by itself.
Klondike nearlyWon()
{
    // 12 + 13 + 12 + 11 = 48 cards are home; the four still out are the kings of hearts, clubs and
    // spades and the queen of spades.
    return klondike({"kh", "kc", "qs"}, {12, 13, 12, 11}, "ks");
}

// Follows one win from the player's last move to the records. The five moves are the player's one
// and four finishing moves, 0.11 s apart, so the deal is over after 0.44 s.
TEST_F(SolitaireSessionTest, AutoFinishPacesItsMovesAndTheWinIsCredited)
{
    auto s = withPosition(nearlyWon());
    // Puts a save in place beforehand, so that finding none after the win shows it was removed.
    store.writeSave(SolitaireSaved<Klondike>{nearlyWon()});
    s->start();
    ASSERT_TRUE(s->playMove(KMove::wasteToTableau(3), false));
    EXPECT_TRUE(s->autoFinishing);
    EXPECT_FALSE(s->tapStock()); // clicks are refused meanwhile
    // So is a dropped card: the queen of hearts, legal on the king of spades, would take the
    // place the king of hearts is planned to go to and stop the finish.
    const Klondike before = s->game;
    // Applied to a copy, this shows that the rules allow the move, so the refusal that follows
    // comes from the finish in progress.
    ASSERT_TRUE(Klondike(before).apply(KMove::foundationToTableau(Suit::hearts, 3)));
    EXPECT_FALSE(s->dropMove(KMove::foundationToTableau(Suit::hearts, 3)));
    EXPECT_EQ(s->game, before);
    scheduler.advance(0.10);
    EXPECT_EQ(s->game.found[2], 12);
    scheduler.advance(0.01);
    EXPECT_EQ(s->game.found[2], 13); // the first finishing move, 0.11 s after the start
    // Three more moves at 0.11 s each complete the four.
    scheduler.advance(0.33);
    EXPECT_TRUE(s->won);
    EXPECT_FALSE(s->autoFinishing);
    EXPECT_EQ(cues.back(), SolitaireCue::bigWin);

    const auto& e = store.records.entries.at("solitaire.1");
    EXPECT_EQ(e.wins, 1);
    EXPECT_EQ(e.played, 1);
    EXPECT_EQ(e.bestSeconds, 1); // won within the first second: stored as 1
    EXPECT_EQ(e.bestMoves, 5);
    EXPECT_EQ(e.bestScore, 45);
    // With no earlier entry in the records, a first win breaks all three bests.
    EXPECT_EQ(s->broke, (SolitaireBroke{true, true, true}));
    ASSERT_EQ(cardGames.size(), 1u);
    EXPECT_EQ(cardGames[0].kind, "solitaire");
    EXPECT_TRUE(cardGames[0].won);
    EXPECT_EQ(cardGames[0].points, 45);
    EXPECT_EQ(experience, 30);
    EXPECT_FALSE(store.readSave<Klondike>());
    EXPECT_TRUE(defaults.contains(SolitaireStore::kRecordsKey));
    EXPECT_FALSE(s->playMove(KMove::draw(), false));
}

TEST_F(SolitaireSessionTest, StoppedDuringAutoFinishResumesOnStart)
{
    auto s = withPosition(nearlyWon());
    s->start();
    ASSERT_TRUE(s->playMove(KMove::wasteToTableau(3), false));
    // Past the first finishing move at 0.11 s and before the second at 0.22 s, so three moves are
    // left when the session stops.
    scheduler.advance(0.12);
    ASSERT_EQ(s->game.found[2], 13);
    s->stop(); // the screen goes away in the middle
    EXPECT_FALSE(s->autoFinishing);
    // Far longer than the 0.33 s the remaining moves need, so a timer that outlived stop() would
    // show up as a win.
    scheduler.advance(5);
    EXPECT_FALSE(s->won);
    s->start();
    EXPECT_TRUE(s->autoFinishing);
    scheduler.advance(1);
    EXPECT_TRUE(s->won);
    EXPECT_EQ(store.records.entries.at("solitaire.1").wins, 1);
}

// The wait between a watched win and the next deal must end with stop() and begin again with
// start(); otherwise the screen would stay on the finished deal after coming back.
TEST_F(SolitaireSessionTest, AWatchedWonDealStoppedAndStartedMovesOnToTheNext)
{
    auto s = withPosition(nearlyWon());
    s->start();
    s->watchThisDeal();
    scheduler.runPosted();
    // Small steps stop close to the moment of the win; the limit of 100 ends the loop after 5 s if
    // no win comes.
    for (int i = 0; i < 100 && !s->won; ++i) {
        scheduler.advance(0.05);
    }
    ASSERT_TRUE(s->won);
    s->stop();
    // More than twice the eight-second wait, yet the won deal must stay because the session is
    // stopped.
    scheduler.advance(20);
    EXPECT_TRUE(s->won);
    s->start();
    scheduler.advance(8.1);
    EXPECT_FALSE(s->won);
    EXPECT_TRUE(s->isWatching());
}

TEST_F(SolitaireSessionTest, ADealTheComputerPlayedStaysUncreditedAfterAResume)
{
    // Watch the computer make the first move, take over, leave; reopening resumes a deal that
    // the computer played in, and finishing it credits nothing.
    auto s = withPosition(nearlyWon());
    s->start();
    s->watchThisDeal();
    scheduler.runPosted();
    // The computer's first move comes about half a second after its plan, so exactly one has been
    // played here.
    scheduler.advance(0.55);
    ASSERT_EQ(s->game.moveCount, 1);
    s->stopWatching();
    s->stop();
    // Destroys the session, so the rest of the test has just the stored save to go on.
    s.reset();
    const auto saved = store.readSave<Klondike>();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->botTouched);

    KSession::Options o;
    o.saved = *saved;
    auto again = make(o);
    EXPECT_TRUE(again->botTouched());
    again->start();
    // The player finishes the deal (the rest may also play itself home).
    const auto plan = Klondike::solve(again->game, kSolverBudget);
    ASSERT_TRUE(plan);
    for (const KMove& m : *plan) {
        // Once the automatic finish takes over, playMove() is refused, so going on with the plan
        // would fail the assertion below.
        if (again->won || again->autoFinishing) {
            break;
        }
        ASSERT_TRUE(again->playMove(m, false));
    }
    scheduler.advance(2);
    ASSERT_TRUE(again->won);
    // The win itself is real, but the mark carried through the save keeps it out of the records,
    // the card game results and the experience.
    EXPECT_TRUE(store.records.entries.empty());
    EXPECT_TRUE(cardGames.empty());
    EXPECT_EQ(experience, 0);
    EXPECT_FALSE(again->broke);
}

TEST(SolitaireStore, TheComputerMarkIsAnOptionalKey)
{
    SolitaireSaved<Klondike> own{Klondike::newGame(7, Klondike::Draw::one), {}, 7, SolitaireMode::random, 3};
    // A save of the player's own deal keeps its old form, and old saves read as unmarked.
    EXPECT_FALSE(own.toJson().contains("botTouched"));
    EXPECT_FALSE(SolitaireSaved<Klondike>::fromJson(own.toJson()).botTouched);
    SolitaireSaved<Klondike> touched = own;
    touched.botTouched = true;
    EXPECT_EQ(touched.toJson().at("botTouched"), true);
    EXPECT_EQ(SolitaireSaved<Klondike>::fromJson(touched.toJson()), touched);
    // A value of the wrong type fails the decoding of the whole save instead of being read as
    // unmarked, which could let a deal the computer played be credited.
    Json odd = touched.toJson();
    odd["botTouched"] = "yes";
    EXPECT_FALSE(json::tryDecode([&] { return SolitaireSaved<Klondike>::fromJson(odd); }));
}

TEST_F(SolitaireSessionTest, FallbackHintsDoNotWalkInCircles)
{
    // Klondike, dead: the six of hearts could only hop between the two black sevens.
    auto dead = withPosition(klondike({"2c 3h", "2d 3s", "7s 6h", "7c"}, {1, 1, 1, 1}));
    dead->askHint();
    scheduler.runPosted();
    EXPECT_FALSE(dead->hint);
    EXPECT_EQ(dead->notice, "No moves left. Try undo, or start a new game.");

    // The same hop is a hint when it lets the seven below go home.
    auto freeing = withPosition(klondike({"2d 3s", "7c 6h", "7s"}, {6, 1, 1, 1}));
    // Six clubs are home, so the seven of clubs is next once the six of hearts leaves it: one card
    // from column 1 to column 2.
    freeing->askHint();
    scheduler.runPosted();
    EXPECT_EQ(freeing->hint, KMove::tableauToTableau(1, 1, 2));

    // FreeCell: the queen of hearts can go from its cell onto the king of spades; after that
    // the only move left puts it back in the cell, which is not a hint.
    FreeCell fc;
    // A card number is suit * 13 + rank, counting the ace as 0 and the suits as clubs, diamonds,
    // hearts, spades. 51 = 3 * 13 + 12 is the king of spades, and all eight column cards are
    // black, so none can go on another.
    for (const auto& [column, card] : std::vector<std::pair<int, int>>{
             {0, 51}, {1, 4}, {2, 43}, {3, 8}, {4, 47}, {5, 1}, {6, 40}, {7, 6}}) {
        fc.columns.push(column, static_cast<std::uint8_t>(card));
    }
    // 37 = 2 * 13 + 11 is the queen of hearts; the others are the three of diamonds, the three of
    // hearts and the seven of diamonds, with no black four or eight to go on. With every cell
    // full, the queen's move is the one legal move.
    fc.cells = {37, 15, 28, 19};
    SolitaireSession<FreeCell>::Options o;
    o.saved = SolitaireSaved<FreeCell>{fc};
    auto s = make<FreeCell>(o);
    s->askHint();
    scheduler.runPosted();
    ASSERT_EQ(s->hint, FreeCell::Move::cellToColumn(0, 0));
    ASSERT_TRUE(s->playMove(*s->hint, false));
    s->askHint();
    scheduler.runPosted();
    EXPECT_FALSE(s->hint);
    EXPECT_EQ(s->notice, "No moves left. Try undo, or start a new game.");
}

// The last card goes home by a tap, and the deal is won at once. FreeCell keeps no score, so the
// third flag stays false and the best score 0 even on a first win.
TEST_F(SolitaireSessionTest, FreeCellWinSetsNoScoreFlag)
{
    FreeCell near;
    near.found = {13, 13, 13, 12};
    near.cells[0] = 51; // the king of spades
    SolitaireSession<FreeCell>::Options o;
    o.saved = SolitaireSaved<FreeCell>{near};
    auto s = make<FreeCell>(o);
    ASSERT_TRUE(s->tapSource(FreeCell::Source::cell(0)));
    EXPECT_TRUE(s->won);
    EXPECT_EQ(s->broke, (SolitaireBroke{true, true, false}));
    EXPECT_EQ(store.records.entries.at("freecell.standard").bestScore, 0);
}

// Ending a deal early counts as a loss from the eighth move on. Both ways of ending are covered:
// newDeal() after seven moves leaves no trace, restart() after eight records one game played.
TEST_F(SolitaireSessionTest, AbandonedDealCountsFromEightMoves)
{
    auto s = make({Klondike::Draw::three, SolitaireMode::random, 5});
    for (int i = 0; i < 7; ++i) {
        s->playMove(KMove::draw(), false);
    }
    s->newDeal();
    EXPECT_TRUE(store.records.entries.empty());
    EXPECT_TRUE(cardGames.empty());
    // The count starts afresh with the new deal; the seven earlier draws do not add to these
    // eight.
    for (int i = 0; i < 8; ++i) {
        s->playMove(KMove::draw(), false);
    }
    const std::uint64_t seed = s->seed;
    s->restart();
    EXPECT_EQ(store.records.entries.at("solitaire.3").played, 1);
    EXPECT_EQ(store.records.entries.at("solitaire.3").wins, 0);
    ASSERT_EQ(cardGames.size(), 1u);
    EXPECT_FALSE(cardGames[0].won);
    EXPECT_EQ(experience, 3);
    EXPECT_EQ(s->seed, seed); // a restart keeps the seed
    EXPECT_TRUE(s->trail.empty());
    EXPECT_EQ(s->elapsed, 0);
}

TEST_F(SolitaireSessionTest, ComputerMovesMakeADealCountForNothing)
{
    auto s = make({Klondike::Draw::one, SolitaireMode::winnable, 10000});
    s->start();
    s->watchThisDeal();
    scheduler.runPosted();
    scheduler.advance(5.0); // the computer plays a few moves
    EXPECT_TRUE(s->botTouched());
    s->stopWatching();
    // Ten moves of the player's own would pass the eight-move limit, so it is the computer's part
    // in the deal that keeps it from counting.
    for (int i = 0; i < 10; ++i) {
        s->playMove(KMove::draw(), false);
    }
    s->newDeal();
    EXPECT_TRUE(store.records.entries.empty());
    EXPECT_EQ(experience, 0);
}

TEST_F(SolitaireSessionTest, WatchedWinOnTheOwnScreenDealsTheNextAfterEightSeconds)
{
    store.writeSave(SolitaireSaved<Klondike>{nearlyWon()});
    auto s = withPosition(nearlyWon());
    s->start();
    s->watchThisDeal();
    scheduler.runPosted();
    EXPECT_FALSE(s->botPlan().empty());
    // Just short of the half second before the computer's first move. The pause then has to hold
    // back both that move and the clock.
    scheduler.advance(0.49);
    EXPECT_EQ(s->game.moveCount, 0);
    s->watch->setPaused(true);
    scheduler.advance(3.0);
    EXPECT_EQ(s->game.moveCount, 0); // paused: no move, no clock
    EXPECT_EQ(s->elapsed, 0);
    s->watch->setPaused(false);
    for (int i = 0; i < 100 && !s->won; ++i) {
        scheduler.advance(0.05);
    }
    ASSERT_TRUE(s->won);
    EXPECT_TRUE(store.records.entries.empty());
    EXPECT_EQ(experience, 0);
    EXPECT_FALSE(s->broke);
    EXPECT_FALSE(store.readSave<Klondike>()); // a win on the game's own screen removes the save

    // The win may have come up to 0.05 s before the loop noticed, so at most 7.95 s have passed
    // here and at least 8.1 s after the next step, either side of the eight seconds.
    scheduler.advance(7.9);
    EXPECT_TRUE(s->won);
    scheduler.advance(0.2);
    EXPECT_FALSE(s->won);
    EXPECT_EQ(s->mode, SolitaireMode::winnable);
    // Searched for in the whole list, since other cues may follow the shuffle of the new deal.
    EXPECT_NE(std::find(cues.begin(), cues.end(), SolitaireCue::shuffle), cues.end());
}

TEST_F(SolitaireSessionTest, TurboWatchWaitsTwoSecondsForTheNextDeal)
{
    auto s = withPosition(nearlyWon());
    s->start();
    s->watchThisDeal();
    s->watch->setSpeed(WatchPlay::Speed::turbo);
    scheduler.runPosted();
    // Finer steps than at normal speed, because the wait is shorter: at most 0.01 + 1.95 = 1.96 s
    // pass before the first check and at least 2.05 s before the second.
    for (int i = 0; i < 100 && !s->won; ++i) {
        scheduler.advance(0.01);
    }
    ASSERT_TRUE(s->won);
    scheduler.advance(1.95);
    EXPECT_TRUE(s->won);
    scheduler.advance(0.1);
    EXPECT_FALSE(s->won);
}

// With the watch option set, the session deals for the computer: the mode becomes winnable
// although random was asked for, and the player's stored deal must come through unchanged, even
// after a win.
TEST_F(SolitaireSessionTest, LobbyWatchKeepsThePlayersSavedDeal)
{
    const SolitaireSaved<Klondike> players{Klondike::newGame(31337, Klondike::Draw::one), {}, 31337,
                                           SolitaireMode::random, 42};
    store.writeSave(players);
    auto s = make({Klondike::Draw::one, SolitaireMode::random, std::nullopt, true});
    EXPECT_EQ(s->mode, SolitaireMode::winnable);
    s->watch->setSpeed(WatchPlay::Speed::turbo);
    s->start();
    scheduler.runPosted();
    // Steps of 0.5 s are shorter than turbo's two-second wait, so the loop cannot jump over a win
    // into the next deal.
    for (int i = 0; i < 2000 && !s->won; ++i) {
        scheduler.advance(0.5);
    }
    ASSERT_TRUE(s->won);
    EXPECT_EQ(store.readSave<Klondike>(), players);
    // Taking over the won deal deals a new random one for the player.
    s->stopWatching();
    EXPECT_FALSE(s->isWatching());
    EXPECT_EQ(s->mode, SolitaireMode::random);
    EXPECT_FALSE(s->won);
}

TEST_F(SolitaireSessionTest, TakingOverAnUnwonWatchedDealSavesIt)
{
    auto s = withPosition(nearlyWon());
    s->start();
    s->watchThisDeal();
    scheduler.runPosted();
    EXPECT_FALSE(s->canUndo());
    EXPECT_FALSE(s->tapStock());
    s->stopWatching();
    // No time has been advanced since the watch began, so the computer has not moved and the save
    // must hold the starting position.
    EXPECT_EQ(store.readSave<Klondike>()->game, nearlyWon());
    EXPECT_TRUE(s->botPlan().empty());
}

TEST_F(SolitaireSessionTest, SpiderStockNoticeAndSecondStart)
{
    Spider g = Spider::newGame(10001, Spider::Suits::one);
    // Empty column 0 by hand: its cards go nowhere legal, so build the position directly.
    std::uint8_t buf[6];
    // The 54 dealt cards lie in ten columns of five or six, so the buffer of six is large enough
    // for any of them.
    g.columns.take(0, g.columns.size(0), buf);
    // The face-up count is kept apart from the cards and has to be cleared along with them.
    g.faceUp[0] = 0;
    SolitaireSession<Spider>::Options o;
    o.saved = SolitaireSaved<Spider>{g};
    auto s = make<Spider>(o);
    s->start();
    s->start();
    EXPECT_FALSE(s->tapStock());
    EXPECT_EQ(s->notice, "Fill every empty column before you deal.");
    EXPECT_EQ(cues.back(), SolitaireCue::blocked);
    scheduler.advance(3.0);
    EXPECT_EQ(s->elapsed, 3); // one clock, not two
}

TEST_F(SolitaireSessionTest, SeedRuleForEveryMode)
{
    // Without a given seed, the daily mode takes the winnable seed for the variant and the day
    // number.
    EXPECT_EQ((seedFor<Spider>(Spider::Suits::two, SolitaireMode::daily, std::nullopt, 9000).first),
              Spider::winnableSeed(Spider::Suits::two, 9000));
    // A given seed wins over the daily rule, while the mode is passed through unchanged.
    EXPECT_EQ((seedFor<Klondike>(Klondike::Draw::one, SolitaireMode::daily, 5, 9000)), (std::pair<std::uint64_t, SolitaireMode>{5, SolitaireMode::daily}));
    // The seeds are picked at random, so the checks are repeated. The binary search also relies on
    // the winnable table being sorted.
    for (int i = 0; i < 50; ++i) {
        EXPECT_NE((seedFor<Klondike>(Klondike::Draw::one, SolitaireMode::random, std::nullopt, 0).first), 0u);
        const auto w = seedFor<FreeCell>(FreeCell::Variant::standard, SolitaireMode::winnable, std::nullopt, 0).first;
        EXPECT_TRUE(std::binary_search(FreeCell::winnableTable().begin(), FreeCell::winnableTable().end(), w));
    }
    // A set drops duplicates, so a size of three shows that the Spider variants get different
    // daily seeds on the same day.
    const std::set<std::uint64_t> daily = {Spider::winnableSeed(Spider::Suits::one, 9000),
                                           Spider::winnableSeed(Spider::Suits::two, 9000),
                                           Spider::winnableSeed(Spider::Suits::four, 9000)};
    EXPECT_EQ(daily.size(), 3u);
}

TEST_F(SolitaireSessionTest, WorkerThreadHintArrivesThroughThePostedQueue)
{
    ThreadSolverWorker threads;
    auto s = std::make_unique<KSession>(scheduler, threads, store,
                                        KSession::Options{Klondike::Draw::one, SolitaireMode::winnable, 10000});
    s->askHint();
    // The search runs on another thread, but its answer takes effect inside runPosted() on this
    // one, so hinting and hint are read without a race.
    while (s->hinting) {
        scheduler.runPosted();
        std::this_thread::yield();
    }
    ASSERT_TRUE(s->hint);
    EXPECT_TRUE(s->game.isLegal(*s->hint));

    // A new deal cancels a running search; its answer, when it comes, is dropped.
    auto f = std::make_unique<SolitaireSession<FreeCell>>(
        scheduler, threads, store, SolitaireSession<FreeCell>::Options{FreeCell::Variant::standard, SolitaireMode::random, 139});
    f->askHint();
    f->newDeal();
    EXPECT_FALSE(f->hinting);
    // Both sessions go while the worker still exists; the cancelled search may not have finished
    // yet.
    f.reset();
    s.reset();
}

TEST(SolitaireStore, RecordsSavesAndRememberedChoices)
{
    MemoryDefaults defaults;
    // A lone brace is not valid JSON. Unreadable records give an empty set rather than an error.
    defaults.setData(SolitaireStore::kRecordsKey, Bytes{'{'});
    EXPECT_TRUE(SolitaireStore(&defaults).records.entries.empty());
    // The entry has no bestScore, and one incomplete entry makes the whole set read as empty.
    const std::string noBest = R"({"entries":{"spider.1":{"wins":1,"played":2,"bestSeconds":3,"bestMoves":4}}})";
    defaults.setData(SolitaireStore::kRecordsKey, Bytes(noBest.begin(), noBest.end()));
    EXPECT_TRUE(SolitaireStore(&defaults).records.entries.empty());

    SolitaireStore store(&defaults);
    store.records.entries["spider.2"] = {1, 2, 3, 4, 5};
    store.writeRecords();
    EXPECT_EQ(SolitaireStore(&defaults).records, store.records);

    SolitaireSaved<Spider> saved{Spider::newGame(4, Spider::Suits::two), {}, 18446744073709551615ull,
                                 SolitaireMode::daily, 12};
    store.writeSave(saved);
    EXPECT_EQ(store.readSave<Spider>(), saved);
    const auto bytes = *defaults.data("wqb.solitaire.save.spider.v1");
    const std::string text(bytes.begin(), bytes.end());
    // The digits must appear in full; a number written as a double would be rounded.
    EXPECT_NE(text.find("18446744073709551615"), std::string::npos);
    Json bad = saved.toJson();
    // Mode names are matched exactly, so the capital letter makes the whole save unreadable.
    bad["mode"] = "Daily";
    const std::string badText = bad.dump();
    defaults.setData("wqb.solitaire.save.spider.v1", Bytes(badText.begin(), badText.end()));
    EXPECT_FALSE(store.readSave<Spider>());
    store.removeSave<Spider>();
    EXPECT_FALSE(defaults.contains("wqb.solitaire.save.spider.v1"));

    // Without defaults, writing does nothing and reading finds no save.
    SolitaireStore none(nullptr);
    none.writeSave(saved);
    none.writeRecords();
    EXPECT_FALSE(none.readSave<Spider>());

    // Spider has one, two or four suits, so 3 is no variant and falls back to one suit; the
    // misspelt mode falls back to random.
    defaults.setString("wqb.solitaire.spider.variant", "3");
    defaults.setString("wqb.solitaire.spider.mode", "Daily");
    EXPECT_EQ(rememberedVariant<Spider>(defaults), Spider::Suits::one);
    EXPECT_EQ(rememberedMode<Spider>(defaults), SolitaireMode::random);
    rememberChoice<Klondike>(defaults, Klondike::Draw::three, SolitaireMode::winnable);
    EXPECT_EQ(rememberedVariant<Klondike>(defaults), Klondike::Draw::three);
    EXPECT_EQ(rememberedMode<Klondike>(defaults), SolitaireMode::winnable);
}

TEST(SolitaireProfile, CountedDealsReachTheCardGameRecordAndProgress)
{
    MemoryDefaults defaults;
    CardGameStore records(defaults);
    ProgressStore progress(defaults);
    const std::int64_t xp = progress.data().xp;
    recordSolitaireResult(records, progress, "spider", false, 0, 3);
    recordSolitaireResult(records, progress, "spider", true, 612, 30);
    // Two deals counted, one won. The loss brought 0 points, so both point fields hold 612.
    EXPECT_EQ(records.record(CardGameKind::spider), (CardGameRecord{2, 1, 612, 612}));
    // The two results bring 3 + 30 = 33; the comparison leaves room for progress to add more.
    EXPECT_GE(progress.data().xp, xp + 33);
    EXPECT_TRUE(defaults.contains(records.key()));
}

TEST(SolitaireStandardHooks, CuesAndHapticsReachTheSoundPlayer)
{
    testing_sound::RecordingSound sound;
    const auto hooks = standardSolitaireHooks();
    const std::pair<SolitaireCue, SoundCue> cues[] = {
        {SolitaireCue::flip, SoundCue::flip},       {SolitaireCue::deal, SoundCue::deal},
        {SolitaireCue::chips, SoundCue::chips},     {SolitaireCue::blocked, SoundCue::blocked},
        {SolitaireCue::shuffle, SoundCue::shuffle}, {SolitaireCue::bigWin, SoundCue::bigWin},
    };
    for (const auto& [cue, expected] : cues) {
        hooks.cue(cue);
        // Asserted first, because back() on an empty list is undefined.
        ASSERT_FALSE(sound.played.empty());
        EXPECT_EQ(sound.played.back(), (testing_sound::RecordingSound::Played{expected, 0, 1.0}));
    }
    hooks.haptic();
    EXPECT_EQ(sound.haptics, std::vector<int>{2});
}

} // namespace
} // namespace parlorix
