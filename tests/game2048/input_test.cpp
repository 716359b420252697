// The 2048 input rules: keys by position, touchpad swipes, board drags.
#include "game2048/game2048_input.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace parlorix;
using Direction = Game2048::Direction;
using Logical = KeyPress::Logical;
using Phase = ScrollInput::Phase;

// The code decides where there is one, so a layout that types another letter at W's place still
// moves up. The logical key is used when the code is 0, and a held Super, Alt or Control turns a
// move key into no move.
TEST(Game2048Input, KeysByPosition)
{
    struct Case {
        // The braces hold the code, the logical key, then the Super, Alt and Control flags, so
        // {114, right, false, false, true} is Control-Right. Flags left out count as not held.
        KeyPress key;
        std::optional<Direction> want;
        const char* what;
    };
    const std::vector<Case> cases{
        {{111, Logical::up}, Direction::up, "Up arrow"},
        {{116, Logical::down}, Direction::down, "Down arrow"},
        {{113, Logical::left}, Direction::left, "Left arrow"},
        {{114, Logical::right}, Direction::right, "Right arrow"},
        {{25, Logical::w}, Direction::up, "W"},
        {{38, Logical::a}, Direction::left, "A"},
        {{39, Logical::s}, Direction::down, "S"},
        {{40, Logical::d}, Direction::right, "D"},
        // AZERTY: the key at W's place types Z and still moves up; the key typing W there
        // (at Z's place, code 52) is not a move.
        {{25, Logical::other}, Direction::up, "Z on AZERTY"},
        {{52, Logical::w}, std::nullopt, "W on AZERTY"},
        {{24, Logical::a}, std::nullopt, "A on AZERTY (Q's place)"},
        {{38, Logical::other}, Direction::left, "Q on AZERTY (A's place)"},
        {{65, Logical::other}, std::nullopt, "space"},
        // No scan code (a synthesized event): the logical key decides.
        {{0, Logical::w}, Direction::up, "synthesized W"},
        {{0, Logical::right}, Direction::right, "synthesized Right"},
        {{0, Logical::other}, std::nullopt, "synthesized other"},
        // Modifiers: Super, Alt and Control pass the key on.
        {{111, Logical::up, true}, std::nullopt, "Super-Up"},
        {{25, Logical::w, false, true}, std::nullopt, "Alt-W"},
        {{114, Logical::right, false, false, true}, std::nullopt, "Control-Right"},
    };
    for (const Case& c : cases) {
        // The label is printed on a mismatch, and EXPECT rather than ASSERT lets the remaining
        // rows run after one fails.
        EXPECT_EQ(directionForKey(c.key), c.want) << c.what;
    }
}

namespace {

// Leaves precise and momentum at the defaults of ScrollInput, so a test for a wheel or a glide
// sets them on the result. Times are in seconds.
ScrollInput swipe(double dx, double dy, Phase phase, double time, bool inverted = false)
{
    ScrollInput e;
    e.dx = dx;
    e.dy = dy;
    e.phase = phase;
    e.time = time;
    e.inverted = inverted;
    return e;
}

} // namespace

TEST(Game2048Input, SlowSwipeFiresOnceWhenItPassesTheThreshold)
{
    SwipeInput in;
    // Fingers moving left without natural scrolling: the content moves right (positive).
    EXPECT_FALSE(in.feed(swipe(0, 0, Phase::began, 10)).direction);
    // 30 alone is too short for a move, but it stays in the sum for the next event.
    EXPECT_FALSE(in.feed(swipe(30, 0, Phase::changed, 10.05)).direction);
    // 30 + 10 = 40 is enough. The deltas describe the content, so a positive dx without inversion
    // means the fingers went left.
    const auto r = in.feed(swipe(10, 0, Phase::changed, 10.1));
    EXPECT_TRUE(r.consumed);
    EXPECT_EQ(r.direction, Direction::left);
    // This comes 0.4 s after the move, longer than the wait between two swipes, so what refuses it
    // is the limit of one move per swipe.
    EXPECT_FALSE(in.feed(swipe(80, 0, Phase::changed, 10.5)).direction) << "one move per swipe";
    EXPECT_FALSE(in.feed(swipe(0, 0, Phase::ended, 10.6)).direction);
    // Nothing may be left in the sum, or the next swipe would start with a head start.
    EXPECT_EQ(in.accX(), 0);
}

