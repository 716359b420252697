/*
 * Plays sessions on virtual time and checks what they show, save and report. A typical test stores
 * a prepared board, resumes it, slides once and then looks at the session, the recorded cues and
 * results, and the defaults. Making a second session from the same rig reads back what the first
 * one saved. A successful slide also adds a tile, so the boards are laid out for results that do
 * not depend on its value. Towards the end, real stores and the standard services take the place
 * of the recorders.
 */
#include "board_fixture.hpp"
#include "session_fixture.hpp"
#include "support/recording_sound.hpp"

#include "game2048/game2048_profile.hpp"
#include "profile/card_game_store.hpp"
#include "profile/progress_store.hpp"
#include "profile/rewards.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing2048;
using Direction = Game2048::Direction;
using Cue = Game2048Cue;

namespace {

// Slid left, the top row becomes 16 8 16 and the one free cell takes a 2 or a 4: stuck.
const std::vector<std::int64_t> kLastMove{0, 16, 8, 16, 8, 16, 8, 16, 16, 8, 16, 8, 8, 16, 8, 16};
// Slid left, the two 1024s make 2048 and the board is stuck.
const std::vector<std::int64_t> kWinAndStuck{1024, 1024, 16, 8, 16, 8, 16, 8, 8, 16, 8, 16, 16, 8, 16, 8};
// Slid left, the two 1024s make 2048 with plenty of room left.
const std::vector<std::int64_t> kWinOpen{1024, 1024, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};

// Changes the counter and leaves the tiles alone, so a game can look long without being played.
Game2048 withMoves(Game2048 g, std::int64_t moves)
{
    g.moveCount = moves;
    return g;
}

} // namespace

TEST(Game2048Session, StartsFromTheStoredSizeAndAFreshSeed)
{
    SessionRig rig;
    auto fresh = rig.make();
    EXPECT_EQ(fresh->game(), Game2048::newGame(4, 100));
    rig.defaults.setInteger(Game2048Session::kSizeKey, 5);
    // Getting a new game with the next seed also shows that opening the first session stored
    // nothing to resume.
    EXPECT_EQ(rig.make()->game(), Game2048::newGame(5, 101));
    rig.defaults.setInteger(Game2048Session::kSizeKey, 6);
    // 6 is not a size the session takes, so it falls back to 4. A size stored as text is still
    // read as a number, as the next case shows.
    EXPECT_EQ(rig.make()->game().size, 4);
    rig.defaults.setString(Game2048Session::kSizeKey, "5");
    EXPECT_EQ(rig.make()->game().size, 5);
}

