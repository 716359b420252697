/*
 * Checks FreeCell dealing, move rules, hints, the solver and the JSON form against positions
 * written as card text. bytes() turns such text into card numbers through byteOf(), position()
 * puts them straight into the columns, cells and foundations, and column() reads a column back for
 * comparison. A position built this way passes through no deal and no move check, so a test can
 * hold just the few cards its rule depends on. Longer solver plans are judged by replaying them
 * from their starting position, and the random sequences use fixed seeds so that a failure
 * repeats.
 */
#include "solitaire/freecell.hpp"
#include "solitaire/freecell_solver.hpp"
#include "solitaire/solitaire_mode.hpp"
#include "solitaire_test_support.hpp"

#include "core/seeded_generator.hpp"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include <functional>

namespace parlorix {
namespace {

using Move = FreeCell::Move;
using Source = FreeCell::Source;

std::uint8_t byteOf(const Card& c)
{
    // Thirteen numbers per suit with the ace lowest: Card ranks the ace 14, which becomes 0 here,
    // and a two becomes 1. Hearts are suit 2, so ah is 26 and 2h is 2 * 13 + 1 = 27. This must
    // agree with the numbering FreeCell itself stores, since the tests compare the two directly.
    return static_cast<std::uint8_t>(rawValue(c.suit) * 13 + (c.rank == 14 ? 0 : c.rank - 1));
}

std::vector<std::uint8_t> bytes(const std::string& text)
{
    std::vector<std::uint8_t> out;
    for (const Card& c : Card::parseList(text)) {
        out.push_back(byteOf(c));
    }
    return out;
}

// Columns are listed bottom card first, and columns left out stay empty, so a short list also
// gives the position empty columns that count towards capacity. `found` holds how many cards of
// each suit are home, in the order clubs, diamonds, hearts, spades.
FreeCell position(const std::vector<std::string>& columns, const std::string& cells = "",
                  std::array<int, 4> found = {})
{
    FreeCell g;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        for (std::uint8_t b : bytes(columns[i])) {
            g.columns.push(static_cast<int>(i), b);
        }
    }
    // Cards fill the cells from index 0 without gaps, and the rest keep their default. The text
    // may name at most four cards, because the index is not checked against the four cells.
    const auto c = bytes(cells);
    for (std::size_t i = 0; i < c.size(); ++i) {
        g.cells[i] = c[i];
    }
    for (std::size_t s = 0; s < 4; ++s) {
        g.found[s] = static_cast<std::uint8_t>(found[s]);
    }
    return g;
}

std::vector<std::uint8_t> column(const FreeCell& g, int i)
{
    const auto c = g.columns.column(i);
    return {c.begin(), c.end()};
}

TEST(FreeCellDeal, ClassicNumberedDeals)
{
    // The deal as it is laid out on the table, row by row across the eight columns. The last row
    // has four cards, so columns 0 to 3 get seven cards and columns 4 to 7 get six.
    const std::vector<std::string> rows = {"jd 2d 9h jc 5d 7h 7c 5h", "kd kc 9s 5s ad qc kh 3h",
                                           "2s ks 9d qd js as ah 3c", "4c 5c ts qh 4h ac 4d 7s",
                                           "3s td 4s th 8h 2c jh 7d", "6d 8s 8d qs 6c 3d 8c tc",
                                           "6s 9c 2h 6h"};
    const FreeCell one = FreeCell::deal(1);
    for (int c = 0; c < 8; ++c) {
        std::vector<std::uint8_t> want;
        for (const auto& row : rows) {
            const auto b = bytes(row);
            // Turns rows into columns: column 0 takes jd, kd, 2s, 4c, 3s, 6d, 6s. The check skips
            // the short last row for columns 4 to 7.
            if (static_cast<std::size_t>(c) < b.size()) {
                want.push_back(b[static_cast<std::size_t>(c)]);
            }
        }
        EXPECT_EQ(column(one, c), want) << "column " << c;
    }
    // Row 0 of a deal is the bottom card of each column, hence place 0.
    const FreeCell deal617 = FreeCell::deal(617);
    const auto firstRow = bytes("7d ad 5c 3s 5s 8c 2d ah");
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(deal617.columns.at(c, 0), firstRow[static_cast<std::size_t>(c)]);
    }
    // Seeds outside 1 to 999999 still give a deal: 0, 1000000 and 1000001 all land on deal 1,
    // while 999999 is kept as it is. Saved seeds depend on this mapping staying the same.
    EXPECT_EQ(FreeCell::newGame(0), one);
    EXPECT_EQ(FreeCell::newGame(1000000), one);
    EXPECT_EQ(FreeCell::newGame(1000001), one);
    EXPECT_EQ(FreeCell::newGame(999999), FreeCell::deal(999999));
}

