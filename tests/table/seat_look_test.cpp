// The seat's derived look, the counting stack and the celebration's noise.
#include "fx_support.hpp"

#include "core/atomic_file.hpp"
#include "core/localizer.hpp"
#include "table/celebration_noise.hpp"
#include "table/counting_text.hpp"
#include "table/seat_look.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace parlorix;
using namespace parlorix::testing;

// The third argument is the unit that sizes scale with. At 100 the expected sizes read as
// percentages: the viewer's avatar is 62 and the cards 76, against 66 and 44 for another seat.
TEST(SeatLook, SizesOpacityAndStackLine)
{
    TableState s = tableOf(6);
    const SeatLook me = SeatLook::of(s, 0, 100, 45);
    EXPECT_TRUE(me.isMe);
    EXPECT_DOUBLE_EQ(me.avatarSize, 62);
    EXPECT_DOUBLE_EQ(me.cardWidth, 76);
    const SeatLook other = SeatLook::of(s, 2, 100, 45);
    EXPECT_DOUBLE_EQ(other.avatarSize, 66);
    EXPECT_DOUBLE_EQ(other.cardWidth, 44);
    EXPECT_EQ(other.cardCount, 2);
    s.mySeat.reset();
    // Without a viewer seat, seat 0 is drawn like the others.
    EXPECT_FALSE(SeatLook::of(s, 0, 100, 45).isMe);

    TableState t = tableOf(6);
    t.seats[1].folded = true;
    t.seats[2].out = true;
    t.seats[3].out = true;
    t.seats[3].place = 5;
    t.seats[4].allIn = true;
    // A seat that is out fades more than one that only folded. Its stack line gives the finishing
    // place when that is known and "Out" otherwise.
    EXPECT_DOUBLE_EQ(SeatLook::of(t, 1, 100, 45).opacity, 0.55);
    EXPECT_DOUBLE_EQ(SeatLook::of(t, 2, 100, 45).opacity, 0.42);
    EXPECT_EQ(SeatLook::of(t, 2, 100, 45).stackText, "Out");
    EXPECT_EQ(SeatLook::of(t, 3, 100, 45).stackText, "5th");
    EXPECT_EQ(SeatLook::of(t, 4, 100, 45).stackLine, SeatLook::StackLine::allIn);
    t.phase = PhaseInfo::handOver();
    // Once the hand is over, the folded seat returns to full strength and the all-in seat shows
    // its chip count again, so both depend on the phase and not only on the seat.
    EXPECT_DOUBLE_EQ(SeatLook::of(t, 1, 100, 45).opacity, 1.0);
    EXPECT_EQ(SeatLook::of(t, 4, 100, 45).stackLine, SeatLook::StackLine::count);
}

