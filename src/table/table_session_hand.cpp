/*
 * Runs the table hand by hand. startHand builds and deals a hand, and advance then looks at its
 * state: it ends a finished hand, or starts the clock or the bot timer for the seat to act. botAct
 * picks a move and passes it to applyAction, which feeds the hand and calls advance again, so the
 * loop goes on until the hand has a result. Each pass of advance that finds a seat to act raises
 * turnToken, and a delayed bot move carries the token it was scheduled under, so a late one can
 * see that its turn is gone.
 */
#include "poker/bot_decision.hpp"
#include "table/table_session.hpp"

#include "core/localizer.hpp"
#include "core/number_text.hpp"
#include "profile/settings_store.hpp"
#include "play/watch_play.hpp"

#include <algorithm>

namespace parlorix {

namespace {

// Times in seconds, used by botDelay: the deal times count only before the first action of a hand,
// thinkBase on each bot turn.
struct Pace {
    double dealBase;
    double dealPerCard;
    double thinkBase;
};

Pace paceOf(SettingsStore::Speed speed)
{
    switch (speed) {
    case SettingsStore::Speed::slow: return {0.6, 0.1, 1.5};
    case SettingsStore::Speed::normal: return {0.45, 0.07, 0.85};
    case SettingsStore::Speed::fast: return {0.2, 0.035, 0.3};
    }
    return {0.45, 0.07, 0.85};
}

} // namespace

// A watched table deals on with bots alone; otherwise at least one person must still have chips.
bool TableSession::shouldKeepDealing() const
{
    if (watch_) {
        return true;
    }
    return std::any_of(players.begin(), players.end(),
                       [](const Player& p) { return !p.kind.isBot() && p.stack > 0; });
}

// The hand object stays after its end with a result set, so both its presence and the missing
// result are tested.
bool TableSession::handRunning() const { return hand && !hand->result; }

bool TableSession::seatIsToAct(std::int64_t seat) const
{
    return handRunning() && hand->toAct == seat;
}

void TableSession::startHand()
{
    task_.cancel();
    timeoutTask_.cancel();
    // Outside a sit-and-go broke bots are refilled before the check, so the table stops for want
    // of a person with chips. In a sit-and-go nobody is refilled, and the game ends at the count
    // of stacks below.
    if (!mode.isSitAndGo()) {
        for (auto& p : players) {
            if (p.kind.isBot() && p.stack == 0) {
                p.stack = kTopUp;
            }
        }
        if (!shouldKeepDealing()) {
            setPhase(Phase::gameOver());
            republish();
            return;
        }
    }
    const auto withChips =
        std::count_if(players.begin(), players.end(), [](const Player& p) { return p.stack > 0; });
    if (withChips < 2) {
        setPhase(Phase::gameOver());
        republish();
        return;
    }
    ++handNumber;
    level = mode.blinds(handNumber);
    if (mode.isSitAndGo()) {
        const std::int64_t h = handsPerLevel(mode.structure());
        // The current hand is counted in: with h at 10, hand 1 gives 10, hand 10 gives 1 and hand
        // 11 gives 10 again.
        handsUntilBlinds = h - ((handNumber - 1) % h);
    }
    // Kept so that savedGame can describe the table as it was before this deal.
    buttonBeforeHand = button;
    const auto n = static_cast<std::int64_t>(players.size());
    // Moves the button to the next seat with chips. With four seats, the button on 2 and seat 3
    // broke, step 1 tries 3 and step 2 lands on 0.
    for (std::int64_t step = 1; step <= n; ++step) {
        const std::int64_t s = (button + step) % n;
        if (players[static_cast<std::size_t>(s)].stack > 0) {
            button = s;
            break;
        }
    }
    tipAdjust.clear();
    stackAtStart.clear();
    std::vector<Seat> seats;
    // Broke players get a seat too: the other methods use one index for both players and
    // hand->seats.
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto& p = players[i];
        stackAtStart.push_back(p.stack);
        Seat seat;
        seat.id = static_cast<std::int64_t>(i);
        seat.name = p.name;
        seat.stack = p.stack;
        seat.isHuman = !p.kind.isBot();
        seats.push_back(std::move(seat));
    }
    Deck deck;
    deck.cards = Deck::standardCards();
    rng.shuffle(deck.cards);
    HoldemHand next(std::move(seats), button, level.small, level.big, std::move(deck));
    next.start();
    hand = std::move(next);
    seenEvents = 0;
    boardShown = 0;
    lastActions.clear();
    // Must be emptied per hand: coachFor compares only street and amount to call, so an entry from
    // the last hand could pass as current.
    coachCache.clear();
    lastResults.clear();
    winners.clear();
    bannerReady = false;
    appendLog(trf("Hand %lld · blinds %lld/%lld",
                  {static_cast<long long>(handNumber), groupedNumber(level.small), groupedNumber(level.big)}));
    processEvents();
    advance();
}

// Does not check whose turn it is, so the caller must, as botAct does. The clock is stopped before
// the hand moves on, so the old turn's timeout cannot run into the next one.
void TableSession::applyAction(const PokerAction& action)
{
    if (!handRunning()) {
        return;
    }
    timeoutTask_.cancel();
    turnDeadline.reset();
    hand->act(action);
    processEvents();
    advance();
}

bool TableSession::personConcerned() const
{
    if (watch_) {
        return true;
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto& hs = hand->seats[i];
        if (!players[i].kind.isBot() && hs.inHand && !hs.folded) {
            return true;
        }
    }
    return false;
}

