/*
 * Chooses a computer player's action from a simulated equity and a few random draws. botDecision
 * blurs the equity, compares it with an even share among the players still in, and then takes one
 * of two paths: check or bet when checking is free, otherwise raise, call or fold by the pot odds.
 * Bets and raises go through botRaiseTo, which makes the amount legal.
 */
#include "poker/bot_decision.hpp"

#include "poker/equity.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

DifficultyTuning DifficultyTuning::of(Difficulty d)
{
    switch (d) {
    case Difficulty::easy: return {150, 0.14, 0.8, true};
    case Difficulty::normal: return {350, 0.06, 0.8, true};
    case Difficulty::hard: return {700, 0.02, 1.4, false};
    }
    return {};
}

PokerAction botRaiseTo(const HoldemHand& hand, const ActionOptions& o, double size)
{
    std::int64_t x = hand.currentBet + static_cast<std::int64_t>(std::trunc(std::max(size, 0.0)));
    // The maximum is applied last, so it wins when a short stack cannot reach the minimum raise.
    x = std::min(std::max(x, o.minRaiseTo), o.maxRaiseTo);
    const std::int64_t m = hand.smallBlind >= 2 ? hand.smallBlind : 1;
    // Rounds down to a multiple of m: with a bet of 40, size 33.7 and small blind 5, 73 becomes
    // 70. Adding m before the second remainder keeps the result from going negative.
    x = x - (x % m + m) % m;
    // Rounding down can fall below the minimum: if that was 72, the 70 goes back up to 72.
    x = std::min(std::max(x, o.minRaiseTo), o.maxRaiseTo);
    return PokerAction::raise(x);
}

PokerAction botDecision(const HoldemHand& hand, std::int64_t seat, Difficulty difficulty,
                        SeededGenerator& generator, double looseness, double aggression, double bluff)
{
    if (!hand.toAct) {
        return PokerAction::check();
    }
    const auto opts = hand.options();
    const ActionOptions o = opts.value_or(ActionOptions{});
    const DifficultyTuning tuning = DifficultyTuning::of(difficulty);
    const auto self = static_cast<std::size_t>(seat);
    const Seat empty;
    // A seat outside the table, negative ones included after the cast, reads as an empty seat.
    const Seat& me = self < hand.seats.size() ? hand.seats[self] : empty;

    std::int64_t opponents = 0;
    for (std::size_t i = 0; i < hand.seats.size(); ++i) {
        if (i != self && hand.seats[i].inHand && !hand.seats[i].folded) {
            ++opponents;
        }
    }
    // At least one opponent is assumed, which keeps the even share at one half or less.
    const std::int64_t n = opponents == 0 ? 1 : opponents;

    // Draw order matters for seeded replays: simulation, noise, r, and r2 only where a large bet
    // or raise is made.
    double e = estimateEquity(me.hole, hand.board, n, tuning.rounds, generator);
    e += generator.nextDoubleClosed(-tuning.noise, tuning.noise);
    const double pot = static_cast<double>(hand.pot());
    const double r = generator.nextDouble(0, 1);
    // Against two opponents an even share is 1/3, so an equity of 0.5 is an edge of about 0.17.
    const double edge = e - 1.0 / static_cast<double>(n + 1);
    const double base = std::max(pot, static_cast<double>(hand.bigBlind));

    if (o.canCheck) {
        if (!o.canRaise) {
            return PokerAction::check();
        }
        if (edge > 0.28 && r < 0.6 * aggression + 0.4) {
            const double r2 = generator.nextDouble(0, 1);
            return botRaiseTo(hand, o, base * (0.5 + 0.5 * r2));
        }
        // The same r is used again: a strong hand that missed the looser test above also misses
        // this one and checks.
        if (edge > 0.12 && r < 0.5 * aggression + 0.2) {
            return botRaiseTo(hand, o, base * 0.35);
        }
        if (edge < 0.05 && n <= 2 && hand.street != Street::preflop && r < bluff * tuning.bluffFactor) {
            return botRaiseTo(hand, o, base * 0.5);
        }
        return PokerAction::check();
    }

    const auto k = static_cast<double>(o.callAmount);
    // The margin is what equity must show beyond the pot odds; it grows before the flop, for calls
    // of 40% or more of the seat's chips, and for calls above six big blinds.
    double margin = looseness;
    if (hand.street == Street::preflop) {
        margin += 0.04;
    }
    if (k >= 0.4 * static_cast<double>(me.stack + me.bet)) {
        margin += 0.06;
    }
    if (k > 6.0 * static_cast<double>(hand.bigBlind)) {
        margin += 0.03;
    }
    if (o.canRaise && edge > 0.3 && r < 0.7 * aggression + 0.25) {
        const double r2 = generator.nextDouble(0, 1);
        return botRaiseTo(hand, o, base * (0.75 + 0.5 * r2));
    }
    const double q = k / (k + pot);
    // Calling 20 into a pot of 60 gives q = 0.25, so a margin of 0.02 asks for an equity of 0.27.
    // Below q = 0.12, a draw can allow the call whatever the equity.
    if (margin + q <= e || (q < 0.12 && r < 2 * looseness + 0.25 && tuning.cheapCalls)) {
        return PokerAction::call();
    }
    return PokerAction::fold();
}

} // namespace parlorix
