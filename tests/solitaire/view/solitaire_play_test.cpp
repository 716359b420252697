// Whole deals played on the screen through the pointer: clicks and drags, as a player would.
#include "solitaire_screen_fixture.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

struct PlayCount {
    int clicks = 0;
    int drags = 0;
    int stock = 0;
    int runDrags = 0; // drags that carried more than one card
};

// Plays the plan move by move through the screen: the stock by a click on its slot, a move the
// card's own click makes by a click on every other such move, everything else by dragging the
// grabbed card to where the move puts it. Once the deal can finish by itself, time runs on.
template <typename G, typename L>
PlayCount playThroughScreen(SolitaireScreenFixture& f, G game, const std::vector<typename G::Move>& plan)
{
    PlayCount count;
    const QSizeF size = f.boardSize();
    bool clickNext = true;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const auto& m = plan[i];
        const auto sm = screenMoveFor<G, L>(game, m, size.width(), size.height());
        if (!sm) {
            ADD_FAILURE() << "move " << i << " has no card on screen";
            return count;
        }
        bool clicked = false;
        if (sm->stock) {
            f.clickBoard(f.stockPoint());
            ++count.stock;
        } else {
            const auto tap = game.tapMove(*sm->source);
            if (tap && *tap == m && clickNext) {
                const double ch = f.state().value(QStringLiteral("cardHeight")).toDouble();
                f.clickBoard(QPointF(sm->from.x, sm->from.y - ch / 2 + 3));
                ++count.clicks;
                clicked = true;
            } else {
                // Grabbed by its top edge, the part of a card in a fan that shows; the drop
                // point is the card's centre all the same.
                const double ch = f.state().value(QStringLiteral("cardHeight")).toDouble();
                const QPointF grab(sm->from.x, sm->from.y - ch / 2 + 3);
                f.dragBoard(grab, grab + QPointF(sm->to.x - sm->from.x, sm->to.y - sm->from.y));
                ++count.drags;
                const L layout(game, size.width(), size.height());
                if (layout.places(game).at(sm->cardID).group.size() > 1) ++count.runDrags;
            }
            if (tap && *tap == m) clickNext = !clickNext;
        }
        game.apply(m);
        f.scheduler.runPosted();
        const QString moves = f.state().value(QStringLiteral("movesText")).toString();
        if (moves != QStringLiteral("Moves %1").arg(moveCount(game))) {
            ADD_FAILURE() << "after move " << i << " the screen shows " << moves.toStdString() << ", expected "
                          << moveCount(game) << " (card " << sm->cardID << " from " << sm->from.x << "," << sm->from.y
                          << " to " << sm->to.x << "," << sm->to.y << ", stock " << sm->stock << ", blocked cues "
                          << f.sound.count(SoundCue::blocked) << (clicked ? ", by a click" : ", by a drag") << ")";
            return count;
        }
        if (game.canAutoFinish()) {
            break;
        }
    }
    f.scheduler.advance(120.0);
    f.settle(5);
    return count;
}

} // namespace

TEST(SolitairePlay, KlondikeDealWonThroughClicksAndDrags)
{
    SolitaireScreenFixture f;
    const std::uint64_t seed = Klondike::winnableSeed(Klondike::Draw::one, 3);
    ASSERT_TRUE(f.open(QStringLiteral("solitaire"),
                       {SolitaireOpening::How::fresh, QStringLiteral("1"), QStringLiteral("random"), seed}));
    const Klondike start = Klondike::newGame(seed, Klondike::Draw::one);
    const auto plan = Klondike::solve(start, 400000);
    ASSERT_TRUE(plan);
    const PlayCount n = playThroughScreen<Klondike, KlondikeLayout>(f, start, *plan);
    EXPECT_EQ(f.screen.root()->property("exits").toInt(), 0);
    EXPECT_TRUE(f.state().value(QStringLiteral("won")).toBool());
    EXPECT_GT(n.clicks, 5);
    EXPECT_GT(n.drags, 5);
    EXPECT_GT(n.stock, 0);
    EXPECT_EQ(f.sound.count(SoundCue::blocked), 0);
    EXPECT_EQ(f.sound.count(SoundCue::bigWin), 1);
    for (int i = 0; i < 100 && !f.item(QStringLiteral("winOverlay"))->isVisible(); ++i) f.settle(50);
    f.settle(300);
    EXPECT_TRUE(f.item(QStringLiteral("winOverlay"))->isVisible());
    EXPECT_EQ(f.state().value(QStringLiteral("winTitle")).toString(), QStringLiteral("You won!"));
    f.screen.savePng("klondike-game-won-440x780");
}

TEST(SolitairePlay, FreeCellDealWonWithSupermovesByDrag)
{
    SolitaireScreenFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("freecell"),
                       {SolitaireOpening::How::fresh, QString(), QStringLiteral("random"), 1}));
    const FreeCell start = FreeCell::newGame(1, FreeCell::Variant::standard);
    const auto plan = FreeCell::solve(start, 400000);
    ASSERT_TRUE(plan);
    const PlayCount n = playThroughScreen<FreeCell, FreeCellLayout>(f, start, *plan);
    EXPECT_TRUE(f.state().value(QStringLiteral("won")).toBool());
    EXPECT_GT(n.runDrags, 0) << "no run of several cards was dragged";
    EXPECT_EQ(f.sound.count(SoundCue::blocked), 0);
    f.settle(400);
    f.screen.savePng("freecell-game-won-440x780");
}

TEST(SolitairePlay, SpiderRunsDraggedToAWin)
{
    SolitaireScreenFixture f;
    const std::uint64_t seed = Spider::winnableSeed(Spider::Suits::one, 2);
    ASSERT_TRUE(f.open(QStringLiteral("spider"),
                       {SolitaireOpening::How::fresh, QStringLiteral("1"), QStringLiteral("random"), seed}));
    const Spider start = Spider::newGame(seed, Spider::Suits::one);
    const auto plan = Spider::solve(start, 400000);
    ASSERT_TRUE(plan);
    const PlayCount n = playThroughScreen<Spider, SpiderLayout>(f, start, *plan);
    EXPECT_TRUE(f.state().value(QStringLiteral("won")).toBool());
    EXPECT_GT(n.runDrags, 0);
    EXPECT_GT(n.stock, 0);
    f.settle(400);
    f.screen.savePng("spider-game-won-440x780");
}
