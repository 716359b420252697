// Whole deals played on the screen through the pointer: clicks and drags, as a player would.
#include "solitaire_screen_fixture.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;

// The plan is found on a rules object and then carried out on the screen, so seed and draw mode
// must be the same in both, or the moves would not fit the cards shown.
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
    // These counts make sure that clicks, drags and the stock were all really used. No blocked
    // sound means that the screen turned down none of the planned moves.
    EXPECT_GT(n.clicks, 5);
    EXPECT_GT(n.drags, 5);
    EXPECT_GT(n.stock, 0);
    EXPECT_EQ(f.sound.count(SoundCue::blocked), 0);
    EXPECT_EQ(f.sound.count(SoundCue::bigWin), 1);
    // The overlay may appear later than the won state, so this polls up to 100 times. Running out
    // of tries is not reported here; the visibility check below fails instead.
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
    // Without a drag of several cards the win would say nothing about moving runs, so a plan of
    // single cards fails the test.
    EXPECT_GT(n.runDrags, 0) << "no run of several cards was dragged";
    EXPECT_EQ(f.sound.count(SoundCue::blocked), 0);
    f.settle(400);
    f.screen.savePng("freecell-game-won-440x780");
}

TEST(SolitairePlay, SpiderRunsDraggedToAWin)
{
    SolitaireScreenFixture f;
    // The index counts from 0, so 2 picks the third one-suit entry, 10003.
    const std::uint64_t seed = Spider::winnableSeed(Spider::Suits::one, 2);
    ASSERT_TRUE(f.open(QStringLiteral("spider"),
                       {SolitaireOpening::How::fresh, QStringLiteral("1"), QStringLiteral("random"), seed}));
    const Spider start = Spider::newGame(seed, Spider::Suits::one);
    const auto plan = Spider::solve(start, 400000);
    ASSERT_TRUE(plan);
    const PlayCount n = playThroughScreen<Spider, SpiderLayout>(f, start, *plan);
    EXPECT_TRUE(f.state().value(QStringLiteral("won")).toBool());
    EXPECT_GT(n.runDrags, 0);
    // Only 54 cards start on the columns and a win needs all 104, so the stock has to be dealt
    // along the way.
    EXPECT_GT(n.stock, 0);
    f.settle(400);
    f.screen.savePng("spider-game-won-440x780");
}
