#include "game2048/hint_search.hpp"

#include "board_fixture.hpp"

#include "core/seeded_generator.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

using namespace parlorix;
using namespace parlorix::hint2048;
using Direction = Game2048::Direction;

namespace {

// A game whose exponent grid is the given board (0 empty, e for a tile of 2^e).
Game2048 gameOfExponents(int size, const SearchBoard& exponents)
{
    std::vector<std::int64_t> values;
    for (const int e : exponents) {
        values.push_back(e == 0 ? 0 : std::int64_t{1} << e);
    }
    return testing2048::boardOf(size, values);
}

} // namespace

TEST(Hint2048Line, MatchesTheWorkedValues)
{
    struct Case {
        std::vector<int> line;
        double value;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 201080},
        {{1, 1, 0, 0}, 201918},
        {{1, 0, 1, 0}, 201871},
        {{0}, 200270},
        {{1}, 200000 - 11}, // one cell: no pairs, no penalty
        // 3 3 3 is one run of three (+2100); only rising pairs, so no penalty.
        {{0, 3, 3, 3}, 200000 + 270 + 700 * 3 - 47 * 0 - 11 * 3 * std::pow(3.0, 3.5)},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(lineValue(c.line), c.value) << testing::PrintToString(c.line);
    }
    // Falling 5→2 and rising 2→4: the smaller of the two sums is the penalty.
    const double penalty = 47.0 * std::min(std::pow(4.0, 4) - std::pow(2.0, 4), std::pow(5.0, 4) - std::pow(2.0, 4));
    const double powers = std::pow(5.0, 3.5) + std::pow(2.0, 3.5) + std::pow(4.0, 3.5);
    EXPECT_DOUBLE_EQ(lineValue(std::vector<int>{5, 2, 4}), 200000.0 - penalty - 11.0 * powers);
}

TEST(Hint2048Grid, SlidesLikeTheBoardModel)
{
    // Every slide of seeded random positions agrees with the rules model's slide.
    SeededGenerator random(2048);
    for (int round = 0; round < 2000; ++round) {
        const int size = round % 2 == 0 ? 4 : 5;
        std::vector<std::int64_t> values(static_cast<std::size_t>(size * size), 0);
        for (auto& v : values) {
            const auto r = random.nextBelow(5);
            v = r < 2 ? 0 : std::int64_t{1} << (r - 1);
        }
        const Game2048 game = testing2048::boardOf(size, values);
        for (const Direction d : Game2048::allDirections) {
            Game2048 moved = game;
            const bool changed = moved.slide(d).has_value();
            const auto grid = slideGrid(game.exponentGrid(), size, d);
            ASSERT_EQ(grid.has_value(), changed);
            if (changed) {
                ASSERT_EQ(*grid, moved.exponentGrid());
            }
        }
    }
}

TEST(Hint2048Chance, FullBoardsAndDeadSpawns)
{
    const SearchBoard full{1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1};
    EXPECT_EQ(chanceValue(full, 4, 1), boardValue(full, 4));

    // The board value adds up every row and column.
    double sum = 0;
    for (int r = 0; r < 4; ++r) {
        sum += lineValue(std::vector<int>(full.begin() + r * 4, full.begin() + r * 4 + 4));
    }
    for (int c = 0; c < 4; ++c) {
        sum += lineValue(std::vector<int>{full[c], full[4 + c], full[8 + c], full[12 + c]});
    }
    EXPECT_DOUBLE_EQ(boardValue(full, 4), sum);

    // The one empty corner takes a 2 or a 4 next to 16s and 8s: every spawn is dead.
    const SearchBoard dead{0, 4, 3, 4, 4, 3, 4, 3, 3, 4, 3, 4, 4, 3, 4, 3};
    EXPECT_EQ(chanceValue(dead, 4, 1), kDeadSpawn);
    EXPECT_EQ(chanceValue(dead, 4, 0), kDeadSpawn);
}

TEST(Hint2048Best, NoneOrTheOnlyDirectionOrTheEarlierOfATie)
{
    struct Case {
        const char* what;
        int size;
        SearchBoard board;
        std::optional<Direction> expected;
    };
    const Case cases[] = {
        {"stuck", 4, {1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1}, std::nullopt},
        {"empty", 5, SearchBoard(25, 0), std::nullopt},
        // Only a right slide moves the full left column.
        {"only right", 4, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}, Direction::right},
        {"only down", 5, {5, 6, 5, 6, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         Direction::down},
        // Left and right both lead only to dead boards: equal values, the earlier wins.
        {"tie left right", 4, {3, 3, 5, 6, 7, 8, 7, 8, 8, 7, 8, 7, 7, 8, 7, 8}, Direction::left},
        {"tie up down", 4, {3, 7, 8, 7, 3, 8, 7, 8, 5, 7, 8, 7, 6, 8, 7, 8}, Direction::up},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bestDirection(gameOfExponents(c.size, c.board)), c.expected) << c.what;
    }
}

