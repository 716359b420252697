/*
 * Checks the amounts, labels and key bindings a player uses to raise, call or fold, plus the digit
 * grouping those labels print. The functions under test work on plain values, so each case builds
 * an OptionsInfo, adds a TableState where the player's chips or the phase matter, and compares the
 * result. Picked amounts pass through one clamp first, which is why an amount of 0, or one outside
 * the range, still gives a legal chip, step or slider value. The tests share nothing but the two
 * small builders and can run in any order.
 */
#include "table/raise_control.hpp"

#include "table/table_status.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

namespace {

// The amounts are totals to raise to, not chips added on top. The small blind is fixed at 10,
// which the slider cases rely on.
OptionsInfo range(std::int64_t lo, std::int64_t hi, std::int64_t currentBet = 20, std::int64_t call = 20)
{
    OptionsInfo o;
    o.canRaise = true;
    o.minRaiseTo = lo;
    o.maxRaiseTo = hi;
    o.currentBet = currentBet;
    o.callAmount = call;
    o.smallBlind = 10;
    return o;
}

// A two-seat table seen from seat 0. The second seat gets its own id because both seats start as
// default values.
TableState me(std::int64_t stack, std::int64_t bet)
{
    TableState s(GameMode::cash(6));
    SeatInfo seat;
    seat.stack = stack;
    seat.bet = bet;
    s.seats = {seat, SeatInfo{}};
    s.seats[1].id = 1;
    s.mySeat = 0;
    s.bigBlind = 20;
    return s;
}

} // namespace

TEST(RaiseControl, WorkedExamplePresets)
{
    // Pot 90, call 20, current bet 20, range 40–500.
    const OptionsInfo o = range(40, 500);
    // A pot-based chip is the current bet plus a share of the pot after calling. Here that pot is
    // 90 + 20 = 110, so half gives 20 + 55 = 75, three quarters gives 20 + 82.5 cut down to 102,
    // and the full pot gives 130.
    const auto p = RaiseControl::presets(o, 90, 0);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].title, "Min");
    EXPECT_EQ(p[0].amount, 40);
    EXPECT_TRUE(p[0].highlighted); // 0 shows as the minimum through the clamp
    EXPECT_EQ(p[1].title, "½ Pot");
    EXPECT_EQ(p[1].amount, 75);
    EXPECT_EQ(p[2].title, "¾ Pot");
    EXPECT_EQ(p[2].amount, 102);
    EXPECT_EQ(p[3].amount, 130);
    EXPECT_EQ(p[4].amount, 500);
    EXPECT_FALSE(p[4].highlighted);
    const auto atPot = RaiseControl::presets(o, 90, 130);
    EXPECT_TRUE(atPot[3].highlighted);
    EXPECT_FALSE(atPot[0].highlighted);
}

TEST(RaiseControl, ClampAndDegenerateRanges)
{
    EXPECT_EQ(RaiseControl::clamp(0, range(40, 500)), 40);
    EXPECT_EQ(RaiseControl::clamp(900, range(40, 500)), 500);
    EXPECT_EQ(RaiseControl::clamp(77, range(40, 500)), 77);
    // Equal ends: Min and All-in both light up, every chip sets the same amount, no stepper.
    const OptionsInfo eq = range(300, 300);
    const auto p = RaiseControl::presets(eq, 1000, 0);
    EXPECT_TRUE(p[0].highlighted);
    EXPECT_TRUE(p[4].highlighted);
    for (const auto& chip : p) EXPECT_EQ(chip.amount, 300);
    EXPECT_FALSE(RaiseControl::showsStepper(eq));
    // Minimum above maximum: the clamp gives the maximum and Min sets it.
    const OptionsInfo inverted = range(400, 250);
    // The upper limit has to be applied last: 0 is first lifted to 400 and then cut to 250. The
    // other order would give 400, more than the player may bet.
    EXPECT_EQ(RaiseControl::clamp(0, inverted), 250);
    EXPECT_EQ(RaiseControl::presets(inverted, 50, 0)[0].amount, 250);
    EXPECT_FALSE(RaiseControl::showsStepper(inverted));
}

TEST(RaiseControl, StepperAndSlider)
{
    // Big blind 20, small blind 10: ± move by 20, the slider by 10.
    const OptionsInfo o = range(40, 500);
    EXPECT_EQ(RaiseControl::step(o, 20), 20);
    EXPECT_EQ(RaiseControl::sliderStep(o), 10);
    // The amount is clamped before the step is added, so 0 counts as 40 and becomes 60, not 20.
    EXPECT_EQ(RaiseControl::stepUp(0, o, 20), 60);
    EXPECT_EQ(RaiseControl::stepDown(60, o, 20), 40);
    EXPECT_EQ(RaiseControl::stepDown(40, o, 20), 40);
    EXPECT_EQ(RaiseControl::stepUp(490, o, 20), 500);
    EXPECT_EQ(RaiseControl::doubled(130, o), 260);
    EXPECT_EQ(RaiseControl::doubled(300, o), 500);
    // A slider value loses its fraction but is not snapped to a multiple of 10. Values that don't
    // fit an integer must be caught before the conversion, which is undefined for them in C++:
    // 1e30 gives the maximum and NaN the minimum.
    EXPECT_EQ(RaiseControl::fromSlider(87.9, o), 87);
    EXPECT_EQ(RaiseControl::fromSlider(1e30, o), 500);
    EXPECT_EQ(RaiseControl::fromSlider(std::nan(""), o), 40);
    OptionsInfo tiny = o;
    tiny.smallBlind = 1;
    EXPECT_EQ(RaiseControl::sliderStep(tiny), 1);
    // Even with a big blind of 0 the step stays at 1, so the ± buttons still move the amount.
    EXPECT_EQ(RaiseControl::step(tiny, 0), 1);
    // Doubling must stop at the maximum without computing the product first, since that would
    // overflow a signed 64-bit integer.
    EXPECT_EQ(RaiseControl::doubled(INT64_MAX - 3, range(1, INT64_MAX)), INT64_MAX);
}