// One slide of 2 2 goes through the whole chain: merge, spawn, score, best score, cue, save and
// the short-lived marks for the animation.
TEST(Game2048Session, MoveSpawnsCountsSavesAndMarksTheMerge)
{
    SessionRig rig;
    auto s = rig.resume(boardOf(4, {2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    AnimationLog log(*s);
    const auto& seen = log.seen;

    s->move(Direction::left, false);
    EXPECT_EQ(s->game().moveCount, 1);
    EXPECT_EQ(s->game().tiles.size(), 2u); // the merged 4 and the spawn
    EXPECT_EQ(s->game().score, 4);
    // The merged tile keeps id 1 and the spawn gets id 3. The tile that was absorbed remains as
    // the one ghost until the marks are cleared.
    EXPECT_EQ(s->popping(), (std::set<std::int64_t>{1}));
    ASSERT_EQ(s->ghosts().size(), 1u);
    EXPECT_EQ(s->arrived(), std::optional<std::int64_t>(3));
    EXPECT_EQ(rig.feedback.cues, (std::vector<Cue>{Cue::chip}));
    EXPECT_EQ(s->bestScore(), 4);
    EXPECT_EQ(rig.defaults.integer(Game2048Session::kBestKey), 4);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), Game2048Session::Animation::moveSpring());

    // The stored game is the one on the board.
    EXPECT_EQ(rig.make()->game(), s->game());

    // The marks go 0.14 s later.
    rig.scheduler.advance(0.13);
    EXPECT_FALSE(s->ghosts().empty());
    // 0.13 + 0.01 reaches 0.14 s, when ghosts, popping tiles and the arrival are cleared in one
    // step and announced with a fade of their own.
    rig.scheduler.advance(0.01);
    EXPECT_TRUE(s->ghosts().empty());
    EXPECT_TRUE(s->popping().empty());
    EXPECT_FALSE(s->arrived());
    EXPECT_EQ(seen.back(), Game2048Session::Animation::easeOut(0.12));
}

// The cue depends on the tile a merge makes: none gives deal, 32 + 32 = 64 gives chip, and 64 + 64
// = 128 gives chips plus a haptic.
TEST(Game2048Session, MoveFeedbackFollowsTheBiggestMerge)
{
    struct Case {
        std::vector<std::int64_t> row;
        Cue cue;
        std::vector<int> haptics;
    };
    const Case cases[] = {
        {{2, 4, 0, 0}, Cue::deal, {}},
        {{32, 32, 0, 0}, Cue::chip, {}},
        {{64, 64, 0, 0}, Cue::chips, {1}},
    };
    for (const Case& c : cases) {
        SessionRig rig;
        std::vector<std::int64_t> board(16, 0);
        // Offset 4 puts the row second from the top; the rest of the board is empty, so the slide
        // can merge nothing else.
        std::copy(c.row.begin(), c.row.end(), board.begin() + 4);
        auto s = rig.resume(boardOf(4, board));
        s->move(Direction::right, false);
        EXPECT_EQ(rig.feedback.cues, (std::vector<Cue>{c.cue}));
        EXPECT_EQ(rig.feedback.haptics, c.haptics);
    }
}

// The lone 2 already sits in the top left corner, so sliding up changes nothing. Such a move must
// leave no trace in the game, the undo trail or the save.
TEST(Game2048Session, ABlockedMoveOnlyPlaysItsCue)
{
    for (const bool haptics : {true, false}) {
        SessionRig rig;
        rig.feedback.hapticsSetting = haptics;
        auto s = rig.resume(boardOf(4, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        const Game2048 before = s->game();
        // Removing the save first makes a write by the blocked move visible, since the key would
        // exist again.
        rig.defaults.remove(Game2048Session::kSaveKey);
        s->move(Direction::up, false);
        EXPECT_EQ(s->game(), before);
        EXPECT_TRUE(s->trail().empty());
        EXPECT_EQ(rig.feedback.cues, (std::vector<Cue>{Cue::blocked}));
        // The recorder counts these calls without looking at the setting, so the session itself
        // has to ask before making them. The cue plays either way.
        EXPECT_EQ(rig.feedback.levelChanges, haptics ? 1 : 0);
        EXPECT_FALSE(rig.defaults.contains(Game2048Session::kSaveKey)) << "nothing saved";
    }
}

TEST(Game2048Session, UndoKeepsTheLastThirtyMoves)
{
    SessionRig rig;
    // The larger board leaves more room for 35 moves in a row; the ASSERT in the loop stops the
    // test if the game gets stuck earlier.
    rig.defaults.setInteger(Game2048Session::kSizeKey, 5);
    auto s = rig.make();
    std::vector<Game2048> history{s->game()};
    for (int i = 0; i < 35; ++i) {
        ASSERT_TRUE(playOneMove(*s));
        history.push_back(s->game());
    }
    // 35 moves were made but the trail holds 30, so the five oldest positions have been dropped.
    EXPECT_EQ(s->trail().size(), Game2048Session::kUndoDepth);
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(s->canUndo());
        s->undo();
        // history[35] is the current position, so the first undo gives history[34] and the
        // thirtieth history[5].
        EXPECT_EQ(s->game(), history[static_cast<std::size_t>(34 - i)]);
    }
    EXPECT_FALSE(s->canUndo());
    // With the trail used up, undo changes nothing and adds no cue after the last flip.
    s->undo();
    EXPECT_EQ(s->game(), history[5]);
    EXPECT_EQ(rig.feedback.cues.back(), Cue::flip);
    // The undone position is what a resume finds.
    EXPECT_EQ(rig.make()->game(), history[5]);
}

TEST(Game2048Session, UndoIsRefusedWhenOverOrWatchedOrWithoutHistory)
{
    SessionRig rig;
    auto s = rig.make();
    EXPECT_FALSE(s->canUndo());

    // This loss leaves a position in the history, so the refusal comes from the game being over.
    // Going back from here takes undoAfterLoss instead.
    auto over = rig.resume(boardOf(4, kLastMove));
    over->move(Direction::left, false);
    ASSERT_TRUE(over->over());
    EXPECT_FALSE(over->canUndo());
    const Game2048 lost = over->game();
    over->undo();
    EXPECT_EQ(over->game(), lost);

    auto watched = rig.make(true, false);
    // One move gives the session something to undo, so the refusal that follows is due to
    // watching. The virtual clock stands still, so no watched move slips in before the comparison.
    ASSERT_TRUE(playOneMove(*watched));
    watched->startWatching();
    EXPECT_FALSE(watched->canUndo());
    const Game2048 before = watched->game();
    watched->undo();
    EXPECT_EQ(watched->game(), before);
}

// A loss is reported once and its save dropped. Taking it back restores the position, the save and
// the uncounted state, so a second loss from there is a new result.
TEST(Game2048Session, GameOverRecordsOnceAndUndoAfterLossReopensIt)
{
    SessionRig rig;
    auto s = rig.resume(boardOf(4, kLastMove));
    const Game2048 start = s->game();
    s->move(Direction::left, false);
    ASSERT_TRUE(s->over());
    EXPECT_EQ(rig.feedback.cues.back(), Cue::lose);
    // The slide merges nothing, hence the score of 0.
    EXPECT_EQ(rig.rewards.results, (std::vector<RecordingRewards::Result>{{false, 0}}));
    EXPECT_FALSE(rig.defaults.contains(Game2048Session::kSaveKey)) << "a finished game is not kept";

    const Game2048 end = s->game();
    s->move(Direction::right, false);
    EXPECT_EQ(s->game(), end) << "no moves once over";

    s->undoAfterLoss();
    EXPECT_FALSE(s->over());
    // If this flag stayed set, the loss that follows would go unrecorded.
    EXPECT_FALSE(s->counted());
    EXPECT_EQ(s->game(), start);
    EXPECT_TRUE(rig.defaults.contains(Game2048Session::kSaveKey));
    s->move(Direction::left, false);
    EXPECT_TRUE(s->over());
    EXPECT_EQ(rig.rewards.results.size(), 2u) << "counted again when it ends again";

    // A new game after a counted loss records nothing more.
    s->newGame(4, true);
    EXPECT_EQ(rig.rewards.results.size(), 2u);
    EXPECT_FALSE(s->over());
}

// The win is recorded when 2048 appears, not when the player chooses to go on. Until that choice,
// moves and hints are refused; afterwards the 2048 tile still on the board must not bring the
// overlay back.
TEST(Game2048Session, WinShowsOnceAndKeepGoingPlaysOn)
{
    for (const bool haptics : {true, false}) {
        SessionRig rig;
        rig.feedback.hapticsSetting = haptics;
        auto s = rig.resume(boardOf(4, kWinOpen));
        s->move(Direction::left, false);
        ASSERT_TRUE(s->showWin());
        EXPECT_EQ(rig.feedback.cues.back(), Cue::bigWin);
        EXPECT_EQ(rig.feedback.levelChanges, haptics ? 1 : 0);
        EXPECT_EQ(rig.rewards.results, (std::vector<RecordingRewards::Result>{{true, 2048}}));

        const Game2048 atWin = s->game();
        // The 2048 tile has free cells below it, so this slide would change the board if the
        // overlay did not hold it back.
        s->move(Direction::down, false);
        EXPECT_EQ(s->game(), atWin) << "moves wait for the player's choice";
        s->hint();
        EXPECT_FALSE(s->hintDirection());

        s->continueAfterWin();
        EXPECT_FALSE(s->showWin());
        EXPECT_TRUE(s->keepGoing());
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(playOneMove(*s));
            EXPECT_FALSE(s->showWin());
        }
        EXPECT_EQ(rig.rewards.results.size(), 1u);
    }
}

// The win comes before the loss: the board is already stuck when the overlay shows, but the game
// is over only after the player continues. Since the win was counted, the ending adds no loss.
TEST(Game2048Session, AStuckBoardAfterKeepGoingEndsWithoutASecondRecord)
{
    SessionRig rig;
    auto s = rig.resume(boardOf(4, kWinAndStuck));
    s->move(Direction::left, false);
    ASSERT_TRUE(s->showWin());
    EXPECT_FALSE(s->over());
    s->continueAfterWin();
    EXPECT_TRUE(s->over());
    EXPECT_EQ(rig.rewards.results, (std::vector<RecordingRewards::Result>{{true, 2048}}));
}

// Starting a new game reports the old one as a loss from 10 moves on: 9 gives no result and 10
// gives one. A game that was already counted adds none, however it is left.
TEST(Game2048Session, AbandoningCountsAsALossAfterTenMoves)
{
    struct Case {
        std::int64_t moves;
        bool counted;
        std::size_t records;
    };
    const Case cases[] = {{9, false, 0}, {10, false, 1}, {10, true, 0}, {50, false, 1}};
    for (const Case& c : cases) {
        SessionRig rig;
        rig.storeGame(withMoves(Game2048::newGame(5, 9), c.moves), c.counted);
        auto s = rig.make();
        s->newGame(4, false);
        EXPECT_EQ(rig.rewards.results.size(), c.records) << c.moves;
        // Resuming takes no seed, so the new game is the first to ask and gets 100.
        EXPECT_EQ(s->game(), Game2048::newGame(4, 100));
        EXPECT_EQ(rig.defaults.integer(Game2048Session::kSizeKey), 4);
        EXPECT_EQ(rig.feedback.cues.back(), Cue::shuffle);
        EXPECT_TRUE(s->trail().empty());
    }
    SessionRig rig;
    rig.storeGame(Game2048::newGame(5, 9));
    auto s = rig.make();
    // With true as the second argument, the 4 is ignored and the current size of 5 stays. It is
    // also written to the defaults, where this rig had put no size.
    s->newGame(4, true);
    EXPECT_EQ(s->game().size, 5) << "keeping the size";
    EXPECT_EQ(rig.defaults.integer(Game2048Session::kSizeKey), 5);
}

TEST(Game2048Session, ClosingAndResumingNeitherRecordsNorForgets)
{
    SessionRig rig;
    // A placeholder that the block overwrites; it is declared here so the position outlives the
    // first session.
    Game2048 played = Game2048::newGame(4, 3);
    {
        auto s = rig.make();
        // 12 moves are past the 10 that make an abandoned game a loss, so a session that reported
        // on closing would show up here.
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(playOneMove(*s));
        }
        played = s->game();
        s->stopTasks();
    }
    EXPECT_TRUE(rig.rewards.results.empty()) << "closing the screen is not a loss";
    auto resumed = rig.make();
    EXPECT_EQ(resumed->game(), played);
    resumed->newGame(4, true);
    EXPECT_EQ(rig.rewards.results.size(), 1u) << "counted once, when abandoned";
}