// The sign of a delta has to be read together with the inverted flag: +40 inverted and -40 not
// inverted are the same finger movement. A fresh SwipeInput for each part keeps the wait after one
// move from blocking the next part.
TEST(Game2048Input, DirectionFollowsTheFingersOnEitherSetting)
{
    // Natural scrolling: fingers down move the content down, reported positive and inverted.
    SwipeInput natural;
    natural.feed(swipe(0, 0, Phase::began, 1, true));
    EXPECT_EQ(natural.feed(swipe(0, 40, Phase::changed, 1.01, true)).direction, Direction::down);
    // Traditional: fingers down scroll the content up, reported negative.
    SwipeInput classic;
    classic.feed(swipe(0, 0, Phase::began, 1));
    EXPECT_EQ(classic.feed(swipe(0, -40, Phase::changed, 1.01)).direction, Direction::down);
    // Equal axes past the threshold go vertical.
    SwipeInput tie;
    tie.feed(swipe(0, 0, Phase::began, 1));
    // Taken alone, dx = -40 would be a move right and dy = -40 a move down, so the result shows
    // which axis wins.
    EXPECT_EQ(tie.feed(swipe(-40, -40, Phase::changed, 1.01)).direction, Direction::down);
}

TEST(Game2048Input, SecondSwipeWaitsForTheInterval)
{
    SwipeInput in;
    in.feed(swipe(0, 0, Phase::began, 5));
    // One delta of 50 is enough by itself. The rest of the test measures time from this move,
    // hence the ASSERT.
    ASSERT_TRUE(in.feed(swipe(-50, 0, Phase::changed, 5.0)).direction);
    in.feed(swipe(0, 0, Phase::ended, 5.05));
    // 0.1 s after the first move: its deltas are dropped, not kept for later.
    in.feed(swipe(0, 0, Phase::began, 5.1));
    EXPECT_FALSE(in.feed(swipe(0, -30, Phase::changed, 5.15)).direction);
    // Still too early at 0.25 s. Had this delta and the one before been kept, they would sum to
    // -60 and fire as soon as the wait ended.
    EXPECT_FALSE(in.feed(swipe(0, -30, Phase::changed, 5.25)).direction);
    EXPECT_EQ(in.accY(), 0);
    // At 0.3 s the wait is over and deltas count again, but 30 is short of a move; the next 10
    // brings the sum to 40.
    EXPECT_FALSE(in.feed(swipe(0, -30, Phase::changed, 5.3)).direction);
    EXPECT_EQ(in.feed(swipe(0, -10, Phase::changed, 5.31)).direction, Direction::down);
}

// An event that is not consumed is left for ordinary scrolling, while a consumed one without a
// direction simply disappears. The 120 and 300 used here are far beyond what a swipe needs, so
// distance is not what holds the move back.
TEST(Game2048Input, WheelScrollsOnAndMomentumIsSwallowed)
{
    SwipeInput in;
    ScrollInput wheel = swipe(0, 120, Phase::none, 1);
    wheel.precise = false;
    const auto r = in.feed(wheel);
    EXPECT_FALSE(r.consumed);
    EXPECT_FALSE(r.direction);
    ScrollInput glide = swipe(0, 300, Phase::none, 2);
    glide.momentum = true;
    const auto g = in.feed(glide);
    EXPECT_TRUE(g.consumed);
    EXPECT_FALSE(g.direction);
}

