/*
 * Pins down the rules of the sliding number game: moves and merges, the seeded generator, the end
 * of the game and the stored form. Boards go in through boardOf as values row by row and are read
 * back through valuesOf or straight from the tile list, where order and identifiers matter too. A
 * turn has two steps: slide moves and merges, then spawn adds a tile using the generator. The
 * tests call them separately, so they can check what each one leaves untouched.
 */
#include "game2048/game2048.hpp"

#include "board_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace parlorix;
using namespace parlorix::testing2048;
using Direction = Game2048::Direction;
using Values = std::vector<std::int64_t>;

namespace {

// Row and column of position j (counted from the side tiles move toward) of line l.
std::pair<std::int64_t, std::int64_t> cellOf(Direction d, std::int64_t n, std::int64_t l, std::int64_t j)
{
    switch (d) {
    case Direction::up: return {j, l};
    case Direction::down: return {n - 1 - j, l};
    case Direction::left: return {l, j};
    case Direction::right: return {l, n - 1 - j};
    }
    return {0, 0};
}

// Lays one line, given from the front, on an otherwise empty board, so a single table of cases
// serves all four directions. frontFirst needs at least n values.
Values placeLine(Direction d, std::int64_t n, std::int64_t l, const Values& frontFirst)
{
    Values board(static_cast<std::size_t>(n * n), 0);
    for (std::int64_t j = 0; j < n; ++j) {
        const auto [r, c] = cellOf(d, n, l, j);
        board[static_cast<std::size_t>(r * n + c)] = frontFirst[static_cast<std::size_t>(j)];
    }
    return board;
}

// The reverse of placeLine: reads line l from the front after a slide, zeros included.
Values readLine(Direction d, const Game2048& g, std::int64_t l)
{
    const Values all = valuesOf(g);
    Values line;
    for (std::int64_t j = 0; j < g.size; ++j) {
        const auto [r, c] = cellOf(d, g.size, l, j);
        line.push_back(all[static_cast<std::size_t>(r * g.size + c)]);
    }
    return line;
}

} // namespace

TEST(Game2048Slide, MergesPairsFromTheFrontOnceInEveryDirection)
{
    struct Case {
        Values line; // front first
        Values expected;
        // -1 marks a line that cannot move; 0 is a move without a merge.
        std::int64_t gained;
        std::int64_t biggest;
    };
    // A merged tile does not merge again in the same slide: 4 4 8 gives 8 8, not 16. With 2 2 2 2
    // two pairs merge, so 8 is gained while the biggest merge is 4.
    const Case cases[] = {
        {{2, 0, 2, 4}, {4, 4, 0, 0}, 4, 4},
        {{0, 2, 2, 2}, {4, 2, 0, 0}, 4, 4},
        {{2, 2, 4, 8}, {4, 4, 8, 0}, 4, 4},
        {{2, 2, 2, 2}, {4, 4, 0, 0}, 8, 4},
        {{4, 4, 8, 0}, {8, 8, 0, 0}, 8, 8},
        {{0, 0, 0, 2}, {2, 0, 0, 0}, 0, 0},
        {{2, 4, 2, 4}, {2, 4, 2, 4}, -1, 0}, // no change
        {{8, 8, 8, 8}, {16, 16, 0, 0}, 32, 16},
        {{64, 64, 2, 2}, {128, 4, 0, 0}, 132, 128},
    };
    for (const Direction d : Game2048::allDirections) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(d) << " line "
                                            << testing::PrintToString(c.line));
            Game2048 g = boardOf(4, placeLine(d, 4, 1, c.line));
            // A refused slide must leave the game equal to this copy.
            const Game2048 before = g;
            const auto outcome = g.slide(d);
            if (c.gained < 0) {
                EXPECT_FALSE(outcome);
                EXPECT_EQ(g, before);
                continue;
            }
            ASSERT_TRUE(outcome);
            EXPECT_EQ(readLine(d, g, 1), c.expected);
            EXPECT_EQ(outcome->gained, c.gained);
            EXPECT_EQ(g.score, c.gained);
            EXPECT_EQ(outcome->biggestMerge, c.biggest);
            EXPECT_EQ(outcome->ghosts.size(), outcome->merged.size());
            // Adding a tile is left to spawn, so a slide by itself neither draws from the
            // generator nor hands out an identifier.
            EXPECT_FALSE(outcome->spawned);
            EXPECT_EQ(g.rng, before.rng);
            EXPECT_EQ(g.nextID, before.nextID);
        }
    }
}

