/*
 * Runs a round as a chain of delayed steps: countdown, deal, turns, dealer, settlement.
 * state_.round holds the cards before they appear on the table; dealt and dealerShown only control
 * how many are shown. Moves by the local player, friends, computers and expired clocks go through
 * applyAction on the host, which passes control to nextTurn. task_ holds the pending step, so
 * starting a turn cancels it first. A guest runs little of this: dealMeIn, act and moreTime send
 * messages, and the host's snapshots bring the outcome.
 */
#include "blackjack/blackjack_session.hpp"

#include "core/localizer.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

namespace {

constexpr double kCountdownSeconds = 20;

bool contains(const std::vector<BJ::Action>& actions, BJ::Action a)
{
    return std::find(actions.begin(), actions.end(), a) != actions.end();
}

BlackjackServices::Cue cueFor(BJ::Action a)
{
    return a == BJ::Action::stand ? BlackjackServices::Cue::check : BlackjackServices::Cue::deal;
}

} // namespace

void BlackjackSession::dealMeIn()
{
    if (!canBet()) return;
    // The star is taken before any state changes; staked_ records what was paid, for bookRound or
    // refundStake to settle.
    if (!chips_->spend(1)) return;
    staked_ = 1;
    state_.notice.reset();
    if (isGuest()) {
        state_.ready[1] = true;
        state_.bets[1] = 1;
        sendAction(BlackjackAction::readyWith(1));
        services_.play(BlackjackServices::Cue::chip, 0, 1);
        notify();
        return;
    }
    placeBet(1, 1);
}

void BlackjackSession::placeBet(int seat, std::int64_t bet)
{
    if (!isBetweenRounds(state_.stage) || seat < 0 || seat > 2) return;
    state_.bets[static_cast<std::size_t>(seat)] = bet;
    state_.ready[static_cast<std::size_t>(seat)] = true;
    publish();
    notify();
    // Last, because it may start the round straight away with this bet.
    checkReady();
}

// Waits for people only; computer seats do not hold up a deal. The first call that finds someone
// missing starts a 20 second countdown, and later calls leave it running: a second friend ready
// after 12 seconds still leaves 8 for the third.
void BlackjackSession::checkReady()
{
    if (!isBetweenRounds(state_.stage)) return;
    bool allReady = true;
    for (int s = 0; s < 3; ++s) {
        if (isPersonSeat(s) && !state_.ready[static_cast<std::size_t>(s)]) allReady = false;
    }
    if (allReady) {
        startRound();
        return;
    }
    if (betTask_.isPending()) return;
    state_.secondsLeft = static_cast<std::int64_t>(kCountdownSeconds);
    publish();
    notify();
    betDeadline_ = scheduler_.now() + seconds(kCountdownSeconds);
    betTick();
}

void BlackjackSession::betTick()
{
    betTask_ = startTask(scheduler_, std::chrono::milliseconds(250), [this] {
        const Duration left = betDeadline_ - scheduler_.now();
        if (left <= Duration::zero()) {
            state_.secondsLeft.reset();
            startRound();
            return;
        }
        // Rounds up, so 18.75 seconds left show as 19 and the last second shows as 1. The tiny
        // subtraction keeps a rounding error just above 19 from showing as 20.
        const auto whole = static_cast<std::int64_t>(std::ceil(toSeconds(left) - 1e-9));
        if (state_.secondsLeft != whole) {
            state_.secondsLeft = std::max<std::int64_t>(whole, 0);
            publish();
            notify();
        }
        betTick();
    });
}

void BlackjackSession::startRound()
{
    betTask_.cancel();
    state_.secondsLeft.reset();
    if (watch_) {
        botBets_ = {1, 1, 1};
        state_.bets = botBets_;
    }
    // A person who is not ready gets a wager of 0 and sits out; computer seats use botBets_. If
    // all three are 0, no round starts.
    std::vector<std::int64_t> wagers(3, 0);
    for (std::size_t s = 0; s < 3; ++s) {
        if (watch_ || state_.seatIsBot[s]) wagers[s] = botBets_[s];
        else wagers[s] = state_.ready[s] ? state_.bets[s] : 0;
    }
    if (std::none_of(wagers.begin(), wagers.end(), [](std::int64_t w) { return w > 0; })) {
        notify();
        return;
    }
    // Checked before the deal, so the shoe is not rebuilt mid-round. With 6 decks the limit is 312
    // / 4 = 78 cards left.
    if (shoe_.count() <= shoe_.decks * 52 / 4) {
        shoe_.rebuild();
        services_.play(BlackjackServices::Cue::shuffle, 0, 1);
        say(tr("New shoe."));
    }
    state_.results.clear();
    state_.resultsBySeat = {{}, {}, {}};
    state_.notice.reset();
    ++state_.roundNumber;
    state_.round = BlackjackRound::deal(wagers, shoe_);
    state_.stage = Stage::dealing;
    state_.dealt = 0;
    state_.dealerShown = 1;
    state_.dealerMood = Mood::calm;
    publish();
    notify();
    task_.cancel();
    dealStep();
}

