/*
 * Builds the picture of the table that one viewer may see, whether that viewer has a seat or only
 * watches. stateForViewer fills a new TableState from the hand, the players and the session's
 * timers. Two conditions steer it: whether the hand has its result, and whether bannerReady lets
 * that result be told. Seats come first, then banner, phase, options, the viewer's own fields,
 * clocks and board. uncalledChips is asked once and feeds both the stacks and the pot, so the two
 * agree.
 */
#include "table/table_session.hpp"

#include "core/localizer.hpp"
#include "table/number_style.hpp"
#include "play/watch_play.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace parlorix {

namespace {

// Once the betting is closed (the hand has its result), the part of the largest commitment
// that nobody matched goes back to its owner: (seat, chips). The engine pays it back with the
// pots; the picture moves it from the pot to the stack at once, so the pot never shows chips
// nobody played for. No chips (0) while the betting is open or when every chip was matched.
std::pair<std::size_t, std::int64_t> uncalledChips(const HoldemHand& hand)
{
    if (!hand.result || hand.seats.empty()) return {};
    std::size_t top = 0;
    std::int64_t second = 0;
    // One pass keeps the largest commitment and the runner-up. With 50, 200 and 120 chips, second
    // goes 0, 50, 120 and top ends on seat 1, so 80 chips go back. A tie such as 200 and 200 takes
    // the else branch and leaves an excess of 0. Folded seats count too, since their chips matched
    // part of the bet.
    for (std::size_t k = 1; k < hand.seats.size(); ++k) {
        if (hand.seats[k].committed > hand.seats[top].committed) {
            second = hand.seats[top].committed;
            top = k;
        } else {
            second = std::max(second, hand.seats[k].committed);
        }
    }
    const std::int64_t excess = hand.seats[top].committed - second;
    if (excess <= 0) return {};
    return std::pair{top, excess};
}

} // namespace