// Without began and ended events, the time between events has to mark where a swipe starts. A gap
// of 0.15 s continues the swipe, and one of 0.75 s starts another.
TEST(Game2048Input, DevicesWithoutPhasesSplitSwipesByPauses)
{
    SwipeInput in;
    EXPECT_FALSE(in.feed(swipe(0, 20, Phase::none, 1.0)).direction);
    EXPECT_EQ(in.feed(swipe(0, 20, Phase::none, 1.05)).direction, Direction::up);
    // The same swipe goes on: no second move however far.
    EXPECT_FALSE(in.feed(swipe(0, 90, Phase::none, 1.1)).direction);
    EXPECT_FALSE(in.feed(swipe(0, 90, Phase::none, 1.25)).direction);
    // After a pause, a new swipe.
    EXPECT_FALSE(in.feed(swipe(-20, 0, Phase::none, 2.0)).direction);
    // -20 - 20 = -40 makes a move right. Deltas left from the upward swipe would have outweighed
    // it on the other axis.
    EXPECT_EQ(in.feed(swipe(-20, 0, Phase::none, 2.05)).direction, Direction::right);
}

// A drag needs 18 on one axis: 17.9 is refused and 18 accepted. The axes are not added up, as
// 10,10 gives no move. The longer axis picks the direction, a tie goes vertical, and positive dy
// points down.
TEST(Game2048Input, BoardDrags)
{
    struct Case {
        double dx, dy;
        std::optional<Direction> want;
    };
    const std::vector<Case> cases{
        {10, 10, std::nullopt}, {17, 0, std::nullopt}, {0, -17.9, std::nullopt},
        {18, 0, Direction::right}, {-40, 12, Direction::left}, {5, 30, Direction::down},
        {-20, -30, Direction::up}, {25, 25, Direction::down},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directionForDrag(c.dx, c.dy), c.want) << c.dx << "," << c.dy;
    }
}

#include "game2048/tile_face.hpp"

// The suit steps with each doubling and wraps after four: 2, 4, 8, 16 give 0 to 3, and 32 is 0
// again. The number factor shrinks with the digits, from 0.56 for one or two to 0.3 for five. In
// these rows the tint starts at 16, the glow at 256 and the crown at 2048.
TEST(Game2048TileFace, ByValue)
{
    struct Case {
        std::int64_t value;
        int suit;
        double size;
        TileFace::Colour accent;
        double number;
        bool tinted, glows, crowned;
    };
    const TileFace::Colour lavender{0.725, 0.651, 0.941}, mint{0.561, 0.89, 0.784}, peach{1, 0.725, 0.639},
        gold{1, 0.89, 0.48}, rose{1, 0.36, 0.54};
    const std::vector<Case> cases{
        {2, 0, 0.82, lavender, 0.56, false, false, false},
        {4, 1, 0.82, lavender, 0.56, false, false, false},
        {8, 2, 0.82, lavender, 0.56, false, false, false},
        {16, 3, 0.91, mint, 0.56, true, false, false},
        {32, 0, 0.91, mint, 0.56, true, false, false},
        {128, 2, 0.91, mint, 0.46, true, false, false},
        {256, 3, 1.0, peach, 0.46, true, true, false},
        {1024, 1, 1.0, peach, 0.37, true, true, false},
        {2048, 2, 1.0, gold, 0.37, true, true, true},
        {4096, 3, 1.0, rose, 0.37, true, true, true},
        {16384, 1, 1.0, rose, 0.3, true, true, true},
    };
    for (const Case& c : cases) {
        const TileFace f = TileFace::of(c.value);
        EXPECT_EQ(f.suit, c.suit) << c.value;
        EXPECT_DOUBLE_EQ(f.sizeFactor, c.size) << c.value;
        EXPECT_EQ(f.accent, c.accent) << c.value;
        EXPECT_DOUBLE_EQ(f.numberFactor, c.number) << c.value;
        EXPECT_EQ(f.tinted, c.tinted) << c.value;
        EXPECT_EQ(f.glows, c.glows) << c.value;
        EXPECT_EQ(f.crowned, c.crowned) << c.value;
    }
    // Both factors apply to the given length: 100 * 0.82 * 0.56 = 45.92.
    EXPECT_DOUBLE_EQ(TileFace::of(2).numberSize(100), 100 * 0.82 * 0.56);
}
