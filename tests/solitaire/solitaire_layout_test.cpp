#include "solitaire/solitaire_layout.hpp"

#include "core/defaults.hpp"
#include "core/seeded_generator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace parlorix {
namespace {

using KMove = Klondike::Move;
using KSource = Klondike::Source;

TEST(KlondikeLayout, RightHandedDeckMirrorsTheTopRow)
{
    const Klondike game = Klondike::newGame(5, Klondike::Draw::one);
    for (bool right : {true, false}) {
        const KlondikeLayout layout(game, 400, 700, right);
        const auto slots = layout.slots(game);
        ASSERT_EQ(slots.size(), 12u);
        EXPECT_EQ(slots[0].id, "stock");
        EXPECT_TRUE(slots[0].isStock);
        EXPECT_DOUBLE_EQ(slots[0].point.x, layout.columnX(right ? 6 : 0));
        for (int s = 0; s < 4; ++s) {
            const auto& f = slots[static_cast<std::size_t>(1 + s)];
            EXPECT_DOUBLE_EQ(f.point.x, layout.columnX(right ? s : s + 3));
            // A single card dropped on any foundation pile asks for the foundation.
            const BoardPoint p{f.point.x, f.point.y};
            EXPECT_EQ(layout.dropMove(KSource::tableau(2, 1), game, p), KMove::tableauToFoundation(2));
            EXPECT_EQ(layout.dropMove(KSource::waste(), game, p), KMove::wasteToFoundation());
            EXPECT_FALSE(layout.dropMove(KSource::tableau(2, 2), game, p));
        }
        EXPECT_EQ(slots[2].text, "♦");
        EXPECT_TRUE(slots[2].red);
        EXPECT_EQ(slots[11].id, "p6");
    }
}

TEST(KlondikeLayout, StockWasteAndTableauPlaces)
{
    Klondike game = Klondike::newGame(8, Klondike::Draw::three);
    game.apply(KMove::draw());
    game.apply(KMove::draw()); // five or six on the waste: draw three twice gives six
    const KlondikeLayout layout(game, 400, 700, true);
    const auto places = layout.places(game);
    EXPECT_EQ(places.size(), 52u);
    // Stock: only the top card is drawn, face down.
    for (int i = 0; i < game.stock.size(); ++i) {
        const auto& p = places.at(game.stock[i]);
        EXPECT_FALSE(p.faceUp);
        EXPECT_EQ(p.hidden, i != game.stock.size() - 1);
    }
    // Waste of six in draw three: three fanned, the fourth from the top drawn beneath, the rest hidden.
    const int n = game.waste.size();
    ASSERT_EQ(n, 6);
    for (int r = 0; r < n; ++r) {
        const auto& p = places.at(game.waste[n - 1 - r]);
        EXPECT_EQ(p.hidden, r > 3) << r;
        EXPECT_EQ(p.source.has_value(), r == 0);
    }
    const double top = places.at(game.waste.back()).point.x;
    const double below = places.at(game.waste[n - 2]).point.x;
    EXPECT_LT(top, below); // flipped: the fan runs to the left, away from the stock
    // Tableau: face-down cards carry no source, the face-up top picks up one card.
    const auto& bottom6 = places.at(game.tableau.at(6, 0));
    EXPECT_FALSE(bottom6.faceUp);
    EXPECT_FALSE(bottom6.source);
    const auto& top6 = places.at(game.tableau.top(6));
    EXPECT_EQ(top6.source, KSource::tableau(6, 1));
    EXPECT_EQ(top6.z, 306);
    EXPECT_DOUBLE_EQ(top6.point.y, layout.tableauTop + layout.ch / 2 + 6 * layout.downStep);
}

TEST(KlondikeLayout, DropsOnTheColumns)
{
    const Klondike game = Klondike::newGame(9, Klondike::Draw::one);
    const KlondikeLayout layout(game, 400, 700, false);
    const double y = layout.tableauTop + layout.ch;
    EXPECT_FALSE(layout.dropMove(KSource::tableau(3, 1), game, {layout.columnX(3), y}));
    EXPECT_EQ(layout.dropMove(KSource::tableau(3, 1), game, {layout.columnX(4), y}), KMove::tableauToTableau(3, 1, 4));
    EXPECT_EQ(layout.dropMove(KSource::foundation(Suit::hearts), game, {-50, y}),
              KMove::foundationToTableau(Suit::hearts, 0));
    EXPECT_EQ(layout.dropMove(KSource::waste(), game, {9999, y}), KMove::wasteToTableau(6));
    EXPECT_FALSE(layout.dropMove(KSource::waste(), game, {layout.columnX(1), layout.top + layout.ch / 2}));
}

TEST(KlondikeLayout, WideShortBoardSpreadsTheColumns)
{
    const Klondike game = Klondike::newGame(3, Klondike::Draw::one);
    const KlondikeLayout layout(game, 1200, 400, true);
    EXPECT_NEAR(layout.cw, (400 - 14) / (0.07 * 6 + 2.16) / 1.4, 1e-9);
    EXPECT_NEAR(layout.columnX(6) + layout.cw / 2, 1200 - 4, 1e-9);
    const KlondikeLayout tiny(game, 100, 100, true);
    EXPECT_DOUBLE_EQ(tiny.cw, 30);
    EXPECT_GE(tiny.downStep, 0.07 * tiny.ch);
    EXPECT_GE(tiny.upStep, kCardIndexDepth * tiny.cw);
}

// A long column ends above the board's bottom edge at every height, also where the face-up
// step has reached its floor and the face-down one has not (a column of 5 face-down cards
// under 9 face-up ones).
TEST(KlondikeLayout, LongColumnsEndAboveTheBoardsBottom)
{
    Klondike game = Klondike::newGame(3, Klondike::Draw::one);
    // Column 6 (6 face down, 1 face up) takes 8 more cards from the stock, all face up.
    for (int k = 0; k < 8; ++k) {
        game.tableau.push(6, game.stock[game.stock.size() - 1]);
        game.stock.pop();
    }
    game.faceUp[6] = 9;
    for (double h = 380; h <= 1100; h += 10) { // the board is never lower than 380
        for (double w : {700.0, 1400.0}) {
            const KlondikeLayout layout(game, w, h, true);
            const auto places = layout.places(game);
            double bottom = 0;
            for (const auto& [id, place] : places) bottom = std::max(bottom, place.point.y + layout.ch / 2);
            EXPECT_LE(bottom, h - 8 + 1e-6) << w << "x" << h;
            EXPECT_GE(layout.downStep, 0.07 * layout.ch - 1e-9);
        }
    }
}

// The boards of the usual windows (1060 × 720, 1366 × 768, 1920 × 1080; the game keeps to 760
// points wide), and a lower one.
const std::vector<std::pair<double, double>> kBoards = {{748, 570}, {748, 618}, {748, 630}, {748, 520}};

// Every card under another in a column shows its corner index (rank over suit): the next card
// starts at least that far below its top (Klondike: below a face-up card; face-down cards show
// their backs only). The longest column still ends above the board's bottom edge.
template <typename L, typename G>
void expectIndexesShow(const G& game, double w, double h, int column, const std::vector<double>& tops, int faceDown)
{
    const L layout(game, w, h, true);
    for (std::size_t k = faceDown; k + 1 < tops.size(); ++k) {
        EXPECT_GE(tops[k + 1] - tops[k], kCardIndexDepth * layout.cw - 1e-9)
            << w << "x" << h << " column " << column << " card " << k << " of " << tops.size();
    }
    if (!tops.empty()) EXPECT_LE(tops.back() + layout.ch, h - 8 + 1e-6) << w << "x" << h << " column " << column;
}

// Seeded deals played by random legal moves, each position laid out on every board.
template <typename G>
void playRandomly(std::uint64_t seeds, int moves, const std::function<G(std::uint64_t)>& deal,
                  const std::function<void(const G&)>& check)
{
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        G game = deal(seed);
        SeededGenerator rng(seed * 7919);
        for (int i = 0; i < moves; ++i) {
            check(game);
            const auto legal = game.legalMoves();
            if (legal.empty()) break;
            game.apply(legal[static_cast<std::size_t>(rng.nextBelow(legal.size()))]);
        }
    }
}

