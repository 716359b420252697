// Where the stage puts things: seat points round the rim, flights, bubbles, highlighted cards.
#include "fx_support.hpp"

#include "table/stage_geometry.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

void expectPoint(StagePoint p, double x, double y, const std::string& what)
{
    EXPECT_NEAR(p.x, x, 0.06) << what;
    EXPECT_NEAR(p.y, y, 0.06) << what;
}

} // namespace

TEST(StageGeometry, GoldenSeatPoints)
{
    const StageMetrics wide = StageMetrics::of(1000, 700, 6);
    EXPECT_DOUBLE_EQ(wide.c, 92);
    EXPECT_NEAR(wide.th, 525.2, 1e-9);
    EXPECT_NEAR(wide.rimGap, 0.1868, 1e-4);
    const double xs[] = {500.0, 199.7, 82.7, 711.4, 917.3, 800.3};
    const double ys[] = {588.7, 566.4, 302.5, 100.3, 302.5, 566.4};
    for (int d = 0; d < 6; ++d) expectPoint(wide.seatPoint(d), xs[d], ys[d], "wide " + std::to_string(d));
    EXPECT_NEAR(seatRimFraction(3, 6, wide.rimGap), 0.5934, 1e-4);

    const StageMetrics two = StageMetrics::of(1000, 700, 2);
    EXPECT_NEAR(seatRimFraction(1, 2, two.rimGap), 0.6234, 1e-4);
    expectPoint(two.seatPoint(1), 776.0, 120.6, "two seats");

    const StageMetrics tall = StageMetrics::of(700, 1000, 6);
    EXPECT_NEAR(tall.tw, 580.4, 1e-9);
    EXPECT_NEAR(tall.rimGap, 0.1877, 1e-4);
    const double px[] = {350.0, 101.3, 69.0, 542.2, 631.0, 598.7};
    const double py[] = {888.7, 753.2, 453.1, 172.6, 453.1, 753.2};
    for (int d = 0; d < 6; ++d) expectPoint(tall.seatPoint(d), px[d], py[d], "portrait " + std::to_string(d));
}

TEST(StageGeometry, SmallStagesAndStadiumCorners)
{
    EXPECT_DOUBLE_EQ(StageMetrics::of(300, 600, 6).c, 48);
    EXPECT_DOUBLE_EQ(StageMetrics::of(2000, 1000, 6).c, 92);
    const StageMetrics tiny = StageMetrics::of(100, 100, 4);
    EXPECT_DOUBLE_EQ(tiny.tw, 120);
    EXPECT_DOUBLE_EQ(tiny.th, 120);
    EXPECT_FALSE(tiny.tall);
    // No seats is laid out as one, at the bottom centre and lifted.
    const StageMetrics none = StageMetrics::of(1000, 700, 0);
    EXPECT_EQ(none.seats, 1);
    expectPoint(none.seatPoint(0), 500.0, 588.7, "lone seat");
    for (auto [w, h] : {std::pair{400.0, 200.0}, std::pair{200.0, 400.0}}) {
        expectPoint(stadiumPoint(0, w, h, {0, 0}), 0, h / 2, "bottom");
        expectPoint(stadiumPoint(0.25, w, h, {0, 0}), -w / 2, 0, "left");
        expectPoint(stadiumPoint(0.5, w, h, {0, 0}), 0, -h / 2, "top");
        expectPoint(stadiumPoint(-0.25, w, h, {0, 0}), w / 2, 0, "right, wrapped");
    }
    // An even table moves seat n / 2 off the top centre to the right of the dealer's gap.
    const StageMetrics eight = StageMetrics::of(1000, 700, 8);
    EXPECT_GT(eight.seatPoint(4).x, eight.cx);
}

