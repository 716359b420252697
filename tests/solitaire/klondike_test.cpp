/*
 * Checks Klondike dealing, scoring, move order, hints, the winnable-seed tables, the solver and
 * the JSON form. position() builds a table from card text, with the face-up count of each column
 * given separately, and id() gives the number of one card for comparison. Rule tests apply a move
 * and compare the resulting state, and a refused move must change nothing. Solver plans are
 * replayed from their starting position, so a plan counts only if its moves really reach a win.
 */
#include "solitaire/klondike.hpp"
#include "solitaire/klondike_solver.hpp"
#include "solitaire/solitaire_mode.hpp"
#include "solitaire_test_support.hpp"

#include "core/seeded_generator.hpp"

#include <gtest/gtest.h>

namespace parlorix {
namespace {

using Draw = Klondike::Draw;
using Move = Klondike::Move;
using Kind = Move::Kind;
using Source = Klondike::Source;

std::uint8_t id(const char* text)
{
    // The parse result is dereferenced unchecked, so the text must be a valid card.
    return Klondike::idOf(*Card::parse(text));
}

// A position from text: columns bottom first, with their face-up counts.
Klondike position(const std::vector<std::string>& columns, const std::vector<int>& up,
                  std::array<int, 4> found = {}, const std::string& stock = "", const std::string& waste = "",
                  Draw draw = Draw::one, std::int64_t score = 0)
{
    Klondike k;
    k.draw = draw;
    k.score = score;
    // Columns left out stay empty. `up` needs an entry for each column that is listed, even an
    // empty one, because it is read at the same index. Its count is taken from the top of the
    // column downwards.
    for (std::size_t i = 0; i < 7; ++i) {
        if (i < columns.size()) {
            for (const Card& c : Card::parseList(columns[i])) {
                k.tableau.push(static_cast<int>(i), Klondike::idOf(c));
            }
            k.faceUp[i] = static_cast<std::uint8_t>(up[i]);
        }
    }
    for (std::size_t s = 0; s < 4; ++s) {
        k.found[s] = static_cast<std::uint8_t>(found[s]);
    }
    // Cards are listed bottom first here as well, so the last card named is the next one drawn,
    // and for the waste the one that can be played.
    for (const Card& c : Card::parseList(stock)) {
        k.stock.push(Klondike::idOf(c));
    }
    for (const Card& c : Card::parseList(waste)) {
        k.waste.push(Klondike::idOf(c));
    }
    return k;
}

TEST(KlondikeDeal, SeedTenThousandLaysOutItsGoldenColumns)
{
    const Klondike k = Klondike::newGame(10000, Draw::one);
    const std::vector<std::string> expected = {"4h", "2d ad", "qd jc 6s", "7c tc 4d 6h", "3c 3s 9d jh 2c",
                                               "7h 9h ts 5c td 8h", "kc 2h 8c qs 3d ac 4s"};
    for (int i = 0; i < 7; ++i) {
        std::vector<std::uint8_t> want;
        for (const Card& c : Card::parseList(expected[static_cast<std::size_t>(i)])) {
            want.push_back(Klondike::idOf(c));
        }
        const auto col = k.tableau.column(i);
        EXPECT_EQ(std::vector<std::uint8_t>(col.begin(), col.end()), want) << "column " << i;
        // Whatever its length, a dealt column shows just its top card. The columns take 1 + 2 +
        // ... + 7 = 28 cards, which leaves the 24 in the stock.
        EXPECT_EQ(k.faceUp[static_cast<std::size_t>(i)], 1);
    }
    EXPECT_EQ(k.stock.size(), 24);
    EXPECT_EQ(k.stock.back(), id("8d"));
    EXPECT_TRUE(k.waste.empty());
}

TEST(KlondikeDeal, SeedZeroIsSeedOneAndDrawDoesNotChangeTheCards)
{
    EXPECT_EQ(Klondike::newGame(0, Draw::one), Klondike::newGame(1, Draw::one));
    Klondike three = Klondike::newGame(77, Draw::three);
    // With the draw mode made equal, the whole states must match, which shows that the mode has no
    // influence on the shuffle.
    three.draw = Draw::one;
    EXPECT_EQ(three, Klondike::newGame(77, Draw::one));
}

TEST(KlondikeDeal, FirstDrawTurnsTheLastDeckCard)
{
    std::vector<Card> deck = Deck::standardCards();
    SeededGenerator generator(4242);
    generator.shuffle(deck);
    Klondike k = Klondike::deal(deck, Draw::one);
    ASSERT_TRUE(k.apply(Move::draw()));
    ASSERT_EQ(k.waste.size(), 1);
    // The stock is drawn from its end, so the last card of the shuffled deck comes first. The
    // winnable seeds hold only as long as this order does.
    EXPECT_EQ(k.waste.back(), Klondike::idOf(deck[51]));
    EXPECT_EQ(k.moveCount, 1);
}

// One move tried on one position. `score` is the total after the move, not the change, and it is
// not looked at when the move is illegal.
struct ScoreCase {
    const char* name;
    Klondike before;
    Move move;
    bool legal;
    std::int64_t score;
};

TEST(KlondikeRules, MovesScoreAsTheTableSays)
{
    // Turning over a face-down card adds 5 to what the move itself earns: ac going home gives 10
    // and uncovering 9d gives 5, hence 15. Rows that lose points start above zero so the loss
    // shows: from 80, turning the waste back over ends at 0 when drawing one and at 60 when
    // drawing three.
    const std::vector<ScoreCase> cases = {
        {"waste to column", position({"5c 9h"}, {1}, {}, "", "8s"), Move::wasteToTableau(0), true, 5},
        {"waste home", position({}, {}, {1}, "", "2c"), Move::wasteToFoundation(), true, 10},
        {"last face-up card home turns one over", position({"9d ac"}, {1}), Move::tableauToFoundation(0), true, 15},
        {"run moved uncovers", position({"9d 5h 4s", "6c"}, {2, 1}), Move::tableauToTableau(0, 2, 1), true, 5},
        {"back from the foundation", position({"3h"}, {1}, {2}, "", "", Draw::one, 10),
         Move::foundationToTableau(Suit::clubs, 0), true, 0},
        {"recycle draw one", position({}, {}, {}, "", "2c 3c", Draw::one, 80), Move::draw(), true, 0},
        {"recycle draw three", position({}, {}, {}, "", "2c 3c", Draw::three, 80), Move::draw(), true, 60},
        {"draw with nothing left", position({}, {}), Move::draw(), false, 0},
        {"same colour refused", position({"5c 9h", "8h"}, {1, 1}), Move::tableauToTableau(1, 1, 0), false, 0},
        {"only a king on an empty column", position({"qh", ""}, {1, 0}), Move::tableauToTableau(0, 1, 1), false, 0},
        {"deeper than the face-up run", position({"9d 5h 4s", "6c"}, {2, 1}), Move::tableauToTableau(0, 3, 1), false, 0},
        {"column out of range", position({"ks"}, {1}), Move::tableauToTableau(0, 1, 7), false, 0},
    };
    for (const auto& c : cases) {
        Klondike k = c.before;
        EXPECT_EQ(k.apply(c.move), c.legal) << c.name;
        if (c.legal) {
            EXPECT_EQ(k.score, c.score) << c.name;
            EXPECT_EQ(k.moveCount, c.before.moveCount + 1) << c.name;
        } else {
            // Compares everything, so a refused move may not touch the score, the move count or a
            // face-up count either.
            EXPECT_EQ(k, c.before) << c.name;
        }
    }
}

TEST(KlondikeRules, DrawThreeTakesWhatIsLeftThenRecycles)
{
    // The stock has two cards, fewer than a draw of three. 3c is turned first and then 2c, so the
    // waste becomes 4c 3c 2c with 2c on top.
    Klondike k = position({}, {}, {}, "2c 3c", "4c", Draw::three);
    ASSERT_TRUE(k.apply(Move::draw()));
    EXPECT_TRUE(k.stock.empty());
    ASSERT_EQ(k.waste.size(), 3);
    EXPECT_EQ(k.waste.back(), id("2c"));
    // With the stock empty, the same move turns the waste over. This reverses it, so 4c, at the
    // bottom of the waste, is now the next card to be drawn.
    ASSERT_TRUE(k.apply(Move::draw()));
    EXPECT_EQ(k.recycles, 1);
    EXPECT_EQ(k.stock.back(), id("4c")); // the first card that went onto the waste comes first
    EXPECT_TRUE(k.waste.empty());
}

TEST(KlondikeRules, LegalMovesComeInTheirFixedOrder)
{
    // Waste first, then column by column: home, then runs shortest first over the targets in
    // column order; the draw last.
    const Klondike k = position({"ac", "9s 8h 7c", "9c", "8d"}, {1, 3, 1, 1}, {}, "2c", "6h");
    // 6h fits on 7c and the ace goes home. From column 1, 7c alone fits on 8d, then 8h 7c on 9c;
    // all three cards would need a red ten. Last, 8d fits on 9c. Solver plans depend on this
    // order, so changing it can change which plan is found.
    EXPECT_EQ(k.legalMoves(), (std::vector<Move>{Move::wasteToTableau(1), Move::tableauToFoundation(0),
                                                 Move::tableauToTableau(1, 1, 3), Move::tableauToTableau(1, 2, 2),
                                                 Move::tableauToTableau(3, 1, 2), Move::draw()}));
    // A king heading its column is never offered for an empty column.
    const Klondike king = position({"kd", "7s", ""}, {1, 1, 0}, {}, "", "6h");
    // The stock is empty, yet the draw is still listed, because the waste can be turned back over.
    EXPECT_EQ(king.legalMoves(), (std::vector<Move>{Move::wasteToTableau(1), Move::draw()}));
}

TEST(KlondikeRules, KingHeadingItsColumnMovesOnlyByDrag)
{
    // Both cards are face up, so the move to column 1 uncovers nothing and just swaps one empty
    // column for another. It is kept out of the move list, clicks and hints, but apply() still
    // accepts it.
    Klondike k = position({"kd qs", ""}, {2, 0});
    for (const Move& m : k.legalMoves()) {
        EXPECT_NE(m.kind, Kind::tableauToTableau);
    }
    EXPECT_FALSE(k.tapMove(Source::tableau(0, 2)));
    EXPECT_NE(k.fallbackHint(), std::optional<Move>(Move::tableauToTableau(0, 2, 1)));
    EXPECT_TRUE(k.apply(Move::tableauToTableau(0, 2, 1)));
}

TEST(KlondikeRules, SafeHomeFollowsTheOtherColour)
{
    EXPECT_EQ(position({}, {}, {0, 0, 1, 0}, "", "2h").safeMove(), Move::wasteToFoundation());
    // Clubs are at 3, so 4c is still out and may need 5h to sit on. With clubs at 4 in the next
    // check 5h can go, although diamonds have not started: only the other colour counts.
    EXPECT_FALSE(position({"5h"}, {1}, {3, 0, 4, 4}).safeMove());
    EXPECT_EQ(position({"5h"}, {1}, {4, 0, 4, 4}).safeMove(), Move::tableauToFoundation(0));
    EXPECT_FALSE(position({"5h"}, {1}, {4, 0, 3, 4}).safeMove()); // not yet its turn
}

TEST(KlondikeRules, AutoFinishNeedsEmptyStockAndWasteAndEveryCardUp)
{
    // 12, 13, 12 and 11 cards are home, so kc, kh, qs and ks remain. Nothing is face down and both
    // piles are empty, so every card can be reached.
    Klondike k = position({"kh qs", "kc", "ks"}, {2, 1, 1}, {12, 13, 12, 11});
    EXPECT_TRUE(k.canAutoFinish());
    const auto finish = k.finishMoves();
    EXPECT_TRUE(testing::replayWins(k, finish));
    // One card left in the stock is enough to refuse. In the position after it both piles are
    // empty, but kh lies face down under qs.
    Klondike withStock = position({"kh qs"}, {2}, {12, 13, 11, 12}, "kc");
    EXPECT_FALSE(withStock.canAutoFinish());
    EXPECT_FALSE(position({"kh qs"}, {1}, {13, 13, 11, 12}).canAutoFinish());
}

TEST(KlondikeRules, ClicksPickTheirMove)
{
    const Klondike k = position({"9d ac", "7s", "", "8h 6d"}, {1, 1, 0, 1}, {0, 2, 0, 0}, "", "kh");
    EXPECT_EQ(k.tapMove(Source::tableau(0, 1)), Move::tableauToFoundation(0));
    // Diamonds are at 2, so 6d cannot go home and goes onto 7s instead.
    EXPECT_EQ(k.tapMove(Source::tableau(3, 1)), Move::tableauToTableau(3, 1, 1));
    EXPECT_FALSE(k.tapMove(Source::tableau(3, 2))); // deeper than the face-up cards
    // Columns 2, 4, 5 and 6 are all empty; the king takes the first of them.
    EXPECT_EQ(k.tapMove(Source::waste()), Move::wasteToTableau(2));
    // No club is home yet, so there is no card to take back.
    EXPECT_FALSE(k.tapMove(Source::foundation(Suit::clubs)));
    EXPECT_FALSE(position({}, {}).tapMove(Source::waste()));
    // The two of diamonds goes back only where it fits: nowhere here.
    EXPECT_FALSE(k.tapMove(Source::foundation(Suit::diamonds)));
}

TEST(KlondikeRules, DrawHintsNameTheStockOrTheWaste)
{
    const Klondike full = position({}, {}, {}, "2c 3c", "");
    EXPECT_EQ(full.hintText(Move::draw()), "Turn over the stock.");
    // Highlights the card on top of the stock. When the stock is empty, the draw turns the waste
    // over instead, so the text changes and no card is highlighted.
    EXPECT_EQ(full.hintCardIDs(Move::draw()), (std::set<int>{id("3c")}));
    const Klondike emptyStock = position({}, {}, {}, "", "2c");
    EXPECT_EQ(emptyStock.hintText(Move::draw()), "Turn the waste back over.");
    EXPECT_TRUE(emptyStock.hintCardIDs(Move::draw()).empty());
    EXPECT_FALSE(full.hintText(Move::wasteToFoundation()));
}

TEST(KlondikeTables, WinnableSeedsWrapAndHoldTheGivenEntries)
{
    for (Draw d : {Draw::one, Draw::three}) {
        const auto& table = Klondike::winnableTable(d);
        ASSERT_EQ(table.size(), 1000u);
        // The index wraps in both directions over the 1000 entries: 1000 is the first seed again
        // and -1 the last one.
        EXPECT_EQ(Klondike::winnableSeed(d, 0), 10000u);
        EXPECT_EQ(Klondike::winnableSeed(d, 1000), 10000u);
        EXPECT_EQ(Klondike::winnableSeed(d, -1), table.back());
        // The binary search below needs a sorted table, and a rising order also keeps an index
        // tied to the same seed.
        EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    }
    const auto& one = Klondike::winnableTable(Draw::one);
    for (std::uint64_t seed : {10003, 10004, 10007, 10008}) {
        EXPECT_TRUE(std::binary_search(one.begin(), one.end(), seed)) << seed;
    }
    EXPECT_EQ(Klondike::winnableSeed(Draw::three, 1), 10001u);
}

TEST(KlondikeSolver, PlansReplayToAWinAndNeverTakeCardsBack)
{
    for (Draw d : {Draw::one, Draw::three}) {
        for (std::int64_t index : {0, 1, 2, 3, 500}) {
            // The seed must come from the table of the same draw mode, because a deal that can be
            // won drawing one card need not be winnable drawing three.
            const Klondike game = Klondike::newGame(Klondike::winnableSeed(d, index), d);
            const auto plan = Klondike::solve(game, kSolverBudget);
            ASSERT_TRUE(plan) << index;
            EXPECT_TRUE(testing::replayWins(game, *plan));
            for (const Move& m : *plan) {
                // Taking a card back from a foundation is legal for the player, but the solver
                // leaves it out of its plans.
                EXPECT_NE(m.kind, Kind::foundationToTableau);
            }
            EXPECT_EQ(Klondike::solve(game, kSolverBudget), plan); // deterministic
        }
    }
}

TEST(KlondikeSolver, ShortcutsBeforeAnySearch)
{
    Klondike won = position({}, {}, {13, 13, 13, 13});
    // An already won game gives an empty plan even without a budget, which is not the same as
    // finding no plan.
    EXPECT_EQ(Klondike::solve(won, 0), std::vector<Move>{});

    // Every card face up: safe moves, then the finishing moves, even with a budget of 1.
    const Klondike open = position({"kh qs", "kc", "ks"}, {2, 1, 1}, {12, 13, 12, 11});
    const auto plan = Klondike::solve(open, 1);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(testing::replayWins(open, *plan));

    // Safe moves alone win: a budget of 0 still answers; otherwise 0 gives none.
    const Klondike safe = position({"kh"}, {1}, {13, 13, 12, 13});
    EXPECT_EQ(Klondike::solve(safe, 0), std::vector<Move>{Move::tableauToFoundation(0)});
    // Seed 10000 is in the winnable table, so the missing plan is due to the budget of 0 and not
    // to the deal.
    EXPECT_FALSE(Klondike::solve(Klondike::newGame(10000, Draw::one), 0));
}

TEST(KlondikeSolver, OrderedMovesSortByPriorityKeepingListOrder)
{
    // Column 0: 8c over a face-down card (moving it uncovers, priority 1); waste 9h onto 10s
    // (priority 3); the lone 9d onto 10s moves a whole column (priority 6); draw last. The
    // legal list has them as waste, 8c, 9d, draw.
    const Klondike k = position({"2d 8c", "9d", "ts"}, {1, 1, 1}, {}, "3c", "9h");
    const auto ordered = KlondikeSolver::orderedMoves(k);
    // The priorities in list order are 3, 1, 6 and 9, so 8c moves ahead of the waste card and the
    // rest stay where they were.
    ASSERT_EQ(ordered, (std::vector<Move>{Move::tableauToTableau(0, 1, 1), Move::wasteToTableau(2),
                                          Move::tableauToTableau(1, 1, 2), Move::draw()}));
    EXPECT_EQ(KlondikeSolver::priority(k, Move::draw()), 9);
}

TEST(KlondikeJson, RoundTripsAndRefusesBrokenPositions)
{
    Klondike k = Klondike::newGame(99, Draw::three);
    // Moves cards to the waste and raises the move count, so the round trip covers more than a
    // fresh deal.
    k.apply(Move::draw());
    const Json j = k.toJson();
    EXPECT_EQ(Klondike::fromJson(j), k);
    EXPECT_EQ(j["draw"], 3);

    struct Bad {
        const char* name;
        std::function<void(Json&)> spoil;
    };
    // Each entry spoils one rule in a fresh copy. Column 0 has a single card, so two face up is
    // too many, and a column with cards must show at least one. The card copied over another
    // leaves the total at 52, so the check has to look for repeats and not just count.
    const std::vector<Bad> bad = {
        {"six columns", [](Json& b) { b["tableau"].erase(6); }},
        {"face-up beyond the column", [](Json& b) { b["faceUp"][0] = 2; }},
        {"face-down top card", [](Json& b) { b["faceUp"][3] = 0; }},
        {"foundation of 14", [](Json& b) { b["found"][0] = 14; }},
        {"card twice", [](Json& b) { b["tableau"][0][0] = b["tableau"][1][0]; }},
        {"rank out of range", [](Json& b) { b["stock"][0]["rank"] = 15; }},
        {"card missing", [](Json& b) { b["stock"].erase(0); }},
        {"card home and on the table", [](Json& b) { b["found"][static_cast<int>(b["tableau"][0][0]["suit"])] = 13; }},
        {"draw two", [](Json& b) { b["draw"] = 2; }},
        {"missing key", [](Json& b) { b.erase("recycles"); }},
    };
    for (const auto& c : bad) {
        // Spoiling a copy keeps the entries independent, so a refusal can only come from the one
        // change named in the entry.
        Json broken = j;
        c.spoil(broken);
        EXPECT_FALSE(json::tryDecode([&] { return Klondike::fromJson(broken); })) << c.name;
    }
}

TEST(KlondikeJson, MovesUseOneKeyPerCase)
{
    const std::vector<Move> moves = {Move::draw(), Move::wasteToTableau(3), Move::wasteToFoundation(),
                                     Move::tableauToFoundation(6), Move::tableauToTableau(1, 3, 4),
                                     Move::foundationToTableau(Suit::hearts, 2)};
    for (const Move& m : moves) {
        EXPECT_EQ(klondikeMoveFromJson(toJson(m)), m);
    }
    // Fixes the stored form, which a round trip alone would not: a lone unnamed value sits under
    // "_0", while a move with several values names each one.
    EXPECT_EQ(toJson(Move::wasteToTableau(3)), Json::parse(R"({"wasteToTableau":{"_0":3}})"));
    EXPECT_EQ(toJson(Move::tableauToTableau(1, 3, 4)),
              Json::parse(R"({"tableauToTableau":{"from":1,"count":3,"to":4}})"));
    // A move is an object with exactly one key. Two keys would leave it open which move is meant,
    // so it is refused rather than taking the first.
    EXPECT_FALSE(json::tryDecode([] { return klondikeMoveFromJson(Json::parse(R"({"draw":{},"wasteToFoundation":{}})")); }));
}

} // namespace
} // namespace parlorix