// At normal speed with four dealt in and no action yet, the deal part is 2 * 4 * 0.07 + 0.45 =
// 1.01 plus kExtraDealDelay, and thinking adds 0.68 to 1.0625. Once everyone left in the hand is a
// bot, kSoloBotDelay replaces the whole sum.
double TableSession::botDelay()
{
    const Pace pace = paceOf(services.settings->speed());
    const bool acted = std::any_of(hand->events.begin(), hand->events.end(), [](const HandEvent& e) {
        return std::holds_alternative<HandEvent::Acted>(e.value);
    });
    double deal = 0;
    if (!acted) {
        const auto dealtIn = std::count_if(hand->seats.begin(), hand->seats.end(),
                                           [](const Seat& s) { return s.inHand; });
        deal = 2.0 * static_cast<double>(dealtIn) * pace.dealPerCard + pace.dealBase + kExtraDealDelay;
    }
    double think = pace.thinkBase * rng.nextDoubleClosed(0.8, 1.25);
    if (watch_) {
        think = watch_->scaledDelay(think);
    }
    return personConcerned() ? deal + think : kSoloBotDelay;
}

static std::int64_t toCallFor(const HoldemHand& hand, std::int64_t seat)
{
    return hand.currentBet - hand.seats[static_cast<std::size_t>(seat)].bet;
}

// Advice holds only for the street and the amount to call it was made for, so a raise makes it
// stale. The pointer leads into coachCache and must not be kept across changes to it.
const CoachAdvice* TableSession::coachFor(std::int64_t seat) const
{
    const auto it = coachCache.find(seat);
    if (!hand || it == coachCache.end() || it->second.street != hand->street ||
        it->second.toCall != toCallFor(*hand, seat)) {
        return nullptr;
    }
    return &it->second.advice;
}

void TableSession::refreshCoach(std::int64_t seat)
{
    if (!hand || coachFor(seat)) {
        return;
    }
    coachCache[seat] = CoachEntry{hand->street, toCallFor(*hand, seat), CoachAdvice::forSeat(*hand, seat)};
}

void TableSession::advance()
{
    if (!hand) {
        return;
    }
    if (hand->result) {
        endHand();
        return;
    }
    if (!hand->toAct) {
        return;
    }
    ++turnToken;
    const std::int64_t s = *hand->toAct;
    const auto& p = players[static_cast<std::size_t>(s)];
    switch (p.kind.kind) {
    case Kind::Case::remote:
        setPhase(Phase::waiting(s));
        refreshCoach(s);
        startTurnClock(s, turnToken);
        break;
    case Kind::Case::local:
        setPhase(Phase::humanTurn());
        if (services.settings->coachOn()) {
            refreshCoach(s);
        }
        startTurnClock(s, turnToken);
        break;
    case Kind::Case::bot: {
        setPhase(Phase::waiting(s));
        // A set turnDeadline tells takeOverTurn that a clock is running for the turn, so none may
        // remain while a bot decides.
        turnDeadline.reset();
        const double d = botDelay();
        const std::int64_t token = turnToken;
        task_ = startTask(
            scheduler_, seconds(d), [this, s, token] { botAct(s, token); }, this, weak(),
            WatchPlay::pollInterval);
        break;
    }
    }
    republish();
}

void TableSession::dealNextHand()
{
    if (phase_.kind != Phase::Case::handOver) {
        return;
    }
    nextDealAt.reset();
    task_.cancel();
    startHand();
}

// Only a person with no chips may buy in, and never in a sit-and-go. A stopped table deals again
// at once.
void TableSession::rebuy(std::int64_t seat)
{
    if (mode.isSitAndGo() || seat < 0 || seat >= static_cast<std::int64_t>(players.size())) {
        return;
    }
    auto& p = players[static_cast<std::size_t>(seat)];
    if (p.kind.isBot() || p.stack != 0) {
        return;
    }
    p.stack = kTopUp;
    appendLog(trf("%@ buys back in", {p.name}));
    if (phase_.kind == Phase::Case::gameOver) {
        startHand();
    } else {
        republish();
    }
}

bool TableSession::isSeatHeld(std::int64_t seat) const
{
    if (!vacated.contains(seat) || seat < 0 || seat >= static_cast<std::int64_t>(players.size()) ||
        !players[static_cast<std::size_t>(seat)].kind.isBot()) {
        return false;
    }
    const auto it = vacatedAt.find(seat);
    if (it == vacatedAt.end()) {
        return false;
    }
    return scheduler_.now() - it->second <= seconds(kSeatHoldSeconds);
}

void TableSession::botAct(std::int64_t seat, std::int64_t token)
{
    // A person who sat down while the computer decided this turn lets it finish the turn.
    const bool finishing = computerTurn_ && computerTurn_->seat == seat && computerTurn_->token == token;
    if (token != turnToken || !hand || hand->toAct != seat ||
        (!players[static_cast<std::size_t>(seat)].kind.isBot() && !finishing)) {
        return;
    }
    PokerAction action;
    // A bot keeping the seat of someone who just left puts in no chips: it checks when that is
    // free and folds otherwise.
    if (isSeatHeld(seat)) {
        const auto o = hand->options();
        action = o && o->canCheck ? PokerAction::check() : PokerAction::fold();
    } else {
        // After a takeover the seat's kind is a person's, so the style comes from the copy that
        // takeOverTurn kept.
        const auto& profile = finishing ? computerTurn_->profile : players[static_cast<std::size_t>(seat)].kind.profile;
        action = botDecision(*hand, seat, services.settings->difficulty(), rng, profile.looseness,
                             profile.aggression, profile.bluff);
    }
    applyAction(action);
}

} // namespace parlorix
