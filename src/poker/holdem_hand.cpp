/*
 * Plays one hand of hold'em from the blinds to the payout, driven by one call of start() and then
 * act() for each decision. An action is corrected, applied and handed to afterAction(), which
 * passes the turn on, opens the next street or ends the hand in finish(). toAct holds the seat
 * whose decision is awaited; while it is empty, or once result is set, actions are ignored. Chips
 * put in are counted in bet for the street and in committed for the whole hand, and the pots are
 * built from committed alone.
 */
#include "poker/holdem_hand.hpp"

#include <algorithm>
#include <numeric>

namespace parlorix {

// Clears what an earlier hand left in the seats but keeps their stacks. A seat without chips sits
// the hand out yet keeps its place, so seat numbers remain valid indexes.
HoldemHand::HoldemHand(std::vector<Seat> seatList, std::int64_t buttonSeat, std::int64_t small,
                       std::int64_t big, Deck shuffled)
    : seats(std::move(seatList)), button(buttonSeat), smallBlind(small), bigBlind(big),
      minRaise(big), deck(std::move(shuffled))
{
    for (Seat& s : seats) {
        s.hole.clear();
        s.bet = 0;
        s.committed = 0;
        s.folded = false;
        s.allIn = false;
        s.hasActed = false;
        s.canRaise = true;
        s.inHand = s.stack > 0;
    }
}

// Wraps around the table, also from a negative seat: with six seats, -1 counts as 5, and one step
// after 5 is 0. There must be at least one seat, as the count is the divisor.
std::size_t HoldemHand::after(std::int64_t seat, std::size_t steps) const
{
    const auto n = static_cast<std::int64_t>(count());
    const std::int64_t base = ((seat % n) + n) % n;
    return static_cast<std::size_t>((base + static_cast<std::int64_t>(steps)) % n);
}

bool HoldemHand::active(std::size_t i) const
{
    const Seat& s = seats[i];
    return s.inHand && !s.folded && !s.allIn;
}

std::size_t HoldemHand::activeCount() const
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < count(); ++i) n += active(i) ? 1 : 0;
    return n;
}

// Tries each seat once in table order; the starting seat comes last, so it is found only when no
// other fits.
template <typename Pred>
std::optional<std::size_t> HoldemHand::firstAfter(std::int64_t from, Pred pred) const
{
    for (std::size_t k = 1; k <= count(); ++k) {
        const std::size_t i = after(from, k);
        if (pred(i)) return i;
    }
    return std::nullopt;
}

std::optional<Card> HoldemHand::draw()
{
    if (deck.cards.empty()) return std::nullopt;
    const Card c = deck.cards.back();
    deck.cards.pop_back();
    return c;
}

// Moves chips from the stack into the bet. The caller must cap the amount at the stack, so that a
// spent stack ends at exactly 0 and the seat becomes all-in.
void HoldemHand::commit(std::size_t i, std::int64_t amount)
{
    Seat& s = seats[i];
    s.stack -= amount;
    s.bet += amount;
    s.committed += amount;
    if (s.stack == 0) s.allIn = true;
}

void HoldemHand::postBlind(std::size_t i, std::int64_t blind)
{
    // A stack of 60 facing a blind of 100 posts 60 and is all-in; a negative blind posts nothing.
    commit(i, std::min(seats[i].stack, std::max<std::int64_t>(blind, 0)));
}

