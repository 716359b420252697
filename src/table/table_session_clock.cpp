/*
 * Gives the seat to act a deadline, lets time banks push it back, and checks or folds for a player
 * who lets it pass. The deadline, its total length and one timeout task are kept in step: whatever
 * moves the deadline also schedules the task again. The turn token ties a timeout to the turn it
 * was set for.
 */
#include "table/table_session.hpp"

#include "core/localizer.hpp"
#include "profile/settings_store.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

// Deadlines live on the scheduler's clock, which is steady: a change of the wall clock neither
// ends a turn early nor stretches it.

std::int64_t TableSession::turnSeconds(std::int64_t seat) const
{
    if (multiplayer) {
        return kMultiplayerClock;
    }
    if (seat >= 0 && seat < static_cast<std::int64_t>(players.size()) &&
        players[static_cast<std::size_t>(seat)].kind.isLocal()) {
        return services.settings->soloClock();
    }
    return 0;
}

void TableSession::startTurnClock(std::int64_t seat, std::int64_t token)
{
    timeoutTask_.cancel();
    const std::int64_t s = turnSeconds(seat);
    // No clock for this seat. The cleared deadline also makes useTimeBank() and resumeTurnClock()
    // do nothing.
    if (s < 1) {
        turnDeadline.reset();
        turnTotal = 0;
        return;
    }
    turnTotal = s;
    turnDeadline = scheduler_.now() + seconds(static_cast<double>(s));
    scheduleTimeout(seat, token, static_cast<double>(s));
}

void TableSession::scheduleTimeout(std::int64_t seat, std::int64_t token, double secondsLeft)
{
    // Replaces the earlier timeout, so a turn whose deadline moved is not ended at the old one. A
    // deadline already past gives a negative rest, raised to 0 below.
    timeoutTask_.cancel();
    timeoutTask_ = startTask(
        scheduler_, seconds(std::max(secondsLeft, 0.0)), [this, seat, token] { turnTimedOut(seat, token); },
        nullptr, weak());
}

void TableSession::turnTimedOut(std::int64_t seat, std::int64_t token)
{
    // A timeout from an earlier turn carries an old token and is ignored, even if the same seat is
    // to act again.
    if (token != turnToken || !seatIsToAct(seat)) {
        return;
    }
    appendLog(trf("%@ ran out of time", {players[static_cast<std::size_t>(seat)].name}));
    const auto o = hand->options();
    applyAction(o && o->canCheck ? PokerAction::check() : PokerAction::fold());
}

void TableSession::resumeTurnClock(std::int64_t seat, TimePoint deadline, std::int64_t total)
{
    if (!turnDeadline) {
        return;
    }
    turnDeadline = deadline;
    turnTotal = total;
    scheduleTimeout(seat, turnToken, toSeconds(deadline - scheduler_.now()));
    republish();
}

std::int64_t TableSession::timeBanksLeft(std::int64_t seat) const
{
    // Entries appear at first use, so a missing one means all 3 are left.
    const auto it = timeBanks.find(seat);
    return it == timeBanks.end() ? kTimeBanks : it->second;
}

void TableSession::useTimeBank(std::int64_t seat)
{
    if (!seatIsToAct(seat) || !turnDeadline) {
        return;
    }
    const std::int64_t left = timeBanksLeft(seat);
    if (left < 1) {
        return;
    }
    timeBanks[seat] = left - 1;
    *turnDeadline += seconds(static_cast<double>(kTimeBankSeconds));
    // The total grows with the deadline: 10 s left of 45 becomes 30 s left of 65.
    turnTotal += kTimeBankSeconds;
    scheduleTimeout(seat, turnToken, toSeconds(*turnDeadline - scheduler_.now()));
    republish();
}

} // namespace parlorix
