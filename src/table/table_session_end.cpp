/*
 * Carries a hand from its raw events to the next deal or the end of the game. processEvents()
 * turns new events into seat badges and log lines; endHand() then reveals any board cards still
 * hidden, street by street, before finishHand() settles the stacks, winners and results. After
 * that, goOn() schedules another deal or endGame() closes the table, with places given out in
 * between at a sit-and-go. The steps share task_, boardShown and seenEvents, so their order
 * matters.
 */
#include "table/table_session.hpp"

#include "core/localizer.hpp"
#include "table/number_style.hpp"
#include "table/table_texts.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/stats_store.hpp"
#include "play/watch_play.hpp"

#include <algorithm>

namespace parlorix {

namespace {

// A call shows the chips put in, a raise the total it goes up to: a raise that adds 40 to reach 60
// reads "Raise to 60". Being all in takes precedence over "Bet" and "Raise to". processEvents()
// compares the stored label with "Fold", so that text must stay the same in both places.
std::string actionLabel(const HandEvent::Acted& a, bool firstBet)
{
    switch (a.action.kind) {
    case PokerAction::Kind::fold: return "Fold";
    case PokerAction::Kind::check: return "Check";
    case PokerAction::Kind::call:
        return (a.allIn ? "All-in " : "Call ") + std::to_string(a.amount);
    case PokerAction::Kind::raise:
        return (a.allIn ? "All-in " : firstBet ? "Bet " : "Raise to ") + std::to_string(a.action.to);
    }
    return "Fold";
}

// Whether the raise at `index` opens the betting of its street: after the flop nobody has bet
// before it on this street (the blinds are the first bet before the flop). The player pressed
// "Bet", so the seat's badge and the log say so too.
bool opensStreet(const std::vector<HandEvent>& events, std::size_t index)
{
    // Searches back from the event before `index` to the street's start. After flop, check, raise,
    // the raise opens the street; after flop, raise, raise, the second one meets the first and
    // does not.
    for (std::size_t i = index; i-- > 0;) {
        if (const auto* st = std::get_if<HandEvent::StreetDealt>(&events[i].value)) {
            return st->street != Street::preflop;
        }
        if (const auto* a = std::get_if<HandEvent::Acted>(&events[i].value);
            a && a->action.kind == PokerAction::Kind::raise) {
            return false;
        }
    }
    return false;
}

ActedInfo::Kind actedKind(PokerAction::Kind k)
{
    switch (k) {
    case PokerAction::Kind::fold: return ActedInfo::Kind::fold;
    case PokerAction::Kind::check: return ActedInfo::Kind::check;
    case PokerAction::Kind::call: return ActedInfo::Kind::call;
    case PokerAction::Kind::raise: return ActedInfo::Kind::raise;
    }
    return ActedInfo::Kind::fold;
}

// The board cards out once a street is dealt: a street's line lists the whole board so far, so
// a screen revealing the board card by card can hold the line back until it is all shown.
std::size_t boardCountAt(Street street)
{
    return street == Street::flop ? 3 : street == Street::turn ? 4 : 5;
}

// "— Street: cards", the street and its cards joined as the language joins a name and what it
// says, as the players' lines beside it are ("フロップ：…" in Japanese).
std::string streetLine(Street street, const std::vector<Card>& board, std::size_t count)
{
    std::string cards;
    // The count may be larger than the board, so the board's own size ends the loop too.
    for (std::size_t i = 0; i < count && i < board.size(); ++i) {
        if (i > 0) {
            cards += ' ';
        }
        cards += board[i].label();
    }
    return "\u2014 " + trf("%@: %@", {title(street), cards});
}

// Seconds between two streets when the rest of the board is revealed after the betting is over.
double runoutStep(SettingsStore::Speed speed)
{
    switch (speed) {
    case SettingsStore::Speed::slow: return 1.3;
    case SettingsStore::Speed::normal: return 0.95;
    case SettingsStore::Speed::fast: return 0.5;
    }
    return 0.95;
}

} // namespace

void TableSession::processEvents()
{
    if (!hand) {
        return;
    }
    // seenEvents keeps its value between calls, so an event is handled once however often this
    // runs during a hand.
    while (seenEvents < static_cast<std::int64_t>(hand->events.size())) {
        const HandEvent& e = hand->events[static_cast<std::size_t>(seenEvents)];
        // Moved on already here, which is why the current event's index is seenEvents - 1 further
        // down.
        ++seenEvents;
        if (const auto* st = std::get_if<HandEvent::StreetDealt>(&e.value)) {
            // A new street clears the badges of the last one, but a fold still holds for the rest
            // of the hand.
            std::erase_if(lastActions, [](const auto& kv) { return kv.second != "Fold"; });
            // Once the hand has a result, the streets dealt with it are still hidden. Their lines
            // are left to endHand(), so the log does not give cards away before the table shows
            // them.
            if (!hand->result) {
                appendLog(streetLine(st->street, hand->board, boardCountAt(st->street)));
            }
        } else if (const auto* a = std::get_if<HandEvent::Acted>(&e.value)) {
            const std::string label =
                actionLabel(*a, opensStreet(hand->events, static_cast<std::size_t>(seenEvents - 1)));
            lastActions[a->seat] = label;
            // The rising number makes two equal actions in a row by the same seat distinguishable.
            ++actionSeq;
            lastActed = ActedInfo{actionSeq,
                                  a->seat,
                                  actedKind(a->action.kind),
                                  a->allIn,
                                  a->amount,
                                  a->action.kind == PokerAction::Kind::raise ? a->action.to : 0};
            appendLog(actionLogLine(players[static_cast<std::size_t>(a->seat)].name, label));
        }
    }
    // With a result in, boardShown stays at what was visible before. That gap tells endHand() how
    // much is left to reveal: all in on the flop leaves it at 3 of 5.
    if (!hand->result) {
        boardShown = static_cast<std::int64_t>(hand->board.size());
    }
    trimLog();
}

void TableSession::endHand()
{
    // Nothing is hidden, for example after the last bet on the river or a fold that ends the hand,
    // so it is settled at once.
    if (boardShown >= static_cast<std::int64_t>(hand->board.size())) {
        finishHand();
        return;
    }
    setPhase(Phase::runout());
    republish();
    // The player's speed setting counts when a person is concerned; otherwise the short fixed step
    // is used. A watch then scales either one.
    double step = personConcerned() ? runoutStep(services.settings->speed()) : kQuietRunoutStep;
    if (watch_) {
        step = watch_->scaledDelay(step);
    }
    // One street per step; the chain lives in `task` so a new hand or stop() ends it.
    std::function<void()> reveal;
    reveal = [this, step] {
        if (!hand) {
            return;
        }
        if (boardShown < static_cast<std::int64_t>(hand->board.size())) {
            // The flop comes as three cards and the later streets as one, so a board hidden from
            // the start goes 0, 3, 4, 5.
            boardShown = boardShown == 0 ? 3 : boardShown + 1;
            const Street street =
                boardShown == 3 ? Street::flop : boardShown == 4 ? Street::turn : Street::river;
            appendLog(streetLine(street, hand->board, static_cast<std::size_t>(boardShown)));
            republish();
        }
        // Tested again after the reveal: when the last card has just been shown, the hand is
        // settled in this same step with no further wait.
        if (boardShown < static_cast<std::int64_t>(hand->board.size())) {
            endHandStep(step);
        } else {
            finishHand();
        }
    };
    // Kept in a member because each scheduled step calls it again. The function therefore need not
    // hold a copy of itself.
    runoutReveal_ = std::move(reveal);
    endHandStep(step);
}

void TableSession::endHandStep(double step)
{
    // Passing the session as pause source makes the reveal wait while the watch is paused. Turn
    // timeouts pass none.
    task_ = startTask(
        scheduler_, seconds(step), [this] { runoutReveal_(); }, this, weak(), WatchPlay::pollInterval);
}

void TableSession::finishHand()
{
    if (!hand || !hand->result) {
        return;
    }
    const HandResult& result = *hand->result;
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Seats that were not dealt in keep the stack they have, as the hand holds no result for
        // them.
        if (hand->seats[i].inHand) {
            players[i].stack = hand->seats[i].stack;
        }
    }
    std::map<std::int64_t, std::int64_t> totals;
    for (const auto& e : hand->events) {
        if (const auto* w = std::get_if<HandEvent::Won>(&e.value)) {
            // A seat may win several pots. Wins of 300 and 120 add up to one winner with 420, and
            // the map puts the winners in seat order.
            totals[w->seat] += w->amount;
        }
    }
    winners.clear();
    for (const auto& [seat, amount] : totals) {
        std::optional<std::string> name;
        // A hand is named only if it was shown at a showdown; a pot won by folds gets no hand
        // name.
        if (result.wentToShowdown) {
            if (auto it = result.shown.find(seat); it != result.shown.end()) {
                name = HandValue::localizedName(it->second.score);
            }
        }
        winners.push_back({seat, amount, name});
    }
    bannerReady = true;
    // The pot that was played for: every chip that was won. Chips nobody called come back to
    // their owner and are left out, so they do not make a pot look bigger than it was.
    std::int64_t pot = 0;
    for (const auto& [seat, amount] : totals) {
        pot += amount;
    }
    std::vector<std::int64_t> winnerSeats;
    for (const auto& w : winners) {
        winnerSeats.push_back(w.seat);
    }
    botReactions(winnerSeats, pot);
    for (const auto& w : winners) {
        const auto& name = players[static_cast<std::size_t>(w.seat)].name;
        const std::string amount = NumberStyle::current().grouped(w.amount);
        // A player without a name of their own is "You", and "You" takes "win".
        if (name == tr("You")) {
            appendLog(w.handName ? trf("You win %lld with %@", {amount, *w.handName}) : trf("You win %lld", {amount}));
        } else {
            appendLog(w.handName ? trf("%@ wins %lld with %@", {name, amount, *w.handName})
                                 : trf("%@ wins %lld", {name, amount}));
        }
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (!hand->seats[i].inHand) {
            continue;
        }
        const auto seat = static_cast<std::int64_t>(i);
        MyResult r;
        r.handNumber = handNumber;
        // Goes by chips received, not by profit. If a player all in for 100 takes the main pot of
        // 300, and another who put in 150 takes the side pot of 100, that second player has won
        // with a net of -50.
        r.won = totals.contains(seat) && totals[seat] > 0;
        const auto net = result.net.find(seat);
        r.net = net == result.net.end() ? 0 : net->second;
        r.pot = pot;
        if (auto it = result.shown.find(seat); it != result.shown.end()) {
            r.handScore = it->second.score;
        }
        lastResults[seat] = r;
    }
    // Must follow the loop, as it reads the local player's entry from lastResults.
    recordLocalHand();
    trimLog();
    if (!mode.isSitAndGo()) {
        if (shouldKeepDealing()) {
            goOn();
        } else {
            endGame();
        }
        return;
    }
    // Done before the phase changes, so the picture published by goOn() or endGame() already has
    // the new places.
    givePlaces();
    const auto survivors =
        std::count_if(players.begin(), players.end(), [](const Player& p) { return p.stack >= 1; });
    const auto me = localSeat();
    // A solo sit-and-go ends when the local player is out of chips, even with several computers
    // left. A multiplayer or computers-only table plays on.
    const bool localStillIn = multiplayer || !me || players[static_cast<std::size_t>(*me)].stack > 0;
    if (survivors > 1 && shouldKeepDealing() && localStillIn) {
        goOn();
    } else {
        endGame();
    }
}