// A viewer with a value is used as an index into players, so it must name an existing seat;
// nullopt is someone without one. An empty optional never equals a seat number, so each comparison
// with viewer below treats a watcher as a stranger. hand->seats must run parallel to players,
// because one index reads both.
TableState TableSession::stateForViewer(std::optional<std::int64_t> viewer) const
{
    TableState st(mode);
    const TimePoint now = scheduler_.now();
    // The result can exist while phase_ is still runout and board cards wait to be shown. So
    // settled means that the betting is over, not that the viewers know the outcome.
    const bool settled = hand && hand->result.has_value();
    const bool showdown = settled && hand->result->wentToShowdown;
    const bool showHands = watch_ && watch_->showHands();
    const auto uncalled = hand ? uncalledChips(*hand) : std::pair<std::size_t, std::int64_t>{};

    st.seats.reserve(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto S = static_cast<std::int64_t>(i);
        const Player& p = players[i];
        SeatInfo info;
        info.id = S;
        info.name = p.name;
        info.isBot = p.kind.isBot();
        info.place = p.place;
        std::int64_t base = p.stack;
        bool inHand = false;
        if (hand) {
            const Seat& hs = hand->seats[i];
            info.bet = hs.bet;
            info.inHand = inHand = hs.inHand;
            info.folded = hs.folded;
            info.allIn = hs.allIn;
            base = hs.stack;
            // A player who started with 1000, committed it all and was matched for 600 shows 1000
            // - 1000 + 400 = 400 here. Showing hs.stack would give the outcome away early. A seat
            // without an entry in stackAtStart keeps hs.stack.
            if (phase_.kind == Phase::Case::runout && hs.inHand && i < stackAtStart.size()) {
                // The winnings wait for the last card; the uncalled chips are back already.
                base = stackAtStart[i] - hs.committed + (uncalled.first == i ? uncalled.second : 0);
            }
            const bool two = hs.inHand && hs.hole.size() == 2;
            const bool inShowdown = showdown && hs.inHand && !hs.folded;
            // Decides whose cards leave the session. Viewers keep seeing their own after folding;
            // another seat's need a showdown or showHands, and no fold. Everyone else learns only
            // from hasCards that the seat holds some.
            if (two && (viewer == S || inShowdown || (showHands && !hs.folded))) {
                info.cards = hs.hole;
            }
            info.hasCards = two && !hs.folded;
        }
        const auto adj = tipAdjust.find(S);
        info.stack = base - (adj == tipAdjust.end() ? 0 : adj->second);
        // An empty stack does not put a player out while their hand is undecided, as they may
        // still win it back.
        info.out = p.stack == 0 && (!inHand || settled);
        if (!info.out) {
            if (auto it = lastActions.find(S); it != lastActions.end()) {
                info.lastAction = it->second;
            }
        }
        if (bannerReady) {
            // Amounts are added up because one seat may have several entries in winners, while the
            // banner gets a line for each entry.
            for (const auto& w : winners) {
                if (w.seat == S) {
                    info.isWinner = true;
                    info.won += w.amount;
                }
            }
        }
        st.seats.push_back(std::move(info));
    }

    if (bannerReady) {
        for (const auto& w : winners) {
            // Grouped as the chips are ("1,940"), whatever the text around it.
            const std::string amount = NumberStyle::current().grouped(w.amount);
            if (viewer == w.seat) {
                st.banner.push_back(w.handName ? trf("You win %lld with %@", {amount, *w.handName})
                                               : trf("You win %lld", {amount}));
            } else {
                const auto& name = players[static_cast<std::size_t>(w.seat)].name;
                st.banner.push_back(w.handName ? trf("%@ wins %lld with %@", {name, amount, *w.handName})
                                               : trf("%@ wins %lld", {name, amount}));
            }
        }
    }

    switch (phase_.kind) {
    case Phase::Case::dealing: st.phase = PhaseInfo::dealing(); break;
    case Phase::Case::handOver: st.phase = PhaseInfo::handOver(); break;
    case Phase::Case::runout: st.phase = PhaseInfo::runout(); break;
    case Phase::Case::gameOver: st.phase = PhaseInfo::gameOver(); break;
    case Phase::Case::waiting:
    case Phase::Case::humanTurn:
        // Both kinds are told from the viewer's side: the seat to act gets myTurn, and everyone
        // else gets waiting with that seat's number. With nobody to act, the table reads as
        // dealing.
        if (!hand || !hand->toAct || settled) {
            st.phase = PhaseInfo::dealing();
        } else if (viewer == *hand->toAct) {
            st.phase = PhaseInfo::myTurn();
        } else {
            st.phase = PhaseInfo::waiting(*hand->toAct);
        }
        break;
    }

    // Options and coach advice go only into the picture of the seat to act, so no other viewer
    // receives them.
    if (hand && !settled && hand->toAct && viewer == *hand->toAct) {
        if (const auto o = hand->options()) {
            st.options = OptionsInfo{o->canCheck,   o->callAmount,     o->canRaise,     o->minRaiseTo,
                                     o->maxRaiseTo, hand->currentBet, hand->smallBlind};
            if (const CoachAdvice* advice = coachFor(*viewer)) {
                st.coach = *advice;
            }
        }
    }

    if (viewer) {
        const auto v = static_cast<std::size_t>(*viewer);
        st.mySeat = viewer;
        st.myPlace = players[v].place;
        st.needsRebuy = !mode.isSitAndGo() && players[v].stack == 0;
        if (hand && hand->seats[v].hole.size() == 2) {
            const Seat& hs = hand->seats[v];
            if (hs.folded) {
                st.myHandName = tr("You folded");
            } else if (boardShown > 0 && !hand->board.empty()) {
                std::vector<Card> cards = hs.hole;
                // The name is judged from the shown cards alone, so it cannot hint at board cards
                // still to come. Two hole cards and three shown ones make the five needed for
                // evaluate; with fewer, the starting hand is named.
                const auto shown = std::min<std::size_t>(static_cast<std::size_t>(boardShown), hand->board.size());
                cards.insert(cards.end(), hand->board.begin(), hand->board.begin() + static_cast<std::ptrdiff_t>(shown));
                st.myHandName = cards.size() >= 5 ? HandValue::localizedName(HandValue::evaluate(cards).score)
                                                  : CoachAdvice::startingHandName(hs.hole);
            } else {
                st.myHandName = CoachAdvice::startingHandName(hs.hole);
            }
        }
        if (settled && bannerReady) {
            if (auto it = lastResults.find(*viewer); it != lastResults.end()) {
                st.myResult = it->second;
            }
        }
        st.timeBanksLeft = timeBanksLeft(*viewer);
    }

    if (turnDeadline && hand && hand->toAct && !settled) {
        // The turn clock rounds to the nearest second, so 3.4 gives 3, while the next-hand pause
        // below rounds up, so 2.1 gives 3. Both stop at 0 once their time has passed.
        const double left = toSeconds(*turnDeadline - now);
        st.turnSecondsLeft = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::llround(left)));
    }
    if (turnDeadline && !settled) {
        st.turnTotal = turnTotal;
    }
    if (phase_.kind == Phase::Case::handOver && nextDealAt) {
        const double left = toSeconds(*nextDealAt - now);
        st.nextHandIn = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(left)));
    }

    st.multiplayer = multiplayer;
    st.handNumber = handNumber;
    st.smallBlind = level.small;
    st.bigBlind = level.big;
    st.handsUntilBlinds = mode.isSitAndGo() ? handsUntilBlinds : 0;
    if (hand) {
        // The clamp to 0 must come before the cast: a negative boardShown would turn into a huge
        // unsigned count and show the whole board.
        const auto shown = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int64_t>(boardShown, 0)),
                                                 hand->board.size());
        st.board.assign(hand->board.begin(), hand->board.begin() + static_cast<std::ptrdiff_t>(shown));
        for (const auto& hs : hand->seats) {
            st.pot += hs.committed;
        }
        // Commitments of 1000 and 600 sum to 1600; without the 400 uncalled chips the pot reads
        // 1200.
        st.pot -= uncalled.second;
        st.button = hand->button;
    } else {
        st.button = button;
    }
    const std::size_t keep = 60;
    // Only the newest 60 entries are sent. The size is tested first because stepping back 60 from
    // the end of a shorter log would pass its beginning.
    st.log.assign(log.size() > keep ? log.end() - static_cast<std::ptrdiff_t>(keep) : log.begin(), log.end());
    st.action = lastActed;
    st.emote = lastEmote;
    st.tip = lastTip;
    st.spectators = static_cast<std::int64_t>(spectators.size());
    st.ante = 0;
    return st;
}

} // namespace parlorix