TEST(Game2048Slide, KeepsTheFrontTileAndPlacesTheGhostOnTheMergeCell)
{
    // Row 2 0 2 4 slid left: the survivor is the 2 of column 0.
    Game2048 g = boardOf(4, {2, 0, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Identifiers follow the filled cells: 1 and 2 are the twos, 3 is the four. Tile 1 doubles to
    // 4, while the ghost of tile 2 keeps its old value but takes the merge cell as its position.
    const auto out = g.slide(Direction::left);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->merged, (std::vector<std::int64_t>{1}));
    ASSERT_EQ(out->ghosts.size(), 1u);
    EXPECT_EQ(out->ghosts[0], (Game2048::Tile{2, 2, 0, 0}));
    EXPECT_EQ(g.tiles, (std::vector<Game2048::Tile>{{1, 4, 0, 0}, {3, 4, 0, 1}}));

    // Row 2 2 2 0 slid right: the pair nearest the edge (columns 1 and 2) merges.
    Game2048 r = boardOf(4, {2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Tiles 1, 2 and 3 start in columns 0, 1 and 2. Tile 3 absorbs tile 2 at column 3, and tile 1
    // stops beside it in column 2, listed second because it is further from the front.
    const auto outR = r.slide(Direction::right);
    ASSERT_TRUE(outR);
    EXPECT_EQ(outR->merged, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(outR->ghosts, (std::vector<Game2048::Tile>{{2, 2, 0, 3}}));
    EXPECT_EQ(r.tiles, (std::vector<Game2048::Tile>{{3, 4, 0, 3}, {1, 2, 0, 2}}));
}

TEST(Game2048Slide, ListsTilesLineByLineFrontFirst)
{
    // 5 × 5, slid up: line L is column L, front is row 0.
    Game2048 g = boardOf(5, {0, 2, 0, 0, 0,  //
                             4, 0, 0, 0, 8,  //
                             0, 0, 0, 0, 0,  //
                             2, 2, 0, 0, 8,  //
                             0, 0, 0, 16, 0});
    ASSERT_TRUE(g.slide(Direction::up));
    EXPECT_EQ(valuesOf(g), (Values{4, 4, 0, 16, 16,  //
                                   2, 0, 0, 0, 0,    //
                                   0, 0, 0, 0, 0,    //
                                   0, 0, 0, 0, 0,    //
                                   0, 0, 0, 0, 0}));
    std::vector<std::int64_t> ids;
    for (const auto& t : g.tiles) {
        ids.push_back(t.id);
    }
    // Column 0 (ids 2, 4), column 1 (1 absorbing 5), column 3 (7), column 4 (3 absorbing 6).
    EXPECT_EQ(ids, (std::vector<std::int64_t>{2, 4, 1, 7, 3}));
    // 2 + 2 and 8 + 8 merge, adding 4 and 16.
    EXPECT_EQ(g.score, 20);
}

TEST(Game2048Slide, ReachedTargetTurnsOnWithA2048AndStaysOn)
{
    Game2048 g = boardOf(4, {1024, 0, 0, 0, 1024, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0});
    // The two 1024s lie in different rows, so this slide only lines them up in column 3; the slide
    // up then joins them.
    ASSERT_TRUE(g.slide(Direction::right));
    EXPECT_FALSE(g.reachedTarget);
    ASSERT_TRUE(g.slide(Direction::up));
    EXPECT_TRUE(g.reachedTarget);
    EXPECT_EQ(g.largestTile(), 2048);
    // Column 3 now holds two 2s, so the slide down has a merge to make and succeeds.
    g.tiles[0].value = 2; // even once no such tile is left, the flag stays
    ASSERT_TRUE(g.slide(Direction::down));
    EXPECT_TRUE(g.reachedTarget);
}

TEST(Game2048Generator, NewGamesFollowThePinnedSequence)
{
    struct Case {
        std::int64_t size;
        std::uint64_t seed;
        std::vector<Game2048::Tile> tiles;
        std::uint64_t rng;
    };
    // These results fix both the generator's arithmetic and the order in which a new game draws
    // from it. Changing either would make a known seed deal a different board.
    const Case cases[] = {
        {4, 0, {{1, 2, 2, 1}, {2, 2, 0, 0}}, 14673421054488193520ull},
        {4, 15, {{1, 4, 2, 0}, {2, 2, 3, 1}}, 17944569074815357379ull},
        {5, 18446744073709551614ull, {{1, 2, 3, 3}, {2, 2, 0, 2}}, 17926616799853148662ull},
        {5, 123456789, {{1, 2, 0, 2}, {2, 2, 4, 1}}, 13048030893054753457ull},
    };
    for (const Case& c : cases) {
        const Game2048 g = Game2048::newGame(c.size, c.seed);
        EXPECT_EQ(g.size, c.size);
        EXPECT_EQ(g.tiles, c.tiles) << c.seed;
        EXPECT_EQ(g.rng, c.rng) << c.seed;
        // The two starting tiles took 1 and 2.
        EXPECT_EQ(g.nextID, 3);
        EXPECT_EQ(g.score, 0);
        EXPECT_EQ(g.moveCount, 0);
        EXPECT_FALSE(g.reachedTarget);
    }
    // The draws themselves: the state shifted right by 33 after each step.
    Game2048 g;
    g.rng = Game2048::generatorStep(1);
    EXPECT_EQ(g.rng, 7806831264735756412ull);
    // The shift leaves 31 bits, so a draw is always below 2147483648.
    const std::uint32_t expected[] = {1093944153u, 1392341196u, 822192870u, 1708211034u, 1074839795u};
    for (const std::uint32_t e : expected) {
        EXPECT_EQ(g.nextDraw(), e);
    }
}

TEST(Game2048Generator, SpawnFillsTheOnlyEmptyCellAndRefusesAFullBoard)
{
    Values full(16);
    for (std::size_t i = 0; i < full.size(); ++i) {
        // Even rows read 2 4 2 4 and odd rows 8 16 8 16, which fills all sixteen cells.
        full[i] = std::int64_t{2} << (i % 2 + (i / 4) % 2 * 2); // no spawn-free cell
    }
    Game2048 g = boardOf(4, full, 99);
    const Game2048 before = g;
    EXPECT_FALSE(g.spawn());
    EXPECT_EQ(g, before);

    for (std::uint64_t rng = 0; rng < 200; ++rng) {
        Values one = full;
        // Index 6 is row 1, column 2, the cell expected of every spawn below.
        one[6] = 0;
        Game2048 h = boardOf(4, one, rng);
        const std::int64_t nextID = h.nextID;
        // The copy foretells the spawn: the first draw picks the cell, the second the value, a 4
        // when it is divisible by 10. With one empty cell the first draw cannot change the
        // outcome, but it must still be taken, or the value and the final state would differ.
        Game2048 probe = h;
        probe.nextDraw();
        const std::int64_t expectedValue = probe.nextDraw() % 10 == 0 ? 4 : 2;
        const auto id = h.spawn();
        ASSERT_TRUE(id);
        EXPECT_EQ(*id, nextID);
        EXPECT_EQ(h.nextID, nextID + 1);
        EXPECT_EQ(h.tiles.back(), (Game2048::Tile{nextID, expectedValue, 1, 2}));
        EXPECT_EQ(h.rng, probe.rng);
    }
}

TEST(Game2048Generator, AboutOneSpawnInTenIsAFour)
{
    Game2048 g;
    g.rng = 12345;
    int fours = 0;
    for (int i = 0; i < 10000; ++i) {
        // Emptying the list keeps the board from filling up and puts the new tile at index 0.
        g.tiles.clear();
        g.spawn();
        fours += g.tiles[0].value == 4;
    }
    // One in ten of 10000 is 1000, with a standard deviation of 30, so the limits lie five
    // deviations away. The fixed seed makes every run count the same number.
    EXPECT_GT(fours, 850);
    EXPECT_LT(fours, 1150);
}

TEST(Game2048Generator, SameSeedAndMovesGiveTheSameGame)
{
    Game2048 a = Game2048::newGame(5, 2026);
    Game2048 b = Game2048::newGame(5, 2026);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 300 && !a.isOver(); ++i) {
        // Multiplying by 7 steps through the directions as 0, 3, 2, 1 and round again, so all four
        // get their turn.
        const Direction d = Game2048::allDirections[static_cast<std::size_t>(i * 7 % 4)];
        const bool movedA = a.slide(d).has_value();
        const bool movedB = b.slide(d).has_value();
        ASSERT_EQ(movedA, movedB);
        // A slide that changed something leaves an empty cell, through a merge or a gap that was
        // already there, so the spawn must succeed.
        if (movedA) {
            const auto idA = a.spawn();
            const auto idB = b.spawn();
            ASSERT_EQ(idA, idB);
            ASSERT_TRUE(idA);
            EXPECT_TRUE(seen.insert(*idA).second) << "identifier reused";
        }
        ASSERT_EQ(a, b);
    }
}

TEST(Game2048Rules, GameOverNeedsAFullBoardWithoutEqualNeighbours)
{
    // A checkerboard of 2 and 4: full, and no tile equals the one beside, above or below it.
    const Values stuck{2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, 4, 2};
    EXPECT_TRUE(boardOf(4, stuck).isOver());
    Values columnPair = stuck;
    columnPair[11] = 2; // equal to the cell above it (index 7) only
    columnPair[15] = 8;
    EXPECT_FALSE(boardOf(4, columnPair).isOver());
    Values rowPair = stuck;
    rowPair[1] = 2;
    rowPair[4] = 8;
    rowPair[6] = 8;
    EXPECT_FALSE(boardOf(4, rowPair).isOver());
    // A single empty cell is enough to keep the game going, even without a pair.
    Values gap = stuck;
    gap[5] = 0;
    EXPECT_FALSE(boardOf(4, gap).isOver());
    EXPECT_FALSE(Game2048{}.isOver());
}

TEST(Game2048Rules, LargestTileAndExponentGrid)
{
    EXPECT_EQ(Game2048{}.largestTile(), 0);
    const Game2048 g = boardOf(4, {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1024, 0, 0, 0, 0, 131072});
    EXPECT_EQ(g.largestTile(), 131072);
    // Each cell holds the power of two of its tile, 0 when empty: 1024 is 10 and 131072 is 17.
    EXPECT_EQ(g.exponentGrid(), (std::vector<int>{1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 10, 0, 0, 0, 0, 17}));
}

TEST(Game2048Stored, RoundTripsExactlyWithAFull64BitState)
{
    // 2^53 + 1 is the first whole number a double cannot hold, and 18446744073709551615 is the
    // largest 64-bit state. Both would come back changed if the number passed through a double.
    for (const std::uint64_t rng : std::initializer_list<std::uint64_t>{0, (std::uint64_t{1} << 53) + 1,
                                    18446744073709551615ull, 14673421054488193520ull}) {
        Game2048 g = Game2048::newGame(5, 77);
        // Two tiles cannot fill a row of five, so if nothing moves left, something moves right.
        ASSERT_TRUE(g.slide(Direction::left) || g.slide(Direction::right));
        g.spawn();
        g.moveCount = 1;
        g.rng = rng;
        const std::string text = g.encode();
        // The state must be written as plain digits, not as text or in exponent form.
        EXPECT_NE(text.find("\"rng\":" + std::to_string(rng)), std::string::npos) << text;
        const auto back = Game2048::decode(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, g);
        EXPECT_EQ(back->rng, rng);
    }
    const Json keys = Game2048::newGame(4, 1).toJson();
    std::set<std::string> names;
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        names.insert(it.key());
    }
    // The exact set of keys, so a member added or renamed in the stored form shows up here.
    EXPECT_EQ(names, (std::set<std::string>{"size", "tiles", "score", "moveCount", "nextID", "rng",
                                            "reachedTarget"}));
}

TEST(Game2048Stored, RejectsMissingWrongAndImpossibleValues)
{
    // Tiles 1, 2 and 3 sit at columns 0 and 1 of the top row and in the last corner, and nextID is
    // 4. This game must decode first, so that each failure below comes from its own edit.
    const Json good = boardOf(4, {2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}, 5).toJson();
    ASSERT_TRUE(Game2048::decode(good.dump()));
    Json extra = good;
    extra["counted"] = true;
    EXPECT_TRUE(Game2048::decode(extra.dump())) << "unknown members are ignored";

    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
    };
    // 1.8e19 would fit into 64 bits but is refused as a floating-point number. Identifier 4 equals
    // nextID and so has not been given out, and moving the second tile to column 0 puts it on top
    // of the first.
    const Case cases[] = {
        {"missing key", [](Json& j) { j.erase("nextID"); }},
        {"text for a number", [](Json& j) { j["score"] = "12"; }},
        {"number for a Boolean", [](Json& j) { j["reachedTarget"] = 1; }},
        {"size 6", [](Json& j) { j["size"] = 6; }},
        {"size 3", [](Json& j) { j["size"] = 3; }},
        {"state through a double", [](Json& j) { j["rng"] = 1.8e19; }},
        {"negative state", [](Json& j) { j["rng"] = -1; }},
        {"tile off the board", [](Json& j) { j["tiles"][0]["col"] = 4; }},
        {"negative row", [](Json& j) { j["tiles"][0]["row"] = -1; }},
        {"two tiles on a cell", [](Json& j) { j["tiles"][1]["col"] = 0; }},
        {"value not a power of two", [](Json& j) { j["tiles"][0]["value"] = 6; }},
        {"value 1", [](Json& j) { j["tiles"][0]["value"] = 1; }},
        {"value beyond the board", [](Json& j) { j["tiles"][0]["value"] = std::int64_t{1} << 40; }},
        {"identifier reused", [](Json& j) { j["tiles"][1]["id"] = 1; }},
        {"identifier not yet given", [](Json& j) { j["tiles"][1]["id"] = 4; }},
        {"tile without a column", [](Json& j) { j["tiles"][0].erase("col"); }},
        {"tiles not a list", [](Json& j) { j["tiles"] = Json::object(); }},
        {"negative score", [](Json& j) { j["score"] = -4; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the edits from adding up.
        Json j = good;
        c.edit(j);
        EXPECT_FALSE(Game2048::decode(j.dump())) << c.what;
    }
    // Sixteen tiles fill the board and use identifiers 1 to 16, so a seventeenth can only repeat a
    // cell and an identifier already given.
    Json tooMany = boardOf(4, Values(16, 2)).toJson();
    tooMany["tiles"].push_back(Json{{"id", 1}, {"value", 2}, {"row", 0}, {"col", 0}});
    EXPECT_FALSE(Game2048::decode(tooMany.dump()));
    // Text that does not parse gives an empty result rather than an exception, as does valid JSON
    // that is not an object.
    EXPECT_FALSE(Game2048::decode("not json"));
    EXPECT_FALSE(Game2048::decode("[]"));
}