TEST(SeatLook, BadgesRingsAndButton)
{
    TableState s = tableOf(6);
    // The badge is worked out from the action's text, so these strings have to match the wording
    // the table uses. A raise has no kind of its own and falls under other.
    s.seats[1].lastAction = "Fold";
    s.seats[2].lastAction = "All-in 500";
    s.seats[3].lastAction = "Check";
    s.seats[4].lastAction = "Raise to 80";
    s.button = 4;
    EXPECT_EQ(SeatLook::of(s, 1, 100, 45).badge, SeatLook::Badge::fold);
    EXPECT_EQ(SeatLook::of(s, 2, 100, 45).badge, SeatLook::Badge::allIn);
    EXPECT_EQ(SeatLook::of(s, 3, 100, 45).badge, SeatLook::Badge::check);
    const SeatLook raise = SeatLook::of(s, 4, 100, 45);
    EXPECT_EQ(raise.badge, SeatLook::Badge::other);
    // The badge says what the seat did, not the verb on the button.
    EXPECT_EQ(raise.badgeText, "RAISED 80");
    EXPECT_EQ(SeatLook::of(s, 1, 100, 45).badgeText, "FOLDED");
    EXPECT_EQ(SeatLook::of(s, 3, 100, 45).badgeText, "CHECKED");
    EXPECT_TRUE(raise.dealerButton);
    s.phase = PhaseInfo::runout();
    // During the runout a fold stays visible because it still matters, while a check from the
    // finished betting is cleared.
    EXPECT_EQ(SeatLook::of(s, 1, 100, 45).badge, SeatLook::Badge::fold);
    EXPECT_EQ(SeatLook::of(s, 3, 100, 45).badge, SeatLook::Badge::none);

    TableState turn = tableOf(6);
    turn.phase = PhaseInfo::waiting(2);
    turn.turnSecondsLeft = 10;
    const SeatLook acting = SeatLook::of(turn, 2, 100, 45);
    EXPECT_EQ(acting.ring, SeatLook::Ring::countdown);
    // No total is set for this turn, so the 45 passed in is used: 10 seconds left give 10 / 45. A
    // total of 20 on the table takes precedence and gives 0.5.
    EXPECT_NEAR(SeatLook::ringFraction(turn, acting.ringTotal, 0), 10.0 / 45, 1e-12);
    turn.turnTotal = 20;
    EXPECT_DOUBLE_EQ(SeatLook::ringFraction(turn, SeatLook::of(turn, 2, 100, 45).ringTotal, 0), 0.5);
    // The last argument, 30, is more than the 10 seconds left, and the fraction stops at 0 instead
    // of going negative.
    EXPECT_DOUBLE_EQ(SeatLook::ringFraction(turn, 20, 30), 0);
    turn.turnTotal = 0;
    // A total of 0 is not the same as none: it turns the countdown off and the ring pulses.
    EXPECT_EQ(SeatLook::of(turn, 2, 100, 45).ring, SeatLook::Ring::pulse);
    turn.button = 77; // a button outside the table shows on no seat
    EXPECT_FALSE(SeatLook::of(turn, 0, 100, 45).dealerButton);
}

// A folded seat in French reads « COUCHÉ »: the state, in capitals that keep their accent.
TEST(SeatLook, FoldedBadgeInFrench)
{
    const auto table = readFile(std::filesystem::path(PARLORIX_SOURCE_DIR) / "i18n" / "fr.json");
    // If the language file can't be read or parsed, an empty table is used, so the test fails on
    // the text below instead of crashing.
    Localizer::shared().setLanguage("fr", Localizer::parseTable(table.value_or("")).value_or(Localizer::Table{}));
    TableState s = tableOf(6);
    s.seats[1].lastAction = "Fold";
    const std::string badge = SeatLook::of(s, 1, 100, 45).badgeText;
    // The localizer is shared by the whole process. The badge text is already copied, so English
    // can be restored before the check and later tests are not affected.
    Localizer::shared().setLanguage("en", {});
    EXPECT_EQ(badge, "COUCH\u00C9");
}

TEST(SeatLook, ShowdownHighlightsTheBestFive)
{
    TableState s = tableOf(3);
    s.phase = PhaseInfo::handOver();
    s.board = Card::parseList("Ah Kh 7c 4d 2s");
    s.seats[1].cards = Card::parseList("As 3c");
    const SeatLook look = SeatLook::of(s, 1, 100, 45);
    EXPECT_TRUE(look.showsCards);
    // Cards turned up at the end are drawn at 56, wider than the 44 of another seat during play.
    EXPECT_DOUBLE_EQ(look.cardWidth, 56);
    EXPECT_EQ(look.bestFive.size(), 5u);
    // Two board cards and two hole cards make only four, too few for a five-card hand, so nothing
    // is highlighted.
    s.board.resize(2);
    EXPECT_TRUE(SeatLook::of(s, 1, 100, 45).bestFive.empty());
}