TEST(StageGeometry, DisplayIndexRotatesForTheViewerAndRefusesOutsiders)
{
    TableState s = tableOf(6);
    s.mySeat = 4;
    EXPECT_EQ(displayIndex(s, 4), 0);
    EXPECT_EQ(displayIndex(s, 5), 1);
    EXPECT_EQ(displayIndex(s, 0), 2);
    EXPECT_EQ(displayIndex(s, 3), 5);
    EXPECT_FALSE(displayIndex(s, 6));
    EXPECT_FALSE(displayIndex(s, -1));
    s.mySeat.reset(); // a watcher sees the seats as numbered
    EXPECT_EQ(displayIndex(s, 3), 3);
    s.mySeat = 99; // a seat number outside the table counts as a watcher
    EXPECT_EQ(displayIndex(s, 3), 3);
}

TEST(StageGeometry, FlightsLandSideBySideAndBubblesFaceTheMiddle)
{
    TableState s = tableOf(6);
    const StageMetrics m = StageMetrics::of(1000, 700, 6);
    const FlightPlacement mine = dealFlightPlacement(m, s, 0, 0);
    EXPECT_DOUBLE_EQ(mine.width, 46);
    EXPECT_DOUBLE_EQ(mine.angle, -7);
    EXPECT_NEAR(mine.target.y, m.seatPoint(0).y - 0.78 * 92, 1e-9);
    const FlightPlacement theirs = dealFlightPlacement(m, s, 3, 1);
    EXPECT_NEAR(theirs.width, 0.44 * 92, 1e-9);
    EXPECT_DOUBLE_EQ(theirs.angle, 7);
    EXPECT_DOUBLE_EQ(theirs.origin.x, m.cx + 92);
    const BubblePlacement left = bubblePlacement(m, 1, false);
    EXPECT_TRUE(left.seatOnLeft);
    EXPECT_NEAR(left.centre.x, m.seatPoint(1).x + 0.85 * 92, 1e-9);
    const BubblePlacement right = bubblePlacement(m, 4, true);
    EXPECT_FALSE(right.seatOnLeft);
    EXPECT_NEAR(right.centre.x, m.seatPoint(4).x - 1.15 * 92, 1e-9);
    EXPECT_EQ(m.kickToward(std::nullopt), (StagePoint{0, 0}));
    EXPECT_EQ(m.kickToward(6), (StagePoint{0, 0}));
}

TEST(StageGeometry, TheViewersChipsStandClearOfTheirCards)
{
    const StageMetrics m = StageMetrics::of(1000, 700, 6);
    // Without cards the viewer's chips are where every seat's are.
    EXPECT_EQ(m.viewerChips({}), m.towardCentre(0));
    const double y = m.seatPoint(0).y;
    // A low block leaves room above it: the chips stand over the hand name.
    StageMetrics::ViewerBlock low{180, y - 60, y - 30, y, 50, 36};
    EXPECT_EQ(m.viewerChips(low), (StagePoint{m.seatPoint(0).x, y - 60 - 0.12 * 92 - 18}));
    // A block reaching up to the board: beside the card row instead.
    StageMetrics::ViewerBlock high{180, m.columnY + 40, y - 60, y - 20, 50, 36};
    EXPECT_EQ(m.viewerChips(high), (StagePoint{m.seatPoint(0).x + 90 + 0.12 * 92 + 25, y - 60}));
}

TEST(StageGeometry, HighlightedCardsAreTheWinnersBestHands)
{
    TableState s = tableOf(3);
    s.phase = PhaseInfo::handOver();
    s.board = Card::parseList("Ah Kh 7c 4d 2s");
    s.seats[0].cards = Card::parseList("As Ks");
    s.seats[0].isWinner = true;
    s.seats[1].cards = Card::parseList("Ad Kd");
    s.seats[1].isWinner = true;
    const auto cards = highlightedCards(s);
    EXPECT_EQ(cards.size(), 7u); // both pairs of hole cards plus Ah Kh 7c
    s.board.resize(2);
    EXPECT_TRUE(highlightedCards(s).empty());
    s.board = Card::parseList("Ah Kh 7c");
    s.phase = PhaseInfo::runout();
    EXPECT_TRUE(highlightedCards(s).empty());
}