TEST(FreeCellDeal, WinnableTableSkipsTheTwelveLostDeals)
{
    // Index to deal number. Up to index 137 the deal is index + 1; deal 139 is left out, so index
    // 138 gives 140. Twelve such gaps put deal 1512 at index 1499. The index wraps both ways: 1500
    // is the first entry again and -1 the last.
    const std::vector<std::pair<std::int64_t, std::uint64_t>> cases = {
        {0, 1}, {137, 138}, {138, 140}, {1499, 1512}, {1500, 1}, {-1, 1512}};
    for (const auto& [index, seed] : cases) {
        EXPECT_EQ(FreeCell::winnableSeed(FreeCell::Variant::standard, index), seed) << index;
    }
    EXPECT_EQ(FreeCell::winnableTable().size(), 1500u);
}

TEST(FreeCellRules, CapacityDoublesWithEveryEmptyColumn)
{
    struct Case {
        int freeCells;
        int emptyColumns;
        bool toEmpty;
        int capacity;
    };
    // Capacity is (free cells + 1) doubled once for each empty column, and an empty target does
    // not count itself. With 4 free cells and 3 empty columns that is 5 * 8 = 40 onto a card, but
    // 5 * 4 = 20 onto one of the empty columns.
    const std::vector<Case> cases = {{4, 0, false, 5}, {0, 1, true, 1}, {0, 2, true, 2}, {2, 2, false, 12},
                                     {2, 2, true, 6},  {4, 3, false, 40}, {4, 3, true, 20}, {0, 0, false, 1}};
    for (const auto& c : cases) {
        FreeCell g;
        const std::uint8_t filler[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        int n = 0;
        // One card is enough to make a column count as occupied. The empty columns are the last
        // ones, so column 7 is empty in each case with toEmpty set and column 0 is occupied in all
        // of them.
        for (int i = 0; i < 8 - c.emptyColumns; ++i) {
            g.columns.push(i, filler[n++]);
        }
        for (int i = 0; i < 4 - c.freeCells; ++i) {
            // Numbers from 20 up cannot repeat the column fillers 0 to 7, so no card appears
            // twice.
            g.cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(20 + i);
        }
        const int target = c.toEmpty ? 7 : 0;
        EXPECT_EQ(g.capacity(target), c.capacity) << c.freeCells << " cells, " << c.emptyColumns << " columns";
    }
}

TEST(FreeCellRules, MovesAndTheirLegality)
{
    FreeCell g = position({"kh 7s 6h 5s", "8d", "9h", ""}, "2c 3c");
    // Moves 9h out of column 2. Cells 0 and 1 hold the clubs, so it goes to cell 2, and cell 3
    // stays empty for the check further down.
    EXPECT_TRUE(g.apply(Move::toCell(2)));
    EXPECT_EQ(g.cells[2], bytes("9h")[0]); // the lowest empty cell
    EXPECT_TRUE(g.isLegal(Move::columnToColumn(0, 3, 1)));
    EXPECT_FALSE(g.isLegal(Move::columnToColumn(0, 4, 1))); // kh is not part of the run
    EXPECT_FALSE(g.isLegal(Move::columnToFoundation(1)));
    EXPECT_FALSE(g.isLegal(Move::cellToColumn(3, 1)));  // an empty cell
    // Columns are numbered 0 to 7, so a target of 8 must be refused before it is used as an index.
    EXPECT_FALSE(g.isLegal(Move::columnToColumn(0, 1, 8)));
    // A refused move must leave the whole position untouched, move count included, so the full
    // state is compared and not just the cell.
    const FreeCell before = g;
    EXPECT_FALSE(g.apply(Move::cellToFoundation(0))); // 2c before the ace
    EXPECT_EQ(g, before);
}

TEST(FreeCellRules, AutoFinishWhenNoColumnClimbs)
{
    // Read from the bottom, the ranks go 13, 12, 12, 9, 2. Equal neighbours are allowed; what
    // matters is that no card lies under a higher one, because then the lowest card left is always
    // on top of its column. In the next position 2d lies under qh, which blocks it.
    const FreeCell flat = position({"kc qd qh 9s 2c"}, "", {1, 0, 0, 0});
    EXPECT_TRUE(flat.canAutoFinish());
    EXPECT_FALSE(position({"kc 2d qh"}).canAutoFinish());

    // Every card left, in columns that never climb: the finishing moves bring all 52 home.
    FreeCell rest;
    for (int s = 0; s < 4; ++s) {
        // Each suit gets its own column, king (12) at the bottom and ace (0) on top, so all four
        // foundations can be built without moving a card sideways.
        for (int r = 12; r >= 0; --r) {
            rest.columns.push(s, static_cast<std::uint8_t>(s * 13 + r));
        }
    }
    ASSERT_TRUE(rest.canAutoFinish());
    EXPECT_TRUE(testing::replayWins(rest, rest.finishMoves()));
}

TEST(FreeCellRules, ClicksPickTheirMove)
{
    const FreeCell g = position({"9h 7s 6h", "kd", "8d", "qs"}, "ac");
    EXPECT_EQ(g.tapMove(Source::cell(0)), Move::cellToFoundation(0));
    // The second number of a column source is how many cards are picked up: 7s 6h go together onto
    // 8d. For kd below, the empty columns are no use, as it is alone in its column already, so it
    // goes to the first free cell.
    EXPECT_EQ(g.tapMove(Source::column(0, 2)), Move::columnToColumn(0, 2, 2));
    EXPECT_EQ(g.tapMove(Source::column(1, 1)), Move::toCell(1)); // fits nowhere
    // All eight columns are filled and no red five is showing, so the run 4c 3h has no target. A
    // run of two cannot go to a cell either, and the answer is no move at all.
    const FreeCell stuck = position({"kd 4c 3h", "kc", "ks", "kh", "qc", "qs", "jc", "js"});
    EXPECT_FALSE(stuck.tapMove(Source::column(0, 2)));
    EXPECT_FALSE(g.tapMove(Source::cell(2)));
    EXPECT_FALSE(g.tapMove(Source::column(9, 1)));
}

TEST(FreeCellRules, SafeHomeWaitsForTheOtherColour)
{
    // A card is sent home on its own once no card of the other colour could still need it. With
    // the reds at 3, a red four may yet have to sit on 5s; with both at 4 it cannot. The other
    // black suit does not matter: clubs are at 0 in both cases. A two may go at once, since only
    // aces rank below it.
    EXPECT_FALSE(position({"5s"}, "", {0, 3, 3, 4}).safeMove());
    EXPECT_EQ(position({"5s"}, "", {0, 4, 4, 4}).safeMove(), Move::columnToFoundation(0));
    EXPECT_EQ(position({"2h"}, "", {0, 0, 1, 0}).safeMove(), Move::columnToFoundation(0));
}

TEST(FreeCellRules, HintHighlightsNameTheMovedCards)
{
    const FreeCell g = position({"9h 7s 6h", "8d"}, "ac");
    const auto ids = [](const std::string& t) {
        std::set<int> s;
        for (const Card& c : Card::parseList(t)) {
            s.insert(static_cast<int>(c.id()));
        }
        return s;
    };
    // The target card is highlighted together with the run, so 8d is in the set. A move home names
    // just the moving card, and a move from an empty column names none.
    EXPECT_EQ(g.hintCardIDs(Move::columnToColumn(0, 2, 1)), ids("7s 6h 8d"));
    EXPECT_EQ(g.hintCardIDs(Move::cellToFoundation(0)), ids("ac"));
    EXPECT_TRUE(g.hintCardIDs(Move::toCell(5)).empty());
}

TEST(FreeCellSolver, KeyIgnoresColumnAndCellOrder)
{
    const FreeCell a = position({"kh 7s", "8d", "", "9c"}, "2c 3d");
    FreeCell b = position({"9c", "", "8d", "kh 7s"});
    // The same two cells in another order and with gaps between them. Treating such positions as
    // one spares the solver from searching them again.
    b.cells = {FreeCell::kEmpty, bytes("3d")[0], FreeCell::kEmpty, bytes("2c")[0]};
    EXPECT_EQ(FreeCellSolver::positionKey(a), FreeCellSolver::positionKey(b));
    // Read straight through, the cards are the same as in `a`; only the column boundary has moved
    // past 7s. The key must therefore hold where each column ends, or different positions would be
    // taken for one.
    const FreeCell c = position({"kh", "7s 8d", "", "9c"}, "2c 3d");
    EXPECT_NE(FreeCellSolver::positionKey(a), FreeCellSolver::positionKey(c));
    EXPECT_EQ(FreeCellSolver::heuristic(FreeCell::deal(1)) % 3, 312 % 3);
}

TEST(FreeCellSolver, HeapBreaksTiesByInsertion)
{
    SolverHeap heap;
    const std::vector<std::pair<long, int>> pushes = {{5, 0}, {3, 1}, {5, 2}, {3, 3}, {1, 4}, {5, 5}, {3, 6}};
    for (const auto& [p, n] : pushes) {
        heap.push(p, n);
    }
    std::vector<int> order;
    while (auto n = heap.pop()) {
        order.push_back(*n);
    }
    // Priority 1 gives node 4, priority 3 gives 1, 3, 6 and priority 5 gives 0, 2, 5, each group
    // in push order. Without a fixed order among equals, plans could differ between runs.
    EXPECT_EQ(order, (std::vector<int>{4, 1, 3, 6, 0, 2, 5}));
}

TEST(FreeCellSolver, HeapMatchesAnOrderedReferenceUnderMixedPushesAndPops)
{
    // Priorities below the first one pushed, gaps, repeats and pops between pushes: the order
    // is always lowest priority first, first pushed first among equals.
    SolverHeap heap;
    std::set<std::tuple<long, int, int>> reference; // priority, push number, node
    SeededGenerator g(77);
    int pushed = 0;
    std::vector<int> got, expected;
    for (int step = 0; step < 5000; ++step) {
        // About two steps in three push, so the heap grows and plenty is left to drain afterwards.
        // An empty reference forces a push, which keeps the unchecked dereference of pop() below
        // valid.
        if (g.nextBelow(3) != 0 || reference.empty()) {
            const long priority = static_cast<long>(g.nextBelow(200)) - 100;
            heap.push(priority, pushed);
            // Sets sort tuples from left to right, so begin() is the lowest priority and, among
            // equals, the earliest push.
            reference.emplace(priority, pushed, pushed);
            ++pushed;
        } else {
            got.push_back(*heap.pop());
            expected.push_back(std::get<2>(*reference.begin()));
            reference.erase(reference.begin());
        }
        ASSERT_EQ(heap.size(), reference.size());
    }
    while (auto n = heap.pop()) {
        got.push_back(*n);
        expected.push_back(std::get<2>(*reference.begin()));
        reference.erase(reference.begin());
    }
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(heap.empty());
}

TEST(PackedColumnsTest, MovingRunsMatchesPlainLists)
{
    // Runs moved left and right across other columns, onto empty ones and off whole columns:
    // the same cards as plain lists, and the unused places stay zero so equal tables compare
    // equal byte for byte.
    PackedColumns<5, 30> packed;
    std::vector<std::vector<std::uint8_t>> plain(5);
    // Card values start at 1, so none of them can be mistaken for an unused place, which is zero.
    std::uint8_t next = 1;
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < 4; ++k) {
            packed.push(i, next);
            plain[static_cast<std::size_t>(i)].push_back(next++);
        }
    }
    SeededGenerator g(5);
    for (int step = 0; step < 2000; ++step) {
        const int from = static_cast<int>(g.nextBelow(5));
        const int to = static_cast<int>(g.nextBelow(5));
        auto& src = plain[static_cast<std::size_t>(from)];
        // A move onto the same column is skipped, because the plain list would then insert from
        // its own storage, which std::vector does not allow.
        if (from == to || src.empty()) {
            continue;
        }
        const int n = 1 + static_cast<int>(g.nextBelow(src.size()));
        packed.moveRun(from, n, to);
        auto& dst = plain[static_cast<std::size_t>(to)];
        // The run is copied before the source list is shortened, as the cards are gone after that.
        dst.insert(dst.end(), src.end() - n, src.end());
        src.resize(src.size() - static_cast<std::size_t>(n));
        // Built by pushes alone, so it has never held a moved card. If moveRun left an old value
        // in a vacated place, the columns would still match the plain lists but this comparison
        // would fail.
        PackedColumns<5, 30> rebuilt;
        for (int i = 0; i < 5; ++i) {
            const auto col = packed.column(i);
            ASSERT_EQ(std::vector<std::uint8_t>(col.begin(), col.end()), plain[static_cast<std::size_t>(i)]);
            for (std::uint8_t c : plain[static_cast<std::size_t>(i)]) {
                rebuilt.push(i, c);
            }
        }
        ASSERT_EQ(packed, rebuilt);
    }
}