TEST(CountingValue, CountsUpAfterThePause)
{
    CountingValue v(1200);
    const TimePoint t0 = seconds(10);
    v.set(1800, true, t0);
    EXPECT_EQ(v.valueAt(t0 + seconds(0.5)), 1200);
    // After a pause of 0.55 s the rise follows 1 − (1 − p)³ over 0.9 s. At 0.225 s p is 0.25,
    // which gives 0.578 of 600 and rounds to 1547; at 0.45 s p is 0.5, which gives 0.875 and 1725.
    EXPECT_EQ(v.valueAt(t0 + seconds(0.55 + 0.225)), 1547);
    EXPECT_EQ(v.valueAt(t0 + seconds(0.55 + 0.45)), 1725);
    EXPECT_EQ(v.valueAt(t0 + seconds(2.0)), 1800);
    // Still counting at 1.5 s, slightly after the curve has arrived at 1.45 s.
    EXPECT_TRUE(v.counting(t0 + seconds(1.5)));
    EXPECT_FALSE(v.counting(t0 + seconds(1.56)));
    // A second rise restarts from the previous target.
    v.set(2400, true, t0 + seconds(0.8));
    // The new rise is in its own pause here, so the old target of 1800 shows, although the first
    // count had not reached it.
    EXPECT_EQ(v.valueAt(t0 + seconds(0.9)), 1800);
    // Falls, and rises with counting off, show at once.
    v.set(1000, true, t0 + seconds(1));
    EXPECT_EQ(v.valueAt(t0 + seconds(1)), 1000);
    v.set(1500, false, t0 + seconds(1));
    EXPECT_EQ(v.valueAt(t0 + seconds(1)), 1500);
    // Going from −10 to −5 is a rise as well, here with no pause and a length of one second.
    CountingValue neg(-10, 0, 1);
    neg.set(-5, true, t0);
    EXPECT_EQ(neg.valueAt(t0 + seconds(1)), -5);
}

TEST(CelebrationNoise, IsAPureFunctionOfTime)
{
    // z = (0 ^ 0) * k = 0 for a zero seed.
    EXPECT_DOUBLE_EQ(celebrationNoise(0), 0);
    // The largest seed must stay below 1, since rounding a big integer to a double could otherwise
    // reach it.
    EXPECT_LT(celebrationNoise(0xffffffffffffffffULL), 1.0);
    const CelebrationKind mine{true, false};
    const CelebrationKind big{true, true};
    const CelebrationKind theirs{false, false};
    // How long the rays last depends on the kind: the viewer's own win ends by 2.25 s, a big one
    // still shows at 2.93 s, and another player's is gone by 1.69 s.
    EXPECT_TRUE(celebrationRays(mine, 2.23, 50).visible);
    EXPECT_FALSE(celebrationRays(mine, 2.25, 50).visible);
    EXPECT_TRUE(celebrationRays(big, 2.93, 50).visible);
    EXPECT_FALSE(celebrationRays(theirs, 1.69, 50).visible);
    EXPECT_FALSE(celebrationRays(mine, -0.1, 50).visible);
    EXPECT_DOUBLE_EQ(celebrationRays(mine, 1, 50).reach, 3.4 * 50);
    EXPECT_FALSE(celebrationSpark(1.5, 50, 0, 0, 0, 0));
    EXPECT_TRUE(celebrationSpark(0.5, 50, 0, 0, 0, 0));
    EXPECT_EQ(mine.confettiCount(), 60);
    EXPECT_EQ(big.confettiCount(), 110);
    EXPECT_EQ(theirs.confettiCount(), 0);
    int drawn = 0;
    for (int n = 0; n < 60; ++n) {
        // The same piece is computed twice to show that no state is kept between calls, so a
        // redraw at the same time puts it in the same spot.
        const auto a = celebrationConfetti(mine, 1.3, 50, 800, 600, n);
        const auto b = celebrationConfetti(mine, 1.3, 50, 800, 600, n);
        // Must stop the test on a mismatch, because b is read below after checking only a.
        ASSERT_EQ(a.has_value(), b.has_value());
        if (a) {
            ++drawn;
            EXPECT_EQ(a->x, b->x);
            EXPECT_GE(a->opacity, 0);
            EXPECT_LE(a->opacity, 1);
        }
    }
    EXPECT_GT(drawn, 40); // by 1.3 s nearly every piece (released within 1.12 s) is falling
    EXPECT_FALSE(celebrationConfetti(mine, 30, 50, 800, 600, 0)); // long gone below the edge
}
