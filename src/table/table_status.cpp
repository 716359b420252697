/*
 * Turns a TableState into the words of the table screen and chooses which strip, button or panel
 * goes with it. The functions keep no state between calls, so the view can ask again at each
 * redraw. For the clocks it passes the seconds since the picture arrived, and turnClockAt and
 * nextHandCountdown both count down through secondsLeftAfter. An optional result without a value
 * means that there is nothing to show or play.
 */
#include "table/table_status.hpp"

#include "core/localizer.hpp"
#include "core/number_text.hpp"

#include <cmath>

namespace parlorix {

namespace {

// This is a plain character pointer, so whatever is joined to it with + has to be a std::string,
// as tr and trf return.
constexpr const char* kSeparator = " · ";

} // namespace

std::string tableTitle(const TableState& state, bool online)
{
    const std::string title = state.mode.title();
    if (!state.multiplayer) {
        return title;
    }
    return online ? trf("%@ · online", {title}) : trf("%@ · nearby", {title});
}

std::string summaryLine(const TableState& state)
{
    std::string line = state.ante > 0
                           ? trf("Blinds %lld/%lld · Ante %lld · Hand %lld",
                                 {groupedNumber(state.smallBlind), groupedNumber(state.bigBlind),
                                  groupedNumber(state.ante), state.handNumber})
                           : trf("Blinds %lld/%lld · Hand %lld",
                                 {groupedNumber(state.smallBlind), groupedNumber(state.bigBlind), state.handNumber});
    if (state.mode.isSitAndGo()) {
        // A count of one reads apart: German names the hands ("in 3 Händen"), and one hand
        // is "after this hand".
        line += kSeparator + (state.handsUntilBlinds == 1 ? tr("up in 1") : trf("up in %lld", {state.handsUntilBlinds}));
    }
    // Returns before the spectator count is added, so a watcher's line has no "watching" number at
    // its end.
    if (!state.mySeat) {
        return tr("Watching") + kSeparator + line;
    }
    if (state.spectators > 0) {
        line += kSeparator + trf("%lld watching", {state.spectators});
    }
    return line;
}

StatusCase statusCase(const TableState& state, bool hasCoachAdvice, bool coachOn)
{
    return hasCoachAdvice && coachOn && state.phase.kind == PhaseInfo::Case::myTurn ? StatusCase::coach
                                                                                    : StatusCase::line;
}

std::string phaseText(const TableState& state)
{
    switch (state.phase.kind) {
    case PhaseInfo::Case::waiting: {
        const SeatInfo* seat = seatAt(state, state.phase.seat);
        return trf("%@ is thinking…", {seat ? seat->name : tr("Someone")});
    }
    case PhaseInfo::Case::dealing:
        return tr("Dealing…");
    case PhaseInfo::Case::myTurn:
        return tr("Your turn");
    case PhaseInfo::Case::handOver:
        return tr("Hand complete");
    case PhaseInfo::Case::runout:
        return tr("Dealing the rest…");
    case PhaseInfo::Case::gameOver:
        return tr("Game over");
    }
    return {};
}

Tone equityTone(double equity)
{
    // Both bounds are strict: exactly 0.5 is gold and exactly 0.3 is coral. NaN fails both tests
    // and ends as coral.
    if (equity > 0.5) return Tone::green;
    if (equity > 0.3) return Tone::gold;
    return Tone::coral;
}

std::int64_t wholePercent(double fraction)
{
    const double p = fraction * 100.0;
    // llround has no defined result for NaN or infinity, so those read as 0. Otherwise 0.125
    // becomes 12.5 and then 13.
    if (!std::isfinite(p)) return 0;
    return static_cast<std::int64_t>(std::llround(p));
}

CoachTexts coachTexts(const CoachAdvice& advice, const NumberStyle& numbers)
{
    CoachTexts out;
    out.toWin = trf("%@ to win", {numbers.percent(wholePercent(advice.equity))});
    if (advice.potOdds > 0) {
        out.need = trf("· need %@", {numbers.percent(wholePercent(advice.potOdds))});
    }
    // The tone follows the unrounded chance: 0.504 and 0.5 both read "50%", but the first is green
    // and the second gold.
    out.tone = equityTone(advice.equity);
    return out;
}

std::int64_t secondsLeftAfter(std::int64_t seconds, double secondsSinceReceived)
{
    if (seconds < 1) return 0;
    // Whole seconds, never negative (nor NaN); compared as a double before the conversion,
    // which is only defined for a value the count can hold.
    const double since = secondsSinceReceived > 0 ? std::floor(secondsSinceReceived) : 0;
    // With 25 seconds and 3.7 elapsed, since is 3 and 22 remain. An infinite wait fails this test
    // and gives 0, while a NaN wait became 0 above and leaves the full count.
    if (!(since < static_cast<double>(seconds))) return 0;
    return seconds - static_cast<std::int64_t>(since);
}

std::optional<TurnClockReading> turnClockAt(const TableState& state, double secondsSinceReceived)
{
    if (state.phase.kind != PhaseInfo::Case::myTurn || !state.turnSecondsLeft) {
        return std::nullopt;
    }
    TurnClockReading r;
    // A picture with 12 seconds left, read 3.2 seconds later, gives 9, which is urgent. The text
    // then names what the clock will do: check if the options allow it, otherwise fold, also when
    // the picture has no options.
    r.left = secondsLeftAfter(*state.turnSecondsLeft, secondsSinceReceived);
    r.urgent = r.left <= kUrgentSeconds;
    if (!r.urgent) {
        r.text = trf("%llds", {r.left});
    } else if (state.options && state.options->canCheck) {
        r.text = trf("Auto-check in %llds", {r.left});
    } else {
        r.text = trf("Auto-fold in %llds", {r.left});
    }
    return r;
}

std::optional<double> tickVolume(std::optional<std::int64_t> before, std::int64_t after)
{
    // The equality test keeps a redraw within the same second silent. Going from 7 to 6 gives 0.6,
    // and from 6 to 5 gives 1.0.
    if (!before || *before == after || after < 1 || after > kUrgentSeconds) {
        return std::nullopt;
    }
    return after >= 6 ? 0.6 : 1.0;
}

std::optional<TimeBankButton> timeBankButton(const TableState& state)
{
    // Without a running clock there is nothing to extend, so the button needs turnSecondsLeft as
    // well as a bank. The 20 seconds are only wording here; this function adds no time.
    if (state.phase.kind != PhaseInfo::Case::myTurn || !state.turnSecondsLeft || state.timeBanksLeft < 1) {
        return std::nullopt;
    }
    return TimeBankButton{
        trf("+%llds · %lld", {kTimeBankSecondsShown, state.timeBanksLeft}),
        trf("Use a time bank: %lld more seconds, %lld left", {kTimeBankSecondsShown, state.timeBanksLeft}),
    };
}

ActionAreaCase actionAreaCase(const TableState& state, bool watched, bool canPreActNow)
{
    if (watched) return ActionAreaCase::watchBar;
    // The order of these tests matters. A picture with no seats in it yet is not taken for a
    // watcher's and falls through to the later cases.
    if (!state.mySeat && !state.seats.empty()) return ActionAreaCase::watcherControls;
    // Comes before busted, so a player who already has a place sees the end of the game rather
    // than the busted panel once the game is over.
    if (state.phase.kind == PhaseInfo::Case::gameOver) return ActionAreaCase::gameOver;
    if (state.myPlace && state.mode.isSitAndGo()) return ActionAreaCase::busted;
    if (state.needsRebuy) return ActionAreaCase::outOfChips;
    if (state.phase.kind == PhaseInfo::Case::myTurn) {
        return state.options ? ActionAreaCase::actionBar : ActionAreaCase::empty;
    }
    if (state.phase.kind == PhaseInfo::Case::handOver) return ActionAreaCase::countdown;
    return canPreActNow ? ActionAreaCase::preActions : ActionAreaCase::placeholder;
}

Countdown nextHandCountdown(const TableState& state, double secondsSinceReceived)
{
    Countdown c;
    // A missing nextHandIn counts as 0, so the text is "Dealing…" rather than a number.
    c.left = secondsLeftAfter(state.nextHandIn.value_or(0), secondsSinceReceived);
    c.text = c.left == 0 ? tr("Dealing…") : trf("Next hand in %lld", {c.left});
    c.dealNow = !state.multiplayer;
    return c;
}

} // namespace parlorix