void HoldemHand::start()
{
    const auto dealtIn = std::count_if(seats.begin(), seats.end(), [](const Seat& s) { return s.inHand; });
    // Needs two seats with chips and deals only once: events is filled below, so a second call
    // does nothing.
    if (dealtIn < 2 || result || !events.empty()) return;
    auto inHand = [this](std::size_t i) { return seats[i].inHand; };

    std::size_t sb;
    const std::size_t buttonSeat = after(button, 0);
    // With two players the button posts the small blind and the other seat the big one.
    if (dealtIn == 2 && seats[buttonSeat].inHand) {
        sb = buttonSeat;
    } else {
        sb = *firstAfter(button, inHand);
    }
    const std::size_t bb = *firstAfter(static_cast<std::int64_t>(sb), inHand);
    smallBlindSeat = static_cast<std::int64_t>(sb);
    bigBlindSeat = static_cast<std::int64_t>(bb);

    postBlind(sb, smallBlind);
    postBlind(bb, bigBlind);
    // The price to stay in is the full big blind even when its poster was short: with a blind of
    // 100 and only 60 posted, the others still face 100.
    currentBet = std::max({bigBlind, seats[sb].bet, seats[bb].bet});
    events.push_back(HandEvent::blinds(seats[sb].bet, seats[bb].bet));

    for (int round = 0; round < 2; ++round) {
        for (std::size_t k = 1; k <= count(); ++k) {
            Seat& s = seats[after(button, k)];
            // The test is inHand and not active(), since a seat put all-in by its blind still gets
            // cards.
            if (!s.inHand) continue;
            if (const auto c = draw()) s.hole.push_back(*c);
        }
    }
    events.push_back(HandEvent::dealt());

    const auto first = firstAfter(bigBlindSeat, [this](std::size_t i) { return active(i); });
    toAct = first ? std::optional<std::int64_t>(static_cast<std::int64_t>(*first)) : std::nullopt;
    checkRunout();
}

bool HoldemHand::nothingToDecide() const
{
    const std::size_t n = activeCount();
    if (n >= 2) return false;
    if (n == 0) return true;
    // One player with chips left against all-in players: once that player has matched the
    // most any live opponent put in, a call adds nothing anyone could win from them and a
    // fold would only throw chips away, so there is no decision to ask for. The current bet
    // may stand higher (a big blind short of the small blind, a raiser who folded), but no
    // live seat faces it.
    const auto only = *firstAfter(0, [this](std::size_t i) { return active(i); });
    std::int64_t highest = 0;
    for (std::size_t k = 0; k < count(); ++k) {
        if (k != only && seats[k].inHand && !seats[k].folded) highest = std::max(highest, seats[k].bet);
    }
    // With 100 in front of the last active seat and 60 as the highest live opposing bet, nothing
    // is left to decide; with only 40 in front, that seat must still call or fold.
    return seats[only].bet >= highest;
}

bool HoldemHand::opponentCanCall(std::size_t seat) const
{
    for (std::size_t k = 0; k < count(); ++k) {
        if (k != seat && active(k)) return true;
    }
    return false;
}

void HoldemHand::checkRunout()
{
    if (toAct && !nothingToDecide()) return;
    nextStreet();
}

std::optional<ActionOptions> HoldemHand::options() const
{
    if (!toAct || result) return std::nullopt;
    const Seat& s = seats[static_cast<std::size_t>(*toAct)];
    const std::int64_t toCall = currentBet - s.bet;
    // The smallest full raise, as a total for the street: a bet of 300 with minRaise 200 gives
    // 500. Without a bet, the big blind is the least opening. isLegal() repeats this formula, and
    // the two must stay in step.
    const std::int64_t target = currentBet != 0 ? currentBet + minRaise : bigBlind;
    ActionOptions o;
    o.canCheck = s.bet == currentBet;
    o.callAmount = std::min(s.stack, toCall);
    // A raise nobody can answer (every opponent left is all-in) is no option: it could only
    // come back uncalled.
    o.canRaise = s.canRaise && s.stack > toCall && opponentCanCall(static_cast<std::size_t>(*toAct));
    // A stack too short for the target may still go all-in: with 400 in total against a target of
    // 500, both limits are 400.
    o.minRaiseTo = std::min(s.bet + s.stack, target);
    o.maxRaiseTo = s.bet + s.stack;
    return o;
}