// The cards are already in the round; each step shows one more entry of dealOrder. Eight entries
// take eight steps, then afterDeal follows a short pause.
void BlackjackSession::dealStep()
{
    task_ = after(pace(0.24), [this] {
        if (!state_.round) return;
        ++state_.dealt;
        services_.play(BlackjackServices::Cue::deal, 0, 0.6);
        publish();
        notify();
        if (state_.dealt < static_cast<std::int64_t>(state_.round->dealOrder.size())) {
            dealStep();
        } else {
            task_ = after(pace(0.3), [this] { afterDeal(); });
        }
    });
}

void BlackjackSession::scheduleNextRound(double secs)
{
    task_.cancel();
    task_ = after(watch_ ? watch_->scaledDelay(secs) : secs, [this] {
        if (watch_) startRound();
    });
}

void BlackjackSession::afterDeal()
{
    if (!state_.round) return;
    const auto& r = *state_.round;
    if (!watch_ && r.seats.size() > 1 && !r.seats[1].hands.empty() && BJ::isNatural(r.seats[1].hands[0].cards)) {
        showBanner(GameBanner(tr("Natural 21!"), "sparkle", kGold));
        services_.play(BlackjackServices::Cue::win, 0, 1);
    }
    // A dealer natural ends the round before any turn and skips the reveal steps; finishRound
    // shows the remaining dealer cards.
    if (r.dealerHasNatural()) {
        say(tr("Dealer has a natural 21."));
        state_.dealerMood = Mood::surprised;
        state_.stage = Stage::settled;
        finishRound();
        return;
    }
    nextTurn();
}

// Called after the deal and after each move. Clocks and the pending step are stopped first, so
// nothing left from the last turn can act in the new one.
void BlackjackSession::nextTurn()
{
    clock_.stop();
    net_.remoteClock().stop();
    task_.cancel();
    if (!state_.round) return;
    const auto phase = state_.round->phase;
    if (!phase.isPlaying()) {
        state_.stage = Stage::dealer;
        publish();
        notify();
        task_ = after(pace(0.5), [this] { revealHoleCard(); });
        return;
    }
    state_.stage = Stage::playing;
    publish();
    notify();
    const int s = phase.seat;
    if (isRemoteSeat(s)) {
        // The host times the friend. On expiry the round is read again and the hand now in play
        // stands.
        net_.remoteClock().start(static_cast<double>(services_.settings().soloClock()), false, [this] {
            const auto& round = state_.round;
            if (round && round->phase.isPlaying() && isRemoteSeat(round->phase.seat)) {
                applyAction(BJ::Action::stand, round->phase.seat, round->phase.hand);
            }
        });
    } else if (s == 1 && !watch_) {
        services_.play(BlackjackServices::Cue::turn, 0, 1);
        clock_.start(0, true, [this] {
            if (canAct() && state_.round->phase.isPlaying()) {
                showBanner(GameBanner(tr("Time's up · stand"), "clock.badge.exclamationmark", kViolet));
                applyAction(BJ::Action::stand, 1, state_.round->phase.hand);
            }
        });
    } else {
        task_ = after(pace(s == 1 ? 0.6 : 0.9), [this] { decideForComputer(); });
    }
}

void BlackjackSession::decideForComputer()
{
    if (!state_.round || !state_.round->phase.isPlaying() || state_.round->dealer.empty()) return;
    const auto& r = *state_.round;
    const int s = r.phase.seat;
    const int h = r.phase.hand;
    const BJHand& hand = r.seats[static_cast<std::size_t>(s)].hands[static_cast<std::size_t>(h)];
    const auto legal = r.legalActions(s, h);
    // Uses just the dealer's first card, the one on show, though the round holds the others too.
    BJ::Action a = BJ::basicStrategy(hand.cards, r.dealer.front().rank, legal);
    // An easy computer sometimes draws to a stiff hand it should stand on.
    if (difficulty_ == Difficulty::easy && state_.seatIsBot[static_cast<std::size_t>(s)] &&
        !watch_ && a == BJ::Action::stand && BJ::total(hand.cards).total <= 16) {
        // A 13 on which the strategy stands is hit about three times in ten; 17 and above are left
        // alone.
        if (uniform() < 0.3 && contains(legal, BJ::Action::hit)) a = BJ::Action::hit;
    }
    applyAction(a, s, h);
}