TEST(KlondikeLayout, EveryFaceUpCardShowsItsRankAndSuit)
{
    int longest = 0;
    playRandomly<Klondike>(
        40, 150, [](std::uint64_t seed) { return Klondike::newGame(seed, Klondike::Draw::one); },
        [&](const Klondike& game) {
            for (const auto& [w, h] : kBoards) {
                const KlondikeLayout layout(game, w, h, true);
                const auto places = layout.places(game);
                for (int c = 0; c < 7; ++c) {
                    std::vector<double> tops;
                    for (int k = 0; k < game.tableau.size(c); ++k) {
                        tops.push_back(places.at(game.tableau.at(c, k)).point.y - layout.ch / 2);
                    }
                    longest = std::max(longest, static_cast<int>(game.faceUp[static_cast<std::size_t>(c)]));
                    expectIndexesShow<KlondikeLayout>(game, w, h, c, tops, game.faceDown(c));
                }
            }
        });
    EXPECT_GE(longest, 6); // long face-up runs were met
}

TEST(FreeCellLayout, EveryCardShowsItsRankAndSuitAndTheColumnsUseTheHeight)
{
    int longest = 0;
    playRandomly<FreeCell>(
        40, 150, [](std::uint64_t seed) { return FreeCell::newGame(seed); },
        [&](const FreeCell& game) {
            for (const auto& [w, h] : kBoards) {
                const FreeCellLayout layout(game, w, h);
                const auto places = layout.places(game);
                double bottom = 0;
                for (int c = 0; c < 8; ++c) {
                    std::vector<double> tops;
                    const auto column = game.columns.column(c);
                    for (const std::uint8_t card : column) {
                        tops.push_back(places.at(FreeCell::cardId(card)).point.y - layout.ch / 2);
                    }
                    longest = std::max(longest, static_cast<int>(column.size()));
                    if (!tops.empty()) bottom = std::max(bottom, tops.back() + layout.ch);
                    const double lastColumnEdge = layout.columnX(7) + layout.cw / 2;
                    EXPECT_LE(lastColumnEdge, w - 4 + 1e-6);
                    for (std::size_t k = 0; k + 1 < tops.size(); ++k) {
                        ASSERT_GE(tops[k + 1] - tops[k], kCardIndexDepth * layout.cw - 1e-9)
                            << w << "x" << h << " column " << c << " card " << k << " of " << tops.size();
                    }
                }
                EXPECT_LE(bottom, h - 8 + 1e-6) << w << "x" << h;
                // Room is left below the longest column only where the fan is as open as it
                // gets; cards held small by the height leave none at the sides either.
                const bool open = std::abs(layout.step - 1.2 * kCardIndexDepth * layout.cw) < 1e-9;
                EXPECT_TRUE(open || bottom >= h - 8 - 1e-6) << w << "x" << h << " bottom " << bottom;
                if (layout.cw < (w - 8 - 7 * std::max(0.012 * w, 3.0)) / 8 - 1e-9) {
                    EXPECT_NEAR(layout.columnX(7) + layout.cw / 2, w - 4, 1e-6);
                }
            }
        });
    EXPECT_GE(longest, 12); // long columns were met
}