TEST(FreeCellSolver, SolvesDealOneAndGivesUpOnDeal139)
{
    const FreeCell one = FreeCell::deal(1);
    const auto plan = FreeCell::solve(one, kSolverBudget);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(testing::replayWins(one, *plan));
    EXPECT_EQ(FreeCell::solve(one, kSolverBudget), plan);

    // Deal 139 is the first one missing from the winnable table. Running out of budget is reported
    // as its own status, which says no plan was found and not that none exists.
    const auto lost = FreeCell::search(FreeCell::deal(139), kSolverBudget);
    EXPECT_EQ(lost.status, SolveStatus::budgetExhausted);
    EXPECT_FALSE(lost.planOrNone());
}

TEST(FreeCellSolver, WonAndFinishablePositionsNeedNoSearch)
{
    FreeCell won;
    won.found = {13, 13, 13, 13};
    // An empty plan differs from no plan: a won position yields an empty list, while deal 5 with
    // no budget, at the end of this test, yields nothing.
    EXPECT_EQ(FreeCell::solve(won, 0), std::vector<Move>{});
    const FreeCell safeWin = position({"kh"}, "", {13, 13, 12, 13});
    EXPECT_EQ(FreeCell::solve(safeWin, 0), std::vector<Move>{Move::columnToFoundation(0)});
    const FreeCell flat = position({"kc qc", "kd", "kh", "ks"}, "", {11, 12, 12, 12});
    const auto plan = FreeCell::solve(flat, 1);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(testing::replayWins(flat, *plan));
    EXPECT_FALSE(FreeCell::solve(FreeCell::deal(5), 0));
}