std::optional<std::string> BlackjackSession::act(BJ::Action action)
{
    if (!canAct() || !state_.round || !state_.round->phase.isPlaying()) return tr("Not your turn.");
    if (!contains(localActions(), action)) return tr("That is not available now.");
    const int hand = state_.round->phase.hand;
    // Doubling costs a second stake equal to the hand's bet, paid before the move goes out. With a
    // bet of 1, staked_ rises from 1 to 2, so settlement covers both. If the wallet refuses, the
    // hand is unchanged and the clock keeps running.
    if (action == BJ::Action::double_) {
        const std::int64_t stake = state_.round->seats[1].hands[static_cast<std::size_t>(hand)].bet;
        if (!chips_->spend(stake)) {
            state_.notice = tr("Not enough stars to go big.");
            if (services_.settings().hapticsOn()) services_.levelHaptic();
            notify();
            return state_.notice;
        }
        staked_ += stake;
    }
    clock_.stop();
    state_.notice.reset();
    if (isGuest()) {
        sendAction(BlackjackAction::act(action));
        services_.play(cueFor(action), 0, 1);
        notify();
        return std::nullopt;
    }
    applyAction(action, 1, hand);
    return std::nullopt;
}

void BlackjackSession::setNotice(std::string text)
{
    state_.notice = std::move(text);
    notify();
}

void BlackjackSession::moreTime()
{
    if (!canAct()) return;
    clock_.extend(15);
    // The host's clock decides the time-out, so extending the guest's own is not enough.
    if (isGuest()) sendAction(BlackjackAction::moreTime());
}

// Does not check the move against the legal list; act and applyRemoteAction do that beforehand.
// The new state is published before nextTurn moves the round on.
void BlackjackSession::applyAction(BJ::Action action, int seat, int hand)
{
    if (!state_.round) return;
    state_.round->apply(action, seat, hand);
    publish();
    notify();
    services_.play(cueFor(action), 0, 1);
    if (seat == 1 && !watch_) {
        const auto& hands = state_.round->seats[1].hands;
        if (!hands.empty()) {
            const auto i = std::min(static_cast<std::size_t>(std::max(hand, 0)), hands.size() - 1);
            const int total = BJ::total(hands[i].cards).total;
            if (total == 21) {
                say(tr("Twenty-one!"));
            } else if (total > 21) {
                showBanner(GameBanner(tr("Bust"), "xmark.octagon.fill", kViolet));
                say(tr("Too many."));
                state_.dealerMood = Mood::surprised;
                notify();
            }
        }
    }
    nextTurn();
}

void BlackjackSession::revealHoleCard()
{
    if (!state_.round) return;
    services_.play(BlackjackServices::Cue::flip, 0, 1);
    state_.dealerShown = 2;
    publish();
    notify();
    revealDealerCards();
}

// The dealer's cards are already drawn, so this only shows them one by one. With four cards it
// starts at 2, waits twice, then settles after a last pause.
void BlackjackSession::revealDealerCards()
{
    if (!state_.round) return;
    if (state_.dealerShown < static_cast<std::int64_t>(state_.round->dealer.size())) {
        task_ = after(pace(0.7), [this] {
            ++state_.dealerShown;
            services_.play(BlackjackServices::Cue::deal, 0, 1);
            publish();
            notify();
            revealDealerCards();
        });
        return;
    }
    task_ = after(pace(0.5), [this] {
        if (!state_.round) return;
        const int total = BJ::total(state_.round->dealer).total;
        if (total <= 21) {
            say(trf("Dealer has %lld.", {static_cast<long long>(total)}));
        } else {
            say(tr("Dealer busts."));
            state_.dealerMood = Mood::surprised;
        }
        state_.stage = Stage::settled;
        finishRound();
    });
}

void BlackjackSession::finishRound()
{
    if (!state_.round) return;
    const auto& r = *state_.round;
    state_.dealerShown = static_cast<std::int64_t>(r.dealer.size());
    for (int s = 0; s < 3; ++s) state_.resultsBySeat[static_cast<std::size_t>(s)] = r.results(s);
    state_.results = state_.resultsBySeat[1];
    if (!watch_) {
        std::int64_t net = 0;
        for (const BJResult& res : state_.results) net += res.net;
        bookRound(net);
    }
    shoe_ = r.shoe;
    // People must place a new bet for the next round; computer seats, and all seats in watch mode,
    // are ready at once.
    for (std::size_t s = 0; s < 3; ++s) state_.ready[s] = watch_ || state_.seatIsBot[s];
    // Every friend sees the settled round from the seat that played it (and books it there)
    // before the queue sits down: a friend who gave the seat up during the round would
    // otherwise get the settlement as a watcher and lose the stake.
    if (!queue_.empty()) publish();
    seatQueuedPlayers();
    // Runs after the queue, since a friend may just have taken a computer's place; the publish
    // below then sends the new seating.
    refreshComputerSeats();
    publish();
    notify();
    if (watch_) scheduleNextRound(6);
}

} // namespace parlorix