bool HoldemHand::isLegal(const PokerAction& action) const
{
    if (!toAct || result) return false;
    const Seat& s = seats[static_cast<std::size_t>(*toAct)];
    const std::int64_t toCall = currentBet - s.bet;
    const std::int64_t target = currentBet != 0 ? currentBet + minRaise : bigBlind;
    switch (action.kind) {
    case PokerAction::Kind::fold: return true;
    case PokerAction::Kind::check: return s.bet == currentBet;
    case PokerAction::Kind::call: return s.bet != currentBet && std::min(s.stack, toCall) > 0;
    case PokerAction::Kind::raise:
        return action.to <= s.bet + s.stack && action.to >= std::min(s.bet + s.stack, target) &&
               currentBet < s.bet + s.stack && toCall < s.stack && s.canRaise &&
               opponentCanCall(static_cast<std::size_t>(*toAct));
    }
    return false;
}

// Turns an illegal request into an allowed one instead of refusing it. A raise to 350 where 500 is
// the minimum becomes 500; where raising is closed, it becomes a call or a check. A check facing a
// bet folds. A seat must be to act, because options() is read without a test.
PokerAction HoldemHand::corrected(const PokerAction& action) const
{
    if (isLegal(action)) return action;
    const ActionOptions o = *options();
    switch (action.kind) {
    case PokerAction::Kind::raise:
        if (o.canRaise) return PokerAction::raise(std::clamp(action.to, o.minRaiseTo, o.maxRaiseTo));
        if (!o.canCheck && o.callAmount > 0) return PokerAction::call();
        if (o.canCheck) return PokerAction::check();
        return PokerAction::fold();
    case PokerAction::Kind::call: return o.canCheck ? PokerAction::check() : PokerAction::fold();
    case PokerAction::Kind::check:
    case PokerAction::Kind::fold: break;
    }
    return PokerAction::fold();
}

void HoldemHand::act(const PokerAction& requested)
{
    if (!toAct || result) return;
    const auto i = static_cast<std::size_t>(*toAct);
    const PokerAction action = corrected(requested);
    Seat& s = seats[i];
    std::int64_t amount = 0;
    switch (action.kind) {
    case PokerAction::Kind::fold:
        s.folded = true;
        s.hasActed = true;
        break;
    case PokerAction::Kind::check: s.hasActed = true; break;
    case PokerAction::Kind::call:
        amount = std::min(s.stack, currentBet - s.bet);
        commit(i, amount);
        s.hasActed = true;
        break;
    case PokerAction::Kind::raise: {
        const std::int64_t x = action.to;
        // The raise names the street's total, so only the part beyond the present bet leaves the
        // stack.
        amount = x - s.bet;
        commit(i, amount);
        if (x > currentBet) {
            // From a bet of 200 with minRaise 200, a raise to 600 adds 400, and the next full
            // raise goes to 1000. An all-in to 300 adds only 100, so minRaise stays 200.
            const std::int64_t increment = x - currentBet;
            const bool full = increment >= minRaise;
            if (full) minRaise = increment;
            for (std::size_t k = 0; k < count(); ++k) {
                if (k == i || !active(k)) continue;
                if (full) {
                    seats[k].canRaise = true;
                } else if (seats[k].hasActed) {
                    // An all-in short of a full raise does not reopen the betting for
                    // players who have already acted: they may only call or fold.
                    seats[k].canRaise = false;
                }
                seats[k].hasActed = false;
            }
            currentBet = x;
        }
        s.hasActed = true;
        break;
    }
    }
    // Recorded before the turn moves on, so the action stands ahead of any street or win it brings
    // about.
    events.push_back(HandEvent::acted(static_cast<std::int64_t>(i), action, amount, s.allIn));
    afterAction(i);
}

// A matched bet is not enough, the seat must also have acted: this gives the big blind its turn
// before the flop when the others just call.
bool HoldemHand::roundComplete() const
{
    for (std::size_t i = 0; i < count(); ++i) {
        if (active(i) && !(seats[i].hasActed && seats[i].bet == currentBet)) return false;
    }
    return true;
}

