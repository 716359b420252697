/*
 * Turns made-up hand records into playing-style figures and texts and compares them with exact
 * values. The label cases go through playStyleSummary before playStyleLabel, so a wrong ratio
 * there shows up as a wrong label too. The share texts and log lines are compared character for
 * character, which makes their punctuation and blank lines part of what is fixed here.
 */
#include "history/history_texts.hpp"
#include "history/play_style.hpp"
#include "history_fixtures.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::sampleHand;

namespace {

// The flags overlap from the front: hands(20, 5, 3) sets both on the first three records and vpip
// alone on the next two, which gives the ratios 0.25 and 0.15.
std::vector<HandRecord> hands(int count, int vpip, int pfr)
{
    std::vector<HandRecord> out;
    for (int i = 0; i < count; ++i) {
        HandRecord r;
        r.vpip = i < vpip;
        r.pfr = i < pfr;
        out.push_back(r);
    }
    return out;
}

} // namespace

TEST(PlayStyle, SummaryFigures)
{
    // No hands must give the default value instead of a division by zero.
    EXPECT_EQ(playStyleSummary({}), PlayStyle{});

    std::vector<HandRecord> rs(4);
    rs[0].vpip = rs[0].pfr = rs[0].sawFlop = rs[0].showdown = rs[0].won = true;
    rs[0].postflopRaises = 3;
    rs[1].vpip = rs[1].sawFlop = rs[1].showdown = true;
    rs[1].postflopCalls = 2;
    rs[2].won = true; // won without a showdown: not counted there
    // Of the four hands two have vpip and one has pfr. Two reached a showdown and one of those was
    // won, hence 0.5; the aggression is 3 raises over 2 calls.
    const PlayStyle s = playStyleSummary(rs);
    EXPECT_EQ(s.hands, 4);
    EXPECT_DOUBLE_EQ(s.vpip, 0.5);
    EXPECT_DOUBLE_EQ(s.pfr, 0.25);
    EXPECT_DOUBLE_EQ(s.sawFlop, 0.5);
    EXPECT_EQ(s.showdowns, 2);
    EXPECT_DOUBLE_EQ(s.wonAtShowdown, 0.5);
    EXPECT_EQ(s.aggression, 1.5);

    // Raises but no calls after the flop: no aggression figure at all.
    rs[1].postflopCalls = 0;
    EXPECT_EQ(playStyleSummary(rs).aggression, std::nullopt);
}

TEST(PlayStyle, LabelsAtTheirThresholds)
{
    struct Case {
        int count, vpip, pfr;
        const char* label;
    };
    // Nine hands get the waiting text although their ratios are 1.0. The other rows sit around the
    // limits: 4 of 20 is 0.20 and still tight, 5 of 20 is already loose.
    const Case cases[] = {
        {9, 9, 9, "Play 10 hands to see your style."},
        {20, 4, 2, "Tight and careful: you wait for good hands."},
        {20, 4, 3, "Tight and aggressive: few hands, played hard."},   // pfr exactly 0.15
        {20, 5, 2, "Loose and passive: you see many flops and call a lot."}, // vpip exactly 0.25
        {20, 5, 3, "Loose and aggressive: you play many hands and push."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playStyleLabel(playStyleSummary(hands(c.count, c.vpip, c.pfr))), c.label)
            << c.count << " " << c.vpip << " " << c.pfr;
}

TEST(PlayStyle, ShareTextOfAPinnedHand)
{
    EXPECT_EQ(shareText(sampleHand(3)),
              "Parlorix · Hand 3 · Sit & Go · blinds 10/20\n"
              "My cards: A\u2660 10\u2665\n"
              "Board: 2\u2663 9\u2666 A\u2665\n"
              "\n"
              "Hand 3 · blinds 10/20. You are dealt A\u2660 10\u2665.\n"
              "You win 40 · Pair of Aces\n"
              "\n"
              "I won 20 (pot 40)");

    // Without cards, board or frames those sections leave just blank lines, and a loss is written
    // without its minus sign.
    HandRecord bare;
    bare.handNumber = 9;
    bare.modeTitle = "Cash";
    bare.net = -40;
    EXPECT_EQ(shareText(bare), "Parlorix · Hand 9 · Cash · blinds 0/0\n\n\nI lost 40");
    bare.net = 0;
    EXPECT_EQ(shareText(bare), "Parlorix · Hand 9 · Cash · blinds 0/0\n\n\nNo change");
}

TEST(HistoryTexts, NetTonesAndGoldLogLines)
{
    EXPECT_EQ(netTone(1), NetTone::gain);
    EXPECT_EQ(netTone(0), NetTone::even);
    EXPECT_EQ(netTone(-1250), NetTone::loss);

    struct Case {
        const char* line;
        bool gold;
    };
    const Case cases[] = {
        {"\u2014 Flop: 2\u2663 9\u2666 A\u2665", true},
        {"Hand 4 \u00b7 blinds 10/20", true},
        {"Mia raises to 60 \u2014 again", false}, // an em dash after the start
        {"Mia\u00b7folds", false},                 // a middle dot without spaces
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isHeadlineLogLine(c.line), c.gold) << c.line;
}