void TableSession::recordLocalHand()
{
    const auto me = localSeat();
    if (!me || !lastResults.contains(*me)) {
        return;
    }
    const MyResult& r = lastResults[*me];
    const Seat& hs = hand->seats[static_cast<std::size_t>(*me)];
    services.stats->recordHand(r.won, r.net, r.pot, r.handScore);
    std::optional<HandCategory> category;
    if (r.handScore) {
        category = HandValue{*r.handScore}.category();
    }
    // The hand may reach a showdown between others, so the local player must also have been dealt
    // in and not have folded.
    const bool showdown = hand->result->wentToShowdown && hs.inHand && !hs.folded;
    services.progress->recordHand(r.won, r.pot, level.big, showdown, category, hs.allIn);
}

void TableSession::givePlaces()
{
    std::vector<std::int64_t> busted;
    for (std::size_t i = 0; i < players.size(); ++i) {
        // A seat with a place is skipped, since this runs after every sit-and-go hand and would
        // otherwise place the same player again.
        if (players[i].stack == 0 && !players[i].place) {
            busted.push_back(static_cast<std::int64_t>(i));
        }
    }
    // Of players out in the same hand, the one who began it with fewer chips finishes lower; equal
    // stacks go by seat number. At a table of 6 with nobody out yet, starting stacks of 300 and
    // 800 come 6th and 5th.
    std::stable_sort(busted.begin(), busted.end(), [this](std::int64_t a, std::int64_t b) {
        const auto sa = stackAtStart[static_cast<std::size_t>(a)];
        const auto sb = stackAtStart[static_cast<std::size_t>(b)];
        return sa != sb ? sa < sb : a < b;
    });
    const auto count = static_cast<std::int64_t>(players.size());
    for (const auto seat : busted) {
        auto& p = players[static_cast<std::size_t>(seat)];
        p.place = count - placed;
        ++placed;
        appendLog(placeLine(p.name, *p.place));
    }
    std::vector<std::size_t> survivors;
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].stack >= 1) {
            survivors.push_back(i);
        }
    }
    // The winner gets no place from the countdown above, because that covers empty stacks alone.
    if (survivors.size() == 1) {
        players[survivors.front()].place = 1;
    }
    trimLog();
    const auto me = localSeat();
    // The place remains set in later hands, so the set of recorded seats keeps one tournament from
    // being counted twice. restart() empties it for the next one.
    if (me && players[static_cast<std::size_t>(*me)].place && !statsRecordedFor.contains(*me)) {
        statsRecordedFor.insert(*me);
        const auto place = *players[static_cast<std::size_t>(*me)].place;
        services.stats->recordTournament(place, count);
        services.progress->recordTournament(place, count, mode.structure());
    }
}

void TableSession::goOn()
{
    setPhase(Phase::handOver());
    republish();
    const double pause = watch_ ? watch_->scaledDelay(kNextHandPause) : kNextHandPause;
    // Taken from the same pause as the task below, so the announced time matches the deal. The
    // picture must be published after this for viewers to get it.
    nextDealAt = scheduler_.now() + seconds(pause);
    republish();
    task_ = startTask(
        scheduler_, seconds(pause), [this] { dealNextHand(); }, this, weak(), WatchPlay::pollInterval);
}

void TableSession::endGame()
{
    // On a watched table setPhase() also books the restart, so nothing is scheduled here.
    setPhase(Phase::gameOver());
    republish();
}

} // namespace parlorix