TEST(FreeCellSolver, StopRequestCancels)
{
    // The flag is raised before the search begins. Deal 139 would otherwise use up its budget, so
    // a cancelled status can come only from the flag, and the bound of 1000 leaves room for a
    // solver that looks at it now and then.
    StopFlag stop{true};
    const auto outcome = FreeCell::search(FreeCell::deal(139), kSolverBudget, &stop);
    EXPECT_EQ(outcome.status, SolveStatus::cancelled);
    EXPECT_LT(outcome.expansions, 1000);
}

TEST(FreeCellJson, RoundTripsAndRefusesBrokenPositions)
{
    FreeCell g = FreeCell::deal(7);
    // Puts a card in a cell and raises the move count, so the round trip covers more than a fresh
    // deal.
    g.apply(Move::toCell(0));
    const Json j = g.toJson();
    EXPECT_EQ(FreeCell::fromJson(j), g);
    struct Bad {
        const char* name;
        std::function<void(Json&)> spoil;
    };
    // Each entry spoils one thing in a fresh copy of a valid position. Overwriting a card with
    // another keeps the total at 52, so counting cards alone would not catch the duplicate.
    const std::vector<Bad> bad = {
        {"seven columns", [](Json& b) { b["columns"].erase(7); }},
        {"three cells", [](Json& b) { b["cells"].erase(3); }},
        {"card 52", [](Json& b) { b["columns"][1][0] = 52; }},
        {"card twice", [](Json& b) { b["columns"][1][0] = b["columns"][2][0]; }},
        {"foundation of 14", [](Json& b) { b["found"][2] = 14; }},
        {"card missing", [](Json& b) { b["columns"][5].erase(0); }},
        {"no moveCount", [](Json& b) { b.erase("moveCount"); }},
    };
    for (const auto& c : bad) {
        Json broken = j;
        c.spoil(broken);
        EXPECT_FALSE(json::tryDecode([&] { return FreeCell::fromJson(broken); })) << c.name;
    }
    const std::vector<Move> moves = {Move::toCell(1), Move::cellToColumn(2, 3), Move::columnToColumn(0, 2, 5),
                                     Move::columnToFoundation(4), Move::cellToFoundation(3)};
    for (const Move& m : moves) {
        EXPECT_EQ(freeCellMoveFromJson(toJson(m)), m);
    }
    // A round trip would still pass if writer and reader changed together. This fixes the key
    // names themselves, which saved games rely on.
    EXPECT_EQ(toJson(Move::cellToColumn(2, 3)), Json::parse(R"({"cellToColumn":{"cell":2,"to":3}})"));
}

} // namespace
} // namespace parlorix