// The win must be saved together with the marks that it was counted and may go on. Otherwise a
// player who leaves with the overlay up would get the win twice.
TEST(Game2048Session, AResumedWinIsNeitherCountedNorCelebratedAgain)
{
    SessionRig rig;
    rig.storeGame(boardOf(4, kWinOpen));
    {
        auto s = rig.make();
        s->move(Direction::left, false);
        ASSERT_TRUE(s->showWin());
        // Left with the overlay up.
    }
    auto resumed = rig.make();
    EXPECT_TRUE(resumed->counted());
    EXPECT_TRUE(resumed->keepGoing());
    // Drops the cue of the first win, so the count below covers just the resumed session.
    rig.feedback.cues.clear();
    ASSERT_TRUE(playOneMove(*resumed));
    EXPECT_FALSE(resumed->showWin());
    EXPECT_EQ(std::count(rig.feedback.cues.begin(), rig.feedback.cues.end(), Cue::bigWin), 0);
    EXPECT_EQ(rig.rewards.results.size(), 1u);

    // A save from before these members existed still loads, as not yet counted.
    SessionRig old;
    // encode() writes the bare game, while storeGame adds counted and keepGoing on top of it. When
    // they are absent, both load as false.
    const std::string text = Game2048::newGame(4, 5).encode();
    old.defaults.setData(Game2048Session::kSaveKey, Bytes(text.begin(), text.end()));
    auto s = old.make();
    EXPECT_EQ(s->game(), Game2048::newGame(4, 5));
    EXPECT_FALSE(s->counted());
    EXPECT_FALSE(s->keepGoing());
}