TEST(RaiseControl, ButtonLabels)
{
    OptionsInfo o = range(40, 500);
    TableState s = me(480, 20);
    EXPECT_EQ(raiseLabel(s, o, 80, NumberStyle::english()), "Raise 80");
    // With no bet to beat, the same amount is worded as a bet instead of a raise.
    o.currentBet = 0;
    EXPECT_EQ(raiseLabel(s, o, 80, NumberStyle::english()), "Bet 80");
    EXPECT_EQ(raiseLabel(s, o, 500, NumberStyle::english()), "All-in 500"); // stack + bet
    s.seats[0].stack = 5000;
    EXPECT_EQ(raiseLabel(s, range(40, 5000), 1500, NumberStyle::english()), "Raise 1,500");
    // Without a seat: all-in exactly at the maximum.
    s.mySeat.reset();
    EXPECT_EQ(raiseLabel(s, o, 500, NumberStyle::english()), "All-in 500");
    EXPECT_EQ(raiseLabel(s, o, 499, NumberStyle::english()), "Bet 499");

    TableState c = me(100, 0);
    OptionsInfo call = range(40, 100);
    call.callAmount = 20;
    EXPECT_EQ(checkCallLabel(c, call), "Call 20");
    call.callAmount = 100;
    // A call that takes the whole stack is worded as all-in. Being allowed to check wins over both
    // wordings, even while a call amount of 100 is still set.
    EXPECT_EQ(checkCallLabel(c, call), "All-in 100");
    call.canCheck = true;
    EXPECT_EQ(checkCallLabel(c, call), "Check");
    call.canCheck = false;
    call.callAmount = 20;
    c.mySeat = 42; // a seat number outside the picture counts as no chips
    EXPECT_EQ(checkCallLabel(c, call), "All-in 20");
}

TEST(RaiseControl, Keys)
{
    TableState s = me(480, 20);
    s.phase = PhaseInfo::myTurn();
    OptionsInfo o = range(40, 500);
    s.options = o;
    // The context points at the table and doesn't copy it, so the later changes to s show through
    // ctx.
    KeyContext ctx{&s};
    EXPECT_EQ(keyTarget(TableKey::f, ctx), KeyTarget::fold);
    EXPECT_EQ(keyTarget(TableKey::c, ctx), KeyTarget::call);
    EXPECT_EQ(keyTarget(TableKey::r, ctx), KeyTarget::raise);
    EXPECT_FALSE(keyTarget(TableKey::enter, ctx));
    s.options->canCheck = true;
    s.options->canRaise = false;
    EXPECT_EQ(keyTarget(TableKey::c, ctx), KeyTarget::check);
    EXPECT_FALSE(keyTarget(TableKey::r, ctx)); // no raise button, no raise key
    // Disabled while dealing, with modifiers, under a sheet, or when it is not the turn.
    for (auto spoil : std::vector<std::function<void(KeyContext&)>>{
             [](KeyContext& k) { k.enabled = false; }, [](KeyContext& k) { k.modifiers = true; },
             [](KeyContext& k) { k.overlay = true; }, [](KeyContext& k) { k.watched = true; }}) {
        // Each condition is applied to a fresh copy, which proves that it blocks the key by
        // itself.
        KeyContext k = ctx;
        spoil(k);
        EXPECT_FALSE(keyTarget(TableKey::f, k));
    }
    // The options are still set here, so it is the phase that stops the key.
    s.phase = PhaseInfo::waiting(1);
    EXPECT_FALSE(keyTarget(TableKey::f, ctx));
    // Return deals at once between hands at a table without friends.
    s.phase = PhaseInfo::handOver();
    EXPECT_EQ(keyTarget(TableKey::enter, ctx), KeyTarget::dealNow);
    EXPECT_FALSE(keyTarget(TableKey::f, ctx));
    s.multiplayer = true;
    EXPECT_FALSE(keyTarget(TableKey::enter, ctx));

    EXPECT_EQ(actionFor(KeyTarget::raise, 120), PokerAction::raise(120));
    EXPECT_EQ(actionFor(KeyTarget::call, 120), PokerAction::call());
    // Dealing the next hand is not a poker action, so there is nothing to send.
    EXPECT_FALSE(actionFor(KeyTarget::dealNow, 0));
}

TEST(NumberStyle, Grouping)
{
    EXPECT_EQ(NumberStyle::groupDigits(0, ","), "0");
    EXPECT_EQ(NumberStyle::groupDigits(999, ","), "999");
    EXPECT_EQ(NumberStyle::groupDigits(1000, ","), "1,000");
    EXPECT_EQ(NumberStyle::groupDigits(1234567, "."), "1.234.567");
    EXPECT_EQ(NumberStyle::groupDigits(-1500, ","), "-1,500");
    // The smallest 64-bit value has no positive counterpart, so the digits can't be had by simply
    // negating it.
    EXPECT_EQ(NumberStyle::groupDigits(INT64_MIN, ","), "-9,223,372,036,854,775,808");
}