TEST(KlondikeLayout, ReadsTheStoredSetting)
{
    auto& defaults = standardDefaults();
    defaults.remove("wqb.rightHandedDeck");
    EXPECT_TRUE(readRightHandedDeck());
    defaults.setBool("wqb.rightHandedDeck", false);
    EXPECT_FALSE(readRightHandedDeck());
    EXPECT_FALSE(KlondikeLayout(Klondike::newGame(1, Klondike::Draw::one), 400, 700).flipped);
    defaults.setString("wqb.rightHandedDeck", "no");
    EXPECT_TRUE(readRightHandedDeck());
    defaults.remove("wqb.rightHandedDeck");
}

TEST(FreeCellLayout, SourcesFollowTheTopRunAndDropsPickTheirMove)
{
    FreeCell game;
    const auto byte = [](const char* t) {
        const Card c = *Card::parse(t);
        return static_cast<std::uint8_t>(rawValue(c.suit) * 13 + (c.rank == 14 ? 0 : c.rank - 1));
    };
    for (const char* t : {"2c", "9h", "7s", "6h", "5s"}) {
        game.columns.push(0, byte(t));
    }
    game.cells[1] = byte("kd");
    const FreeCellLayout layout(game, 500, 700);
    const auto places = layout.places(game);
    EXPECT_EQ(places.at(static_cast<int>(Card::parse("5s")->id())).source, FreeCell::Source::column(0, 1));
    EXPECT_EQ(places.at(static_cast<int>(Card::parse("7s")->id())).source, FreeCell::Source::column(0, 3));
    EXPECT_EQ(places.at(static_cast<int>(Card::parse("7s")->id())).group.size(), 3u);
    EXPECT_FALSE(places.at(static_cast<int>(Card::parse("9h")->id())).source);
    EXPECT_EQ(places.at(static_cast<int>(Card::parse("kd")->id())).source, FreeCell::Source::cell(1));

    const double rowY = layout.top + layout.ch / 2;
    EXPECT_EQ(layout.dropMove(FreeCell::Source::column(0, 1), game, {layout.columnX(2), rowY}), FreeCell::Move::toCell(0));
    EXPECT_EQ(layout.dropMove(FreeCell::Source::column(0, 1), game, {layout.columnX(5), rowY}),
              FreeCell::Move::columnToFoundation(0));
    EXPECT_FALSE(layout.dropMove(FreeCell::Source::column(0, 2), game, {layout.columnX(5), rowY}));
    EXPECT_FALSE(layout.dropMove(FreeCell::Source::cell(1), game, {layout.columnX(2), rowY}));
    EXPECT_EQ(layout.dropMove(FreeCell::Source::cell(1), game, {layout.columnX(6), rowY}),
              FreeCell::Move::cellToFoundation(1));
    const double y = layout.tableauTop + layout.ch;
    EXPECT_FALSE(layout.dropMove(FreeCell::Source::column(0, 3), game, {layout.columnX(0), y}));
    EXPECT_EQ(layout.dropMove(FreeCell::Source::cell(1), game, {layout.columnX(3), y}), FreeCell::Move::cellToColumn(1, 3));
    EXPECT_EQ(layout.slots(game).size(), 16u);
}