void HoldemHand::afterAction(std::size_t i)
{
    const auto remaining = std::count_if(seats.begin(), seats.end(),
                                         [](const Seat& s) { return s.inHand && !s.folded; });
    if (remaining == 1) {
        finish(false);
        return;
    }
    if (roundComplete() || nothingToDecide()) {
        nextStreet();
        return;
    }
    const auto next = firstAfter(static_cast<std::int64_t>(i), [this](std::size_t k) {
        return active(k) && !(seats[k].hasActed && seats[k].bet >= currentBet);
    });
    if (next) {
        toAct = static_cast<std::int64_t>(*next);
    } else {
        toAct.reset();
        nextStreet();
    }
}

void HoldemHand::nextStreet()
{
    // A run-out repeats this step street by street until the showdown.
    for (;;) {
        // Only the street's values are reset; committed, folded and allIn last for the whole hand.
        for (Seat& s : seats) {
            s.bet = 0;
            s.hasActed = false;
            s.canRaise = true;
        }
        currentBet = 0;
        minRaise = bigBlind;
        std::size_t cards = 0;
        switch (street) {
        case Street::preflop: cards = 3; street = Street::flop; break;
        case Street::flop: cards = 1; street = Street::turn; break;
        case Street::turn: cards = 1; street = Street::river; break;
        case Street::river:
        case Street::showdown: finish(true); return;
        }
        for (std::size_t k = 0; k < cards; ++k) {
            if (const auto c = draw()) board.push_back(*c);
        }
        events.push_back(HandEvent::street(street));
        // With fewer than two seats able to bet, the loop deals on at once and leaves through
        // finish() after the river.
        if (activeCount() >= 2) break;
    }
    const auto dealtIn = std::count_if(seats.begin(), seats.end(), [](const Seat& s) { return s.inHand; });
    // With two dealt in, the search starts behind the small blind, so the big blind acts first;
    // otherwise it starts behind the button. Two or more seats are active here, so one is found.
    const std::int64_t from = dealtIn == 2 ? smallBlindSeat : button;
    toAct = static_cast<std::int64_t>(*firstAfter(from, [this](std::size_t i) { return active(i); }));
}

std::int64_t HoldemHand::pot() const
{
    return std::accumulate(seats.begin(), seats.end(), std::int64_t{0},
                           [](std::int64_t sum, const Seat& s) { return sum + s.committed; });
}

// Cuts the commitments into layers. With 100, 300 and 300 live and 50 folded, the first layer is
// 100 high and holds 350 for three seats; the second takes 200 from each of two seats and holds
// 400. Folded seats pay into the layers but neither set their height nor share in them.
std::vector<HoldemHand::Pot> HoldemHand::buildPots(std::vector<std::int64_t> c, const std::vector<bool>& out)
{
    std::vector<Pot> pots;
    const std::size_t n = c.size();
    auto isOut = [&](std::size_t k) { return k < out.size() && out[k]; };
    for (;;) {
        if (std::none_of(c.begin(), c.end(), [](std::int64_t v) { return v > 0; })) break;
        Pot pot;
        std::int64_t level = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (isOut(k) || c[k] <= 0) continue;
            pot.eligible.push_back(static_cast<std::int64_t>(k));
            level = pot.eligible.size() == 1 ? c[k] : std::min(level, c[k]);
        }
        if (pot.eligible.empty()) break;
        for (std::size_t k = 0; k < n; ++k) {
            const std::int64_t take = std::clamp<std::int64_t>(c[k], 0, level);
            pot.amount += take;
            c[k] -= take;
        }
        pots.push_back(std::move(pot));
    }
    // What remains came from folded seats that put in more than any live one: with 100 and 100
    // live and 150 folded, the last 50 join the pot of 300.
    std::int64_t left = 0;
    for (std::int64_t v : c) left += std::max<std::int64_t>(v, 0);
    if (left > 0) {
        if (pots.empty()) {
            // Only when nobody still in put a chip in (blinds of 0): the chips go to the seats
            // still in rather than vanish.
            Pot pot;
            for (std::size_t k = 0; k < n; ++k) {
                if (!isOut(k)) pot.eligible.push_back(static_cast<std::int64_t>(k));
            }
            if (pot.eligible.empty()) return pots;
            pots.push_back(std::move(pot));
        }
        pots.back().amount += left;
    }
    return pots;
}

