/*
 * Checks how a table choice becomes a game mode, and what solo and watched tables do to the one
 * saved game. The table tests each build a fixture and a store on the fixture's scheduler, start a
 * table, then move that scheduler forward so hands get played. A solo table is handed the store
 * and writes to it as hands finish; a watched table gets none. The last test covers the seeded
 * pick of computer players.
 */
#include "app/poker_room.hpp"
#include "table/saved_poker_store.hpp"
#include "table/bot_pick.hpp"

#include "table/table_fixture.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::TableFixture;

TEST(PokerRoom, ChoicesMakeTheirGameModes)
{
    struct Row {
        PokerTableChoice choice;
        GameMode mode;
    };
    using F = PokerTableChoice::Format;
    // The fourth row asks for deep blinds at a cash table and expects plain cash(4), so the
    // structure counts only for a sit-and-go.
    const std::vector<Row> rows{
        {{F::sitAndGo, TournamentStructure::standard, 6}, GameMode::sitAndGo(6)},
        {{F::sitAndGo, TournamentStructure::turbo, 9}, GameMode::sitAndGo(9, TournamentStructure::turbo)},
        {{F::sitAndGo, TournamentStructure::deep, 2}, GameMode::sitAndGo(2, TournamentStructure::deep)},
        {{F::cash, TournamentStructure::deep, 4}, GameMode::cash(4)},
        {{F::cash, TournamentStructure::standard, 1}, GameMode::cash(2)},    // held to two seats
        {{F::sitAndGo, TournamentStructure::standard, 40}, GameMode::sitAndGo(9)}, // and to nine
    };
    for (const auto& r : rows) EXPECT_EQ(r.choice.mode(), r.mode) << r.mode.id();
    EXPECT_EQ(pokerFormatFromRaw("sng"), F::sitAndGo);
    EXPECT_EQ(pokerFormatFromRaw("cash"), F::cash);
    // Raw names match by exact case; an unknown one gives an empty result, not a default format.
    EXPECT_FALSE(pokerFormatFromRaw("SNG"));
}

TEST(PokerRoom, ASoloTableSavesAsItPlaysAndContinueResumesIt)
{
    TableFixture f;
    // Declared before the table so that it outlives it: a table keeps the store's address in
    // autosaveStore.
    SavedPokerStore saves(f.scheduler, std::nullopt);
    EXPECT_FALSE(startWouldReplaceSave(saves));
    auto table = startSoloTable(f.scheduler, {PokerTableChoice::Format::sitAndGo, TournamentStructure::turbo, 4},
                                saves, 7, f.services());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->players.size(), 4u);
    EXPECT_EQ(table->localSeat(), 0);
    EXPECT_EQ(table->watch(), nullptr);
    table->start();
    f.scheduler.advance(240.0);
    ASSERT_TRUE(saves.game()) << "the table is saved from its first finished hand";
    EXPECT_TRUE(startWouldReplaceSave(saves));
    EXPECT_FALSE(savedGameLine(saves).empty());
    // Copied while the first table still exists, because the number of hands played in 240 seconds
    // is not fixed here.
    const auto hand = saves.game()->handNumber;
    table->stop();
    // With the first table gone, the resumed one has to be rebuilt from the save.
    table.reset();

    auto resumed = resumeSavedTable(f.scheduler, saves, f.services());
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->mode, GameMode::sitAndGo(4, TournamentStructure::turbo));
    EXPECT_EQ(resumed->handNumber, hand);
    EXPECT_EQ(resumed->autosaveStore, &saves);
}

TEST(PokerRoom, ANewTableReplacesTheSavedOne)
{
    TableFixture f;
    SavedPokerStore saves(f.scheduler, std::nullopt);
    auto first = startSoloTable(f.scheduler, {PokerTableChoice::Format::cash, TournamentStructure::standard, 6}, saves,
                                3, f.services());
    first->start();
    f.scheduler.advance(240.0);
    first->stop();
    ASSERT_TRUE(saves.game());
    EXPECT_EQ(saves.game()->mode, GameMode::cash(6));

    auto second = startSoloTable(f.scheduler, {PokerTableChoice::Format::sitAndGo, TournamentStructure::deep, 2},
                                 saves, 4, f.services());
    // Checked before start(), which shows that making the table clears the save, not its first
    // finished hand. Until such a hand there is nothing to continue.
    EXPECT_FALSE(saves.game()) << "the old save is gone the moment the new table is made";
    second->start();
    f.scheduler.advance(240.0);
    ASSERT_TRUE(saves.game());
    EXPECT_EQ(saves.game()->mode, GameMode::sitAndGo(2, TournamentStructure::deep));
}

TEST(PokerRoom, WatchedTablesSeatOnlyComputersAndAreNeverSaved)
{
    TableFixture f;
    SavedPokerStore saves(f.scheduler, std::nullopt);
    auto table = startWatchedTable(f.scheduler, {PokerTableChoice::Format::sitAndGo, TournamentStructure::standard, 6},
                                   11, f.services());
    ASSERT_TRUE(table);
    ASSERT_NE(table->watch(), nullptr);
    EXPECT_FALSE(table->localSeat());
    EXPECT_EQ(table->players.size(), 6u);
    table->start();
    f.scheduler.advance(60.0);
    // Without a dealt hand, the empty store and the zero statistics below would prove nothing.
    EXPECT_GT(table->handNumber, 0);
    EXPECT_FALSE(saves.game());
    EXPECT_EQ(f.stats.stats().handsPlayed, 0) << "watching is not playing";
    EXPECT_FALSE(resumeSavedTable(f.scheduler, saves, f.services()));
}

// The leave question tells the truth: a solo game is kept from its first finished hand and
// "Continue" picks it up; before that it is lost; a watcher is told nothing.
TEST(PokerRoom, TheLeaveQuestionSaysWhatHappensToTheGame)
{
    TableFixture f;
    SavedPokerStore saves(f.scheduler, std::nullopt);
    auto table = startSoloTable(f.scheduler, {PokerTableChoice::Format::cash, TournamentStructure::standard, 4},
                                saves, 5, f.services());
    table->start();
    // The scheduler has not moved since start(), so no hand is finished and nothing is saved yet.
    EXPECT_EQ(leaveWarning(*table), "Your game will be lost.");
    f.scheduler.advance(240.0);
    ASSERT_TRUE(saves.game());
    EXPECT_EQ(leaveWarning(*table), "Your game is kept: Continue in the poker room picks it up.");
    table->stop();

    auto watched = startWatchedTable(f.scheduler, {PokerTableChoice::Format::sitAndGo, TournamentStructure::standard, 6},
                                     11, f.services());
    watched->start();
    f.scheduler.advance(60.0);
    EXPECT_EQ(leaveWarning(*watched), "");
    watched->stop();
}

TEST(BotPick, ANegativeCountPicksNobody)
{
    // Equal seeds give equal sequences, so the generators agree afterwards only if both calls drew
    // equally often. Returning early for -3 would leave this one behind and change every later
    // draw from the same seed.
    SeededGenerator a(5), b(5);
    EXPECT_TRUE(pickSeeded(-3, {}, 1000, a).empty());
    pickSeeded(0, {}, 1000, b);
    EXPECT_EQ(a.next(), b.next()) << "the shuffle still runs, as for a count of 0";
}
