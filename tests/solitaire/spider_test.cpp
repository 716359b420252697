/*
 * Checks the Spider rules, the solver, the seed tables and the JSON form. Rule and candidate tests
 * mostly build a small table with position(), which turns lists of card values into distinct uids,
 * and then ask that object for legal moves, runs, taps and scores. Tests on whole deals start from
 * newGame with a fixed seed, so the expected cards and plans can be repeated. The solver's plan
 * goes to replayWins, which applies it to the rules one move at a time.
 */
#include "solitaire/solitaire_mode.hpp"
#include "solitaire/spider.hpp"
#include "solitaire/spider_solver.hpp"
#include "solitaire_test_support.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace parlorix {
namespace {

using Move = Spider::Move;
using Suits = Spider::Suits;

// A one-suit (or two-suit) position from card values per column, bottom first. Each value takes
// the next unused uid of that suit and value, so the cards stay distinct; `up` gives the
// face-up counts. Hearts are written as negative values in the two-suit deck.
Spider position(const std::vector<std::vector<int>>& columns, const std::vector<int>& up, Suits suits = Suits::one,
                int stockCards = 0)
{
    // Columns that are not listed stay empty, so a position of three columns still has seven empty
    // ones that can take cards. `up` is indexed without a check and needs an entry for every
    // listed column.
    Spider g;
    g.suits = suits;
    std::array<bool, 104> used{};
    auto take = [&](int value) {
        const int suit = value < 0 ? 2 : 3;
        const int v = value < 0 ? -value : value;
        // Searches from uid 0 upwards, so equal cards are handed out in a fixed order: the first 6
        // asked for gets the lowest matching uid and the next 6 the one after it. Asking for more
        // copies than the deck holds throws.
        for (int uid = 0; uid < 104; ++uid) {
            const auto u = static_cast<std::uint8_t>(uid);
            if (!used[static_cast<std::size_t>(uid)] && g.valueOf(u) == v && g.suitOf(u) == suit) {
                used[static_cast<std::size_t>(uid)] = true;
                return u;
            }
        }
        throw std::logic_error("no card left");
    };
    for (std::size_t i = 0; i < columns.size(); ++i) {
        for (int v : columns[i]) {
            g.columns.push(static_cast<int>(i), take(v));
        }
        g.faceUp[i] = static_cast<std::uint8_t>(up[i]);
    }
    // Runs after the columns are filled, so the stock gets only cards that are not on the table.
    // It takes the lowest free uids, whatever their values.
    for (int uid = 0; uid < 104 && g.stock.size() < stockCards; ++uid) {
        if (!used[static_cast<std::size_t>(uid)]) {
            used[static_cast<std::size_t>(uid)] = true;
            g.stock.push(static_cast<std::uint8_t>(uid));
        }
    }
    return g;
}

TEST(SpiderDeal, DecksAndTheOpeningLayout)
{
    // The deck is indexed by uid, and each block of 13 holds one suit from ace to king: uid 103 is
    // 7 * 13 + 12, a king.
    const auto four = Spider::deck(Suits::four);
    ASSERT_EQ(four.size(), 104u);
    EXPECT_EQ(four[0].suit, 0);
    EXPECT_EQ(four[13].suit, 1);
    EXPECT_EQ(four[103].suit, 3);
    EXPECT_EQ(four[103].value, 13);
    const auto two = Spider::deck(Suits::two);
    EXPECT_EQ(two[13].suit, 2);
    EXPECT_EQ(two[26].suit, 3);

    const Spider g = Spider::newGame(10001, Suits::two);
    // Pins the shuffle and the deal order for this seed. Four columns of six and six of five make
    // 54 cards, which leaves 50 of the 104 for the stock.
    const std::vector<std::vector<int>> golden = {{0, 55, 17, 83, 93, 46}, {20, 74, 28, 35, 48, 33}, {66, 87, 92, 6, 2, 21},
                                                  {91, 79, 58, 68, 53, 50}, {69, 96, 16, 97, 99},  {36, 63, 11, 95, 37},
                                                  {24, 67, 5, 3, 57},       {102, 85, 43, 7, 65},  {42, 38, 4, 89, 103},
                                                  {10, 14, 61, 52, 40}};
    for (int i = 0; i < 10; ++i) {
        const auto col = g.columns.column(i);
        std::vector<int> got(col.begin(), col.end());
        EXPECT_EQ(got, golden[static_cast<std::size_t>(i)]) << "column " << i;
        EXPECT_EQ(g.faceUp[static_cast<std::size_t>(i)], 1);
    }
    EXPECT_EQ(g.stock.size(), 50);
    EXPECT_EQ(g.stock.back(), 26);
    EXPECT_EQ(score(g), 500);
    // Seeds 0 and 1 must give the same game.
    EXPECT_EQ(Spider::newGame(0, Suits::one), Spider::newGame(1, Suits::one));
    EXPECT_NE(Spider::newGame(5, Suits::one).toJson()["columns"], Spider::newGame(5, Suits::four).toJson()["columns"]);
}

TEST(SpiderRules, RunsMoveOnlyWhenOfOneSuit)
{
    // Column 0: hearts 7 on spades 8 (not one suit); column 1: spades 9 8 7; column 2 a heart 9.
    Spider g = position({{13, 8, -7}, {13, 9, 8, 7}, {-9}, {}}, {2, 3, 1, 0}, Suits::two);
    // The run is counted from the top card down and stops where the suit changes, so the heart 7
    // stands alone although the 8 under it fits by value.
    EXPECT_EQ(g.runLength(0), 1);
    EXPECT_EQ(g.runLength(1), 3);
    EXPECT_FALSE(g.isLegal(Move::make(0, 2, 2))); // 8 and 7 of two suits
    EXPECT_TRUE(g.isLegal(Move::make(1, 2, 2)));  // spade 8 7 onto the heart 9
    // Three cards would put the 9 on another 9; the base card of the moved run has to be one lower
    // than the target.
    EXPECT_FALSE(g.isLegal(Move::make(1, 3, 2)));
    EXPECT_FALSE(g.isLegal(Move::deal()));        // no stock
    // All three face-up cards leave column 1, so its count would fall to 0 with the king still
    // there. The move costs one point: 500 - 1 = 499.
    ASSERT_TRUE(g.apply(Move::make(1, 3, 3)));
    EXPECT_EQ(g.faceUp[1], 1); // the king underneath turns over
    EXPECT_EQ(score(g), 499);
}

TEST(SpiderRules, DealCompletesARunAndFaceDownCardsBlockIt)
{
    // Column 0 runs king to two face up over a face-down card; the deal lays the ace on it.
    std::vector<int> run = {5};
    for (int v = 13; v >= 2; --v) {
        run.push_back(v);
    }
    Spider g = position({run, {4}, {4}, {3}, {3}, {6}, {6}, {7}, {7}, {9}}, {12, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // Stock of ten: the last card (dealt to column 0) is an ace, the others are not.
    const std::uint8_t ace = 0;
    std::vector<std::uint8_t> used;
    for (int i = 0; i < 10; ++i) {
        for (auto uid : g.columns.column(i)) {
            used.push_back(uid);
        }
    }
    // Collects nine unused cards that are not aces, so that only column 0 can complete a run.
    // Cards on the table are skipped to keep each uid in one place.
    for (std::uint8_t uid = 1; uid < 104 && g.stock.size() < 9; ++uid) {
        if (g.valueOf(uid) != 1 && std::find(used.begin(), used.end(), uid) == used.end()) {
            g.stock.push(uid);
        }
    }
    // Pushed last because the deal takes from the back of the stock and starts at column 0.
    g.stock.push(ace);
    ASSERT_TRUE(g.apply(Move::deal()));
    EXPECT_EQ(g.runCount(), 1);
    // The thirteen cards from king to ace leave the column, and the 5 beneath them is turned up.
    // The score is 500 - 1 for the deal + 100 for the run = 599.
    EXPECT_EQ(g.columns.size(0), 1);
    EXPECT_EQ(g.faceUp[0], 1);
    EXPECT_EQ(score(g), 599);

    // With 11 cards face up, the queen down to the 2 are showing. The ace is added by hand, so its
    // face-up count has to be raised by hand too.
    Spider blocked = position({run, {4}}, {11, 1});
    blocked.columns.push(0, ace);
    ++blocked.faceUp[0];
    blocked.collectRun(0);
    EXPECT_EQ(blocked.runCount(), 0); // the king is face down: 12 face-up cards only
}

TEST(SpiderRules, StockNeedsEveryColumnFilled)
{
    const Spider gap = position({{5}, {}}, {1, 0}, Suits::one, 10);
    EXPECT_FALSE(gap.stockMove());
    EXPECT_EQ(gap.stockNotice(), "Fill every empty column before you deal.");
    // With no stock there is no notice either, although nine columns are empty: the text is for a
    // player who still has cards to deal.
    const Spider none = position({{5}}, {1});
    EXPECT_FALSE(none.stockMove());
    EXPECT_FALSE(none.stockNotice());
    const Spider full = position({{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                 Suits::one, 10);
    EXPECT_EQ(full.stockMove(), Move::deal());
    EXPECT_EQ(full.hintText(Move::deal()), "Deal a new row.");
    // The hinted card is the back of the stock, the next one to be dealt.
    EXPECT_EQ(full.hintCardIDs(Move::deal()), (std::set<int>{full.stock.back()}));
}

TEST(SpiderRules, ClickPrefersSameSuitThenOtherSuitThenEmpty)
{
    // The spade 6 could go on the heart 7, on the spade 7 or into an empty column. The spade 7
    // wins even though the heart 7 comes first in column order.
    const Spider g = position({{13, 6}, {}, {-7}, {7}}, {2, 0, 1, 1}, Suits::two);
    EXPECT_EQ(g.tapMove(Spider::Source::run(0, 1)), Move::make(0, 1, 3));
    const Spider other = position({{13, 6}, {}, {-7}}, {2, 0, 1}, Suits::two);
    EXPECT_EQ(other.tapMove(Spider::Source::run(0, 1)), Move::make(0, 1, 2));
    const Spider whole = position({{6}, {}}, {1, 0});
    EXPECT_FALSE(whole.tapMove(Spider::Source::run(0, 1))); // a whole column never goes to an empty one
    // Column 0 has only two cards, so a run of three gives no move.
    EXPECT_FALSE(g.tapMove(Spider::Source::run(0, 3)));
}

TEST(SpiderRules, ScoreNeverShowsBelowZero)
{
    Spider g = Spider::newGame(3, Suits::one);
    // 500 - 600 would be -100; the shown score stops at 0.
    g.moveCount = 600;
    EXPECT_EQ(score(g), 0);
}

TEST(SpiderSolver, CandidatesTryOtherSuitsAndEmptyColumnsOnlyForTheWholeRun)
{
    // Column 0: face-up hearts 7 6 5 over a face-down card; targets: heart 6, spade 6,
    // spade 8, and an empty column.
    const Spider g = position({{2, -7, -6, -5}, {-6}, {6}, {8}, {}, {13}, {13}, {-13}, {-13}, {-12}},
                              {3, 1, 1, 1, 0, 1, 1, 1, 1, 1}, Suits::two);
    const auto moves = SpiderSolver::candidateMoves(g);
    std::vector<Move> fromZero;
    for (const Move& m : moves) {
        if (m.kind == Move::Kind::move && m.from == 0) {
            fromZero.push_back(m);
        }
    }
    // The heart 5 may leave its run for the heart 6 because the suit matches. The spade 8 and the
    // empty column are offered only the full run of three. The comparison also fixes the order of
    // the candidates.
    EXPECT_EQ(fromZero, (std::vector<Move>{Move::make(0, 1, 1), Move::make(0, 3, 3), Move::make(0, 3, 4)}));
    const auto legal = g.legalMoves();
    // The moves left out above are still legal: the 5 onto the spade 6, and 6 5 into the empty
    // column. The solver narrows its search, not the rules.
    EXPECT_NE(std::find(legal.begin(), legal.end(), Move::make(0, 1, 2)), legal.end());
    EXPECT_NE(std::find(legal.begin(), legal.end(), Move::make(0, 2, 4)), legal.end());
}

TEST(SpiderSolver, KeyIgnoresColumnOrder)
{
    const Spider a = position({{2, -7, -6}, {-6}, {6}}, {2, 1, 1}, Suits::two);
    // The same three columns in other places, with a gap between them. The two heart 6s are taken
    // in the same order as in `a`, so the matching columns also hold the same uids.
    const Spider b = position({{6}, {2, -7, -6}, {}, {-6}}, {1, 2, 0, 1}, Suits::two);
    EXPECT_EQ(SpiderSolver::positionKey(a), SpiderSolver::positionKey(b));
    Spider c = a;
    // Same cards, but the heart 7 is now face down, which makes it a different position.
    c.faceUp[0] = 1;
    EXPECT_NE(SpiderSolver::positionKey(a), SpiderSolver::positionKey(c));
}

TEST(SpiderSolver, SolvesTheFirstOneSuitEntryAndReplays)
{
    const Spider g = Spider::newGame(10001, Suits::one);
    const auto plan = Spider::solve(g, kSolverBudget);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(testing::replayWins(g, *plan));
    // A second search must return the identical plan, and a budget of 0 must return none.
    EXPECT_EQ(Spider::solve(g, kSolverBudget), plan);
    EXPECT_FALSE(Spider::solve(g, 0));
    // A won position has no candidates.
    Spider won = g;
    // Builds the end state by hand: eight runs from king to ace, with r * 13 + v - 1 covering uids
    // 0 to 103 once each.
    won.columns = {};
    won.faceUp = {};
    won.stock.clear();
    for (std::uint8_t r = 0; r < 8; ++r) {
        for (int v = 13; v >= 1; --v) {
            won.done.push(static_cast<std::uint8_t>(r * 13 + v - 1));
        }
    }
    EXPECT_TRUE(won.isWon());
    EXPECT_FALSE(Spider::solve(won, kSolverBudget));
}

TEST(SpiderTables, GivenEntriesAndSizes)
{
    struct Case {
        Suits suits;
        std::size_t size;
        std::vector<std::uint64_t> first;
        std::uint64_t last;
    };
    const std::vector<Case> cases = {
        {Suits::one, 500, {10001, 10002, 10003, 10004, 10005, 10006, 10008}, 10525},
        {Suits::two, 500, {10000, 10001, 10004, 10006, 10008, 10010}, 10647},
        {Suits::four, 399, {10000, 10003, 10005, 10007, 10008, 10011}, 11299},
    };
    for (const auto& c : cases) {
        const auto& table = Spider::winnableTable(c.suits);
        ASSERT_EQ(table.size(), c.size);
        // Compares only the leading entries listed in the case; the size and the last entry pin
        // the rest loosely.
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), table.begin()));
        EXPECT_EQ(table.back(), c.last);
        // Indexes wrap at both ends: in the one-suit table -1 gives 10525 and 500 gives 10001.
        EXPECT_EQ(Spider::winnableSeed(c.suits, -1), c.last);
        EXPECT_EQ(Spider::winnableSeed(c.suits, static_cast<std::int64_t>(c.size)), c.first.front());
    }
}

TEST(SpiderJson, RoundTripsAndRefusesBrokenPositions)
{
    Spider g = Spider::newGame(12, Suits::four);
    // Dealing once leaves 40 cards in the stock and gives the saved state a move to carry.
    g.apply(Move::deal());
    const Json j = g.toJson();
    EXPECT_EQ(Spider::fromJson(j), g);
    struct Bad {
        const char* name;
        std::function<void(Json&)> spoil;
    };
    const std::vector<Bad> bad = {
        {"nine columns", [](Json& b) { b["columns"].erase(9); }},
        {"uid 104", [](Json& b) { b["columns"][0][0]["uid"] = 104; }},
        {"card of another deck", [](Json& b) { b["columns"][0][0]["value"] = 14; }},
        {"card twice", [](Json& b) { b["columns"][0][0] = b["columns"][1][0]; }},
        {"face-up beyond the column", [](Json& b) { b["faceUp"][0] = 40; }},
        {"three suits", [](Json& b) { b["suits"] = 3; }},
        {"a short run", [](Json& b) { b["done"] = Json::array({Json::array()}); }},
        {"card missing", [](Json& b) { b["stock"].erase(0); }},
        // Every card still there, but a deal from 35 would take ten that are not.
        {"stock not a multiple of ten",
         [](Json& b) {
             // Moves five cards from the stock to column 0, taking it from 40 to 35. The face-up
             // count stays within the longer column, so the stock size is the only thing wrong.
             for (int k = 0; k < 5; ++k) {
                 b["columns"][0].push_back(b["stock"].back());
                 b["stock"].erase(b["stock"].size() - 1);
             }
         }},
    };
    for (const auto& c : bad) {
        // Each case spoils a fresh copy, so one defect cannot hide behind another.
        Json broken = j;
        c.spoil(broken);
        EXPECT_FALSE(json::tryDecode([&] { return Spider::fromJson(broken); })) << c.name;
    }
    EXPECT_EQ(spiderMoveFromJson(toJson(Move::make(1, 2, 3))), Move::make(1, 2, 3));
    EXPECT_EQ(toJson(Move::deal()), Json::parse(R"({"deal":{}})"));
    EXPECT_FALSE(json::tryDecode([] { return spiderMoveFromJson(Json::object()); }));
}

} // namespace
} // namespace parlorix