void HoldemHand::finish(bool showdown)
{
    if (showdown) {
        while (board.size() < 5) {
            const auto c = draw();
            if (!c) break;
            board.push_back(*c);
        }
        street = Street::showdown;
    }
    toAct.reset();

    std::vector<std::int64_t> committed;
    std::vector<bool> out;
    for (const Seat& s : seats) {
        committed.push_back(s.committed);
        out.push_back(!s.inHand || s.folded);
    }
    const auto pots = buildPots(committed, out);

    HandResult r;
    r.wentToShowdown = showdown;
    if (showdown) {
        for (std::size_t k = 0; k < count(); ++k) {
            const Seat& s = seats[k];
            if (!s.inHand || s.folded) continue;
            std::vector<Card> cards = s.hole;
            cards.insert(cards.end(), board.begin(), board.end());
            r.shown[static_cast<std::int64_t>(k)] = HandValue::evaluate(cards);
        }
    }

    std::vector<std::int64_t> payout(count(), 0), won(count(), 0);
    for (const Pot& pot : pots) {
        std::vector<std::int64_t> winners;
        if (showdown) {
            HandValue best{0};
            for (std::int64_t k : pot.eligible) best = std::max(best, r.shown[k]);
            for (std::int64_t k : pot.eligible) {
                if (r.shown[k] == best) winners.push_back(k);
            }
        } else {
            winners = pot.eligible;
        }
        const auto w = static_cast<std::int64_t>(winners.size());
        const std::int64_t share = pot.amount / w;
        // A pot of 301 split between two gives 150 each and one chip over, which goes to the first
        // winner after the button. That is why the payout loop walks the table from there.
        std::int64_t remainder = pot.amount - share * w;
        // A pot with one eligible seat holds that seat's own excess coming back, whether the
        // others folded or could not match it: only the part of its commitment above
        // everyone else's. The rest are chips the others put in (and the seat's own chips
        // that matched them), and those are won.
        std::int64_t uncalled = 0;
        if (pot.eligible.size() == 1) {
            const auto only = static_cast<std::size_t>(pot.eligible.front());
            std::int64_t others = 0;
            for (std::size_t k = 0; k < count(); ++k) {
                if (k != only) others = std::max(others, committed[k]);
            }
            // With 500 from the last live seat and 200 and 50 from folded ones, the pot is 750 and
            // 300 of it was unmatched. The seat is paid all 750, but only 450 counts as won.
            uncalled = std::clamp<std::int64_t>(committed[only] - others, 0, pot.amount);
        }
        for (std::size_t k = 1; k <= count(); ++k) {
            const auto seat = static_cast<std::int64_t>(after(button, k));
            if (std::find(winners.begin(), winners.end(), seat) == winners.end()) continue;
            std::int64_t pay = share;
            if (remainder > 0) {
                ++pay;
                --remainder;
            }
            payout[static_cast<std::size_t>(seat)] += pay;
            won[static_cast<std::size_t>(seat)] += pay - uncalled;
        }
        r.awards.push_back(PotAward{pot.amount, pot.eligible, winners});
    }

    for (std::size_t k = 0; k < count(); ++k) {
        Seat& s = seats[k];
        s.bet = 0;
        if (!s.inHand) continue;
        s.stack += payout[k];
        // The committed chips left the stack earlier, so the payout is added whole and net sets it
        // against them: 750 paid on 500 committed is a gain of 250.
        r.net[static_cast<std::int64_t>(k)] = payout[k] - s.committed;
        // A seat that only gets its own excess back has won 0 and reports no win.
        if (won[k] >= 1) events.push_back(HandEvent::won(static_cast<std::int64_t>(k), won[k]));
    }
    result = std::move(r);
}

} // namespace parlorix