TEST(Hint2048Best, ChoosesTheClearlyBetterMove)
{
    struct Case {
        const char* what;
        int size;
        SearchBoard board;
        Direction expected;
    };
    const Case cases[] = {
        // Only after a left slide can the spawn in the freed corner merge with the 2 below it.
        {"survive left", 4, {3, 3, 5, 6, 7, 8, 7, 1, 8, 7, 8, 7, 7, 8, 7, 8}, Direction::left},
        {"survive right", 4, {6, 5, 3, 3, 1, 7, 8, 7, 7, 8, 7, 8, 8, 7, 8, 7}, Direction::right},
        // Merge the two 2048s into the corner, keeping the top row falling from it.
        {"corner merge", 5, {11, 11, 10, 9, 8, 3, 4, 3, 4, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         Direction::left},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bestDirection(gameOfExponents(c.size, c.board)), c.expected) << c.what;
    }
}

TEST(Hint2048Best, ExpectedValuesMatchAnIndependentEvaluation)
{
    // Values worked out separately for seeded random boards, per direction (NaN: no move).
    const double none = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int size;
        SearchBoard board;
        Direction best;
        std::array<double, 4> values;
    };
    const Case cases[] = {
        {4, {0, 0, 0, 0, 0, 0, 8, 0, 1, 0, 8, 0, 2, 0, 4, 3}, Direction::right,
         {1240834.5417842488, 1240627.2477010933, 1394394.807494783, 1484045.7759276228}},
        {4, {0, 3, 2, 8, 1, 0, 4, 0, 3, 4, 4, 4, 0, 0, 6, 3}, Direction::right,
         {1425259.951131136, 1396197.143048939, 1400926.3477924902, 1470118.1570588376}},
        {4, {6, 1, 6, 6, 8, 3, 3, 1, 6, 1, 7, 1, 3, 4, 4, 8}, Direction::down,
         {971825.9240761928, 981417.6035229219, 853106.4741589694, 869156.9854130185}},
        {5, {6, 0, 8, 6, 0, 2, 9, 0, 0, 9, 6, 2, 0, 0, 8, 1, 9, 0, 6, 0, 0, 0, 1, 0, 4}, Direction::up,
         {948508.3908493166, 819622.604683545, 536754.9442832562, 798005.5018136521}},
        {5, {3, 7, 7, 1, 0, 8, 0, 3, 0, 8, 6, 5, 3, 9, 0, 8, 0, 8, 9, 0, 6, 1, 0, 5, 0}, Direction::right,
         {371944.68519464677, 444624.3325380487, 619695.4111563022, 861314.6818820587}},
        {5, {5, 0, 3, 1, 5, 5, 9, 6, 6, 7, 3, 8, 0, 0, 9, 0, 6, 0, 2, 7, 9, 7, 9, 5, 1}, Direction::right,
         {37586.33784738892, 370440.49665488396, 379409.6581046816, 647420.2873185468}},
        {4, {3, 3, 5, 6, 7, 8, 7, 1, 8, 7, 8, 7, 7, 8, 7, 8}, Direction::left,
         {none, none, 549303.4483574808, -1000000.0}},
        // Tiles of 32768 and more, beyond the small exponents most lines hold.
        {5, {17, 16, 15, 0, 2, 16, 15, 3, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, Direction::up,
         {174555.04996605945, -1836875.2517302968, 170312.61681585587, -122216.23351557467}},
    };
    for (const Case& c : cases) {
        for (std::size_t d = 0; d < 4; ++d) {
            const auto next = slideGrid(c.board, c.size, Game2048::allDirections[d]);
            ASSERT_EQ(next.has_value(), !std::isnan(c.values[d]));
            if (next) {
                EXPECT_DOUBLE_EQ(chanceValue(*next, c.size, 1), c.values[d]);
            }
        }
        EXPECT_EQ(bestDirection(gameOfExponents(c.size, c.board)), c.best);
    }
}