TEST(SpiderLayout, StockPilesAndPickUpPoints)
{
    Spider game = Spider::newGame(4, Spider::Suits::one);
    const SpiderLayout layout(game, 700, 700, false);
    const auto places = layout.places(game);
    for (int i = 0; i < 50; ++i) {
        const auto& p = places.at(game.stock[i]);
        EXPECT_EQ(p.hidden, i % 10 != 9);
        EXPECT_NEAR(p.point.x, layout.columnX(0) + (i / 10) * 0.14 * layout.cw, 1e-9);
    }
    EXPECT_EQ(layout.slots(game).front().symbol, "arrow.counterclockwise");
    EXPECT_FALSE(layout.dropMove(Spider::Source::run(2, 1), game, {layout.columnX(4), layout.top}));
    EXPECT_FALSE(layout.dropMove(Spider::Source::run(2, 1), game, {layout.columnX(2), layout.tableauTop + layout.ch}));
    EXPECT_EQ(layout.dropMove(Spider::Source::run(2, 1), game, {layout.columnX(5), layout.tableauTop + layout.ch}),
              Spider::Move::make(2, 1, 5));
}

TEST(SpiderLayout, OnlyTheSameSuitRunCanBePickedUp)
{
    Spider game;
    game.suits = Spider::Suits::two;
    // Spades 9 8 7 (uids 8, 7, 6) under a heart 6 (uid 18), all face up.
    for (std::uint8_t uid : {8, 7, 6, 18}) {
        game.columns.push(0, uid);
    }
    game.faceUp[0] = 4;
    const SpiderLayout layout(game, 700, 700, true);
    const auto places = layout.places(game);
    EXPECT_EQ(places.at(18).source, Spider::Source::run(0, 1));
    EXPECT_FALSE(places.at(6).source);
    EXPECT_FALSE(places.at(8).source);
}

} // namespace
} // namespace parlorix