// A refused save gives a new game of the stored size with seed 100, not an error. The finished
// board alternates 2 and 4, so it is full and has no equal neighbours.
TEST(Game2048Session, ResumesOnlyAValidUnfinishedSave)
{
    struct Case {
        const char* what;
        std::string stored;
        bool resumed;
    };
    Json badSize = Game2048::newGame(4, 5).toJson();
    badSize["size"] = 7;
    Json overlap = boardOf(4, {2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).toJson();
    // Moves the second tile onto the cell of the first, which leaves valid JSON that describes an
    // impossible board.
    overlap["tiles"][1]["col"] = 0;
    const Case cases[] = {
        {"valid", Game2048::newGame(5, 5).encode(), true},
        {"finished", boardOf(4, {2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, 4, 2}).encode(), false},
        {"not JSON", "{\"size\":", false},
        {"bad size", badSize.dump(), false},
        {"two tiles on a cell", overlap.dump(), false},
    };
    for (const Case& c : cases) {
        SessionRig rig;
        rig.defaults.setInteger(Game2048Session::kSizeKey, 5);
        rig.defaults.setData(Game2048Session::kSaveKey, Bytes(c.stored.begin(), c.stored.end()));
        auto s = rig.make();
        if (c.resumed) {
            EXPECT_EQ(s->game(), *Game2048::decode(c.stored)) << c.what;
        } else {
            EXPECT_EQ(s->game(), Game2048::newGame(5, 100)) << c.what;
        }
        // Without resume the stored game is left alone and a new one starts.
        EXPECT_EQ(rig.make(false)->game().moveCount, 0);
    }
}

// 4 + 4 = 8 stays under the stored 10, so neither the session nor the defaults change. 8 + 8 = 16
// beats it and is written at once.
TEST(Game2048Session, BestScoreIsReadAndOnlyRaised)
{
    SessionRig rig;
    rig.defaults.setInteger(Game2048Session::kBestKey, 10);
    auto s = rig.resume(boardOf(4, {4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s->bestScore(), 10);
    s->move(Direction::left, false);
    EXPECT_EQ(s->bestScore(), 10);
    EXPECT_EQ(rig.defaults.integer(Game2048Session::kBestKey), 10);
    auto t = rig.resume(boardOf(4, {8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    t->move(Direction::left, false);
    EXPECT_EQ(t->bestScore(), 16);
    EXPECT_EQ(rig.defaults.integer(Game2048Session::kBestKey), 16);
}

// The left column holds four different tiles, so up, down and left change nothing and the search
// has one answer. The rig runs the search inline, so the direction is there as soon as hint()
// returns.
TEST(Game2048Session, HintShowsTheSearchChoiceForAMoment)
{
    SessionRig rig;
    // Only a right slide moves anything.
    auto s = rig.resume(boardOf(4, {2, 0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0, 16, 0, 0, 0}));
    AnimationLog log(*s);
    const auto& seen = log.seen;
    s->hint();
    EXPECT_EQ(s->hintDirection(), Direction::right);
    EXPECT_EQ(seen.back(), Game2048Session::Animation::easeOut(0.15));
    rig.scheduler.advance(1.0);
    s->hint(); // shown again: the time starts over
    rig.scheduler.advance(1.0);
    // Two seconds after the first hint but one after the second: the first timer must not clear
    // the repeated hint.
    EXPECT_EQ(s->hintDirection(), Direction::right);
    // 1.6 s after the second hint, its time has run out.
    rig.scheduler.advance(0.6);
    EXPECT_FALSE(s->hintDirection());
    EXPECT_EQ(seen.back(), Game2048Session::Animation::easeOut(0.2));

    s->hint();
    s->move(Direction::right, false);
    EXPECT_FALSE(s->hintDirection()) << "a move takes the hint away";

    SessionRig stuck;
    auto over = stuck.resume(boardOf(4, kLastMove));
    over->move(Direction::left, false);
    // Asking on a finished game is allowed and shows nothing.
    over->hint();
    EXPECT_FALSE(over->hintDirection());
}

namespace {

// Today's missions of a kind, and the XP of those done.
std::vector<std::int64_t> missionCounts(const ProgressStore& progress, MissionKind kind)
{
    std::vector<std::int64_t> counts;
    for (const auto& m : progress.data().missions) {
        for (const auto& t : MissionTemplate::all()) {
            // A stored mission has an id and a count but its kind is in the template, so the two
            // are matched by id.
            if (t.id == m.id && t.kind == kind) {
                counts.push_back(m.count);
            }
        }
    }
    return counts;
}

std::int64_t missionXP(const ProgressStore& progress)
{
    std::int64_t xp = 0;
    for (const auto& m : progress.data().missions) {
        for (const auto& t : MissionTemplate::all()) {
            // Finished missions pay into the same XP total as games do, so the expected totals
            // below must include their rewards.
            if (t.id == m.id && m.done) {
                xp += t.reward;
            }
        }
    }
    return xp;
}

} // namespace

// Uses the real stores in place of the recorder and plays one win and one loss, then reads both
// stores again from the defaults.
TEST(Game2048Session, FinishedGamesGoIntoTheRecordAndTheProgress)
{
    SessionRig rig;
    CardGameStore store(rig.defaults);
    // Another game's entry, there to show that writing the 2048 record does not wipe it.
    store.setRecord(CardGameKind::blackjack, CardGameRecord{3, 1, 40, 20});
    // Noon on day 9477 (a multiple of nine) deals both a "play" and a "win" mission.
    ProgressStore progress(rig.defaults, [] {
        // A fixed clock gives the same missions whatever day the test runs.
        return std::chrono::system_clock::from_time_t(978307200 + 9477LL * 86400 + 12 * 3600);
    });
    Game2048ProfileRewards rewards(store, progress);
    Game2048Services services = rig.services();
    // The session is built directly below because the rig's make() would use the recorder again.
    services.rewards = &rewards;

    rig.storeGame(boardOf(4, kWinAndStuck));
    Game2048Session won(services, true, false);
    won.move(Direction::left, false);
    ASSERT_TRUE(won.showWin());
    // The fields are games, wins, total score and best score, so one win with 2048 gives {1, 1,
    // 2048, 2048}.
    EXPECT_EQ(store.record(CardGameKind::twenty48), (CardGameRecord{1, 1, 2048, 2048}));
    EXPECT_EQ(progress.data().xp, Game2048ProfileRewards::kWinXP + missionXP(progress));
    const auto played = missionCounts(progress, MissionKind::playHands);
    const auto wins = missionCounts(progress, MissionKind::winHands);
    // Two empty lists would compare equal below and hide a missing mission.
    ASSERT_FALSE(played.empty());
    ASSERT_FALSE(wins.empty());
    EXPECT_EQ(played, std::vector<std::int64_t>(played.size(), 1));
    EXPECT_EQ(wins, std::vector<std::int64_t>(wins.size(), 1));

    Game2048 lossBoard = boardOf(4, kLastMove);
    // The losing slide merges nothing, so the game ends with exactly these 100 points.
    lossBoard.score = 100;
    rig.storeGame(lossBoard);
    Game2048Session lost(services, true, false);
    lost.move(Direction::left, false);
    ASSERT_TRUE(lost.over());
    // The total grows to 2048 + 100 = 2148, while the wins and the best score stay.
    EXPECT_EQ(store.record(CardGameKind::twenty48), (CardGameRecord{2, 1, 2148, 2048}));
    // A win earns kWinXP alone and a loss kGameXP; the win does not collect both.
    EXPECT_EQ(progress.data().xp,
              Game2048ProfileRewards::kWinXP + Game2048ProfileRewards::kGameXP + missionXP(progress));
    EXPECT_EQ(missionCounts(progress, MissionKind::playHands), std::vector<std::int64_t>(played.size(), 2));
    // A loss moves the play missions on to 2 and leaves the win missions where they were.
    EXPECT_EQ(missionCounts(progress, MissionKind::winHands), wins);

    // Both written: the whole map of records, the other games' kept, and the progress.
    CardGameStore reread(rig.defaults);
    EXPECT_EQ(reread.record(CardGameKind::twenty48), (CardGameRecord{2, 1, 2148, 2048}));
    EXPECT_EQ(reread.record(CardGameKind::blackjack), (CardGameRecord{3, 1, 40, 20}));
    EXPECT_EQ(ProgressStore(rig.defaults).data().xp, progress.data().xp);
}

TEST(Game2048StandardServices, FeedbackReachesTheSoundPlayer)
{
    // The recorder is not passed to the services, so it has to be in place before a cue is played.
    testing_sound::RecordingSound sound;
    ManualScheduler scheduler;
    const auto services = standardGame2048Services(scheduler);
    ASSERT_NE(services.feedback, nullptr);
    const std::pair<Game2048Cue, SoundCue> cues[] = {
        {Game2048Cue::deal, SoundCue::deal},       {Game2048Cue::chip, SoundCue::chip},
        {Game2048Cue::chips, SoundCue::chips},     {Game2048Cue::flip, SoundCue::flip},
        {Game2048Cue::shuffle, SoundCue::shuffle}, {Game2048Cue::bigWin, SoundCue::bigWin},
        {Game2048Cue::lose, SoundCue::lose},       {Game2048Cue::blocked, SoundCue::blocked},
    };
    for (const auto& [cue, expected] : cues) {
        services.feedback->play(cue);
        // back() on an empty vector is undefined, so a cue that made no sound must stop the test
        // here.
        ASSERT_FALSE(sound.played.empty());
        EXPECT_EQ(sound.played.back(), (testing_sound::RecordingSound::Played{expected, 0, 1.0}));
    }
    services.feedback->haptic(1);
    services.feedback->levelChangeHaptic();
    // haptic(1) passes its number through, and the level change arrives as 2.
    EXPECT_EQ(sound.haptics, (std::vector<int>{1, 2}));
}
