/*
 * Turns the betting options of the moment into amounts, button labels and keyboard actions.
 * Amounts from presets, steppers, doubling and the slider all end in clamp, so what comes out fits
 * the options. For keys, keyTarget first decides which button a key stands for, and actionFor then
 * turns that target into a PokerAction with an amount that the caller has already clamped.
 */
#include "table/raise_control.hpp"

#include "core/localizer.hpp"
#include "profile/saturating.hpp"
#include "table/table_status.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

namespace RaiseControl {

// The maximum is applied last and wins when a short stack puts it below the minimum: with a
// minimum of 200 and a maximum of 150, any amount gives 150. std::clamp does not allow such
// bounds.
std::int64_t clamp(std::int64_t amount, const OptionsInfo& options)
{
    return std::min(std::max(amount, options.minRaiseTo), options.maxRaiseTo);
}

// The fraction is taken of the pot after calling, then added to the current bet. With a pot of
// 300, a call of 100 and a current bet of 100, half gives 100 + 200 = 300.
std::int64_t potFraction(const OptionsInfo& options, std::int64_t pot, double fraction)
{
    // In doubles: the pot and the amounts are the host's figures, which may add past 64 bits.
    const double part = std::trunc(fraction * (static_cast<double>(pot) + static_cast<double>(options.callAmount)));
    return fromSlider(static_cast<double>(options.currentBet) + part, options);
}

std::vector<Preset> presets(const OptionsInfo& options, std::int64_t pot, std::int64_t raiseAmount)
{
    // Compared after clamping, so a stale amount still marks a preset. Several can be marked at
    // once when their amounts coincide.
    const std::int64_t a = clamp(raiseAmount, options);
    const std::int64_t half = potFraction(options, pot, 0.5);
    const std::int64_t threeQuarters = potFraction(options, pot, 0.75);
    const std::int64_t whole = potFraction(options, pot, 1.0);
    return {
        {tr("Min"), std::min(options.minRaiseTo, options.maxRaiseTo), a == options.minRaiseTo},
        {tr("½ Pot"), half, half == a},
        {tr("¾ Pot"), threeQuarters, threeQuarters == a},
        {tr("Pot"), whole, whole == a},
        {tr("All-in"), options.maxRaiseTo, a == options.maxRaiseTo},
    };
}

bool showsStepper(const OptionsInfo& options)
{
    return options.minRaiseTo < options.maxRaiseTo;
}

std::int64_t step(const OptionsInfo& options, std::int64_t bigBlind)
{
    // At least 1, so that the stepper still moves when both blinds are 0.
    return std::max<std::int64_t>({bigBlind, options.smallBlind, 1});
}

std::int64_t sliderStep(const OptionsInfo& options)
{
    return options.smallBlind < 2 ? 1 : options.smallBlind;
}

std::int64_t stepDown(std::int64_t raiseAmount, const OptionsInfo& options, std::int64_t bigBlind)
{
    return clamp(saturatingAdd(clamp(raiseAmount, options), -step(options, bigBlind)), options);
}

std::int64_t stepUp(std::int64_t raiseAmount, const OptionsInfo& options, std::int64_t bigBlind)
{
    // Clamping first makes a stale amount step from a legal one: with a minimum of 100 and a step
    // of 20, an amount of 40 goes to 120, not to 60 and back up to 100.
    return clamp(saturatingAdd(clamp(raiseAmount, options), step(options, bigBlind)), options);
}

std::int64_t doubled(std::int64_t raiseAmount, const OptionsInfo& options)
{
    const std::int64_t a = clamp(raiseAmount, options);
    // Doubling past the 64-bit range is still "as much as possible" (or as little).
    return clamp(saturatingMul(2, a), options);
}

std::int64_t fromSlider(double value, const OptionsInfo& options)
{
    if (!std::isfinite(value)) return clamp(options.minRaiseTo, options);
    const double cut = std::trunc(value);
    // The limits lie just inside the 64-bit range, about 9.22e18, because converting a double
    // beyond that range is undefined.
    if (cut >= 9.2e18) return options.maxRaiseTo;
    if (cut <= -9.2e18) return clamp(options.minRaiseTo, options);
    return clamp(static_cast<std::int64_t>(cut), options);
}

} // namespace RaiseControl

std::string checkCallLabel(const TableState& state, const OptionsInfo& options, const NumberStyle& numbers)
{
    if (options.canCheck) return tr("Check");
    const SeatInfo* me = seatAt(state, state.mySeat);
    // Without a seat the stack counts as 0. A call equal to the whole stack already reads
    // "All-in".
    const std::int64_t stack = me ? me->stack : 0;
    const std::string amount = numbers.grouped(options.callAmount);
    return options.callAmount < stack ? trf("Call %@", {amount}) : trf("All-in %@", {amount});
}

std::string raiseLabel(const TableState& state, const OptionsInfo& options, std::int64_t clampedAmount,
                       const NumberStyle& numbers)
{
    const std::string amount = numbers.grouped(clampedAmount);
    bool allIn = false;
    if (const SeatInfo* me = seatAt(state, state.mySeat)) {
        // The raise amount is a total for the round, so chips already bet count too: a stack of
        // 900 with 100 bet is all-in at 1000.
        allIn = clampedAmount >= saturatingAdd(me->stack, me->bet);
    } else {
        allIn = clampedAmount == options.maxRaiseTo;
    }
    if (allIn) return trf("All-in %@", {amount});
    return options.currentBet != 0 ? trf("Raise %@", {amount}) : trf("Bet %@", {amount});
}

std::optional<KeyTarget> keyTarget(TableKey key, const KeyContext& context)
{
    if (!context.state || !context.enabled || context.modifiers || context.overlay) return std::nullopt;
    const TableState& s = *context.state;
    const ActionAreaCase area = actionAreaCase(s, context.watched, context.canPreAct);
    if (area == ActionAreaCase::countdown) {
        // During the countdown Enter deals at once, but not in multiplayer. The other keys do
        // nothing there.
        if (key == TableKey::enter && !s.multiplayer) return KeyTarget::dealNow;
        return std::nullopt;
    }
    if (area != ActionAreaCase::actionBar || !s.options) return std::nullopt;
    const OptionsInfo& o = *s.options;
    switch (key) {
    case TableKey::f:
        return KeyTarget::fold;
    case TableKey::c:
        return o.canCheck ? KeyTarget::check : KeyTarget::call;
    case TableKey::r:
        if (o.canRaise) return KeyTarget::raise;
        return std::nullopt;
    case TableKey::enter:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<PokerAction> actionFor(KeyTarget target, std::int64_t clampedAmount)
{
    switch (target) {
    case KeyTarget::fold:
        return PokerAction::fold();
    case KeyTarget::check:
        return PokerAction::check();
    case KeyTarget::call:
        return PokerAction::call();
    case KeyTarget::raise:
        return PokerAction::raise(clampedAmount);
    case KeyTarget::dealNow:
        // Dealing is not a betting action, so the caller has to handle this target itself.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace parlorix
