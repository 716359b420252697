/*
 * Lets friends share the table. The host owns the round: it seats people, checks the actions they
 * send and sends out snapshots turned to each receiver's view, while a guest sends actions and
 * mirrors the snapshots. Core seats are the table's numbering and session seats have the local
 * player at 1, so coreToSession and sessionToCore convert between them. Someone who joins during a
 * round waits in queue_ as a watcher until finishRound calls seatQueuedPlayers.
 */
#include "blackjack/blackjack_session.hpp"

#include "core/localizer.hpp"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace parlorix {

// Gives -1 for a peer without a seat, so check the result before indexing coreToSession.
int BlackjackSession::coreSeatOfPeer(const std::string& peer) const
{
    const auto seat = net_.seatOfPeer(peer);
    return seat ? static_cast<int>(*seat) : -1;
}

bool BlackjackSession::isRemoteSeat(int seat) const
{
    if (!isHost() || seat < 0 || seat > 2) return false;
    const auto core = static_cast<std::size_t>(sessionToCore[static_cast<std::size_t>(seat)]);
    const auto& kinds = net_.table()->kinds;
    return core < kinds.size() && kinds[core].isRemote();
}

void BlackjackSession::sendAction(const BlackjackAction& action)
{
    if (isGuest() && net_.port()->sendAction) net_.port()->sendAction(encodeMessage(toJson(action)));
}

bool BlackjackSession::isQueued(const std::string& peer) const
{
    return std::any_of(queue_.begin(), queue_.end(), [&](const QueueEntry& e) { return e.peer == peer; });
}

// Callers must not use this while cards are in play. Name, ready flag and bet change only once the
// table has accepted the peer; the caller then refreshes the computer seats and publishes.
bool BlackjackSession::sitDown(int coreSeat, const std::string& peer, const std::string& name)
{
    const auto s = static_cast<std::size_t>(coreToSession[static_cast<std::size_t>(coreSeat)]);
    std::vector<std::string> others;
    for (std::size_t i = 0; i < 3; ++i) {
        // The seat's own name is left out, so a friend returning to a seat held under their name
        // does not clash with themselves.
        if (i != s) others.push_back(state_.names[i]);
    }
    const std::string unique = uniqueSeatName(name, others);
    net_.seatPeer(coreSeat, peer);
    if (coreSeatOfPeer(peer) != coreSeat) return false;
    state_.names[s] = unique;
    net_.setSeatName(unique, coreSeat);
    // Nothing is paid yet, so the previous occupant's bet must not reach startRound.
    state_.ready[s] = false;
    state_.bets[s] = 0;
    return true;
}

void BlackjackSession::seatPerson(int coreSeat, const std::string& peer, const std::string& name)
{
    if (!isHost() || isGuest() || coreSeat < 0 || coreSeat > 2) return;
    if (isBetweenRounds(state_.stage)) {
        if (!sitDown(coreSeat, peer, name)) return;
        refreshComputerSeats();
        publish();
        return;
    }
    // The seat may be in play, so the change waits for the end of the round. As a watcher the peer
    // still gets snapshots.
    queue_.push_back(QueueEntry{peer, name, coreSeat});
    net_.addWatcher(peer);
    publish();
}

void BlackjackSession::addWatcher(const std::string& peer, const std::string& /*name*/)
{
    if (!isHost() || isGuest()) return;
    net_.addWatcher(peer);
    publish();
}

void BlackjackSession::remotePlayerLeft(const std::string& peer)
{
    if (!isHost() || isGuest()) return;
    // Dropped first, so seatQueuedPlayers cannot seat someone who has gone.
    std::erase_if(queue_, [&](const QueueEntry& e) { return e.peer == peer; });
    const auto seat = net_.peerLeft(peer);
    if (!seat || *seat < 0 || *seat > 2) {
        publish();
        return;
    }
    // The seat plays on as a computer seat under the friend's name, held for them.
    const int s = coreToSession[static_cast<std::size_t>(*seat)];
    const auto i = static_cast<std::size_t>(s);
    state_.ready[i] = true;
    state_.bets[i] = botBets_[i];
    refreshComputerSeats();
    const auto& round = state_.round;
    if (isBetweenRounds(state_.stage)) {
        // The friend who left may have been the last one the table was waiting for.
        checkReady();
    } else if (state_.stage == Stage::playing && round && round->phase.isPlaying() && round->phase.seat == s) {
        // nextTurn stops the friend's clock and lets the computer play the open hand.
        nextTurn();
    } else {
        publish();
    }
}

bool BlackjackSession::seatNewcomer(const std::string& peer, const std::string& name)
{
    if (!isHost() || isGuest() || net_.seatOfPeer(peer) || isQueued(peer)) return false;
    const auto freeSeats = net_.freeBotSeats();
    // Entries without a seat number will take a free computer seat later, so they count against
    // the free ones. Two free seats and one such entry leave 1, and the newcomer is accepted; a
    // second entry leaves 0 and the answer is no. The signed cast keeps the difference from
    // wrapping below zero.
    const auto promised = std::count_if(queue_.begin(), queue_.end(), [](const QueueEntry& e) { return !e.coreSeat; });
    if (static_cast<std::int64_t>(freeSeats.size()) - promised <= 0) return false;
    if (!isBetweenRounds(state_.stage)) {
        queue_.push_back(QueueEntry{peer, name, std::nullopt});
        net_.addWatcher(peer);
        publish();
        return true;
    }
    seatPerson(static_cast<int>(freeSeats.front()), peer, name);
    return true;
}

// Matches by name, so the peer id may differ from the one that left. During a round seatPerson
// queues the friend for that same seat.
bool BlackjackSession::reclaimSeat(const std::string& peer, const std::string& name)
{
    if (!isHost() || isGuest() || net_.seatOfPeer(peer) || isQueued(peer)) return false;
    const auto seat = net_.vacatedSeat(name);
    if (!seat || *seat > 2) return false;
    seatPerson(static_cast<int>(*seat), peer, name);
    return true;
}

void BlackjackSession::publish()
{
    if (!isHost() || isGuest()) return;
    // Copies: a send may reach a guest that answers at once and changes the seats.
    const auto send = net_.table()->send;
    if (!send) return;
    const auto kinds = net_.table()->kinds;
    for (std::size_t c = 0; c < kinds.size() && c < 3; ++c) {
        if (!kinds[c].isRemote()) continue;
        send(kinds[c].peer, encodeMessage(toJson(snapshot(coreToSession[c], false, false))));
    }
    const auto watchers = net_.watchers();
    for (const std::string& peer : watchers) send(peer, encodeMessage(toJson(snapshot(1, true, isQueued(peer)))));
}

// Rotates the per-seat lists so that the viewer's own entry is at index 1, where applyHostState
// reads results and nets. Watchers get seat 1's view.
BlackjackSnapshot BlackjackSession::snapshot(int viewer, bool watching, bool queued) const
{
    if (watching) viewer = 1;
    const bool settled = state_.stage == Stage::settled && state_.round;
    BlackjackSnapshot s;
    std::vector<std::vector<BJResult>> results(3);
    std::vector<std::int64_t> nets(3, 0), bets(3, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        if (settled) {
            results[i] = state_.round->results(static_cast<int>(i));
            for (const BJResult& r : results[i]) nets[i] += r.net;
        }
        // From the deal through settlement, bets are summed from the hands: two hands of 1 and 2
        // report 3. While betting, a seat that is not ready reports 0.
        if (state_.round && state_.stage != Stage::betting) {
            if (i < state_.round->seats.size()) {
                for (const BJHand& h : state_.round->seats[i].hands) bets[i] += h.bet;
            }
        } else {
            bets[i] = state_.ready[i] ? state_.bets[i] : 0;
        }
    }
    if (state_.round) s.round = BJRoundView::make(*state_.round, viewer);
    s.stage = state_.stage;
    s.dealt = state_.dealt;
    s.dealerShown = state_.dealerShown;
    s.roundNumber = state_.roundNumber;
    s.secondsLeft = state_.secondsLeft;
    s.names = rotatedForViewer(state_.names, viewer);
    s.bets = rotatedForViewer(bets, viewer);
    s.ready = rotatedForViewer(state_.ready, viewer);
    s.bots = rotatedForViewer(state_.seatIsBot, viewer);
    s.results = rotatedForViewer(results, viewer);
    s.nets = rotatedForViewer(nets, viewer);
    // The round draws from its own shoe, and shoe_ is brought up to date in finishRound.
    s.shoeLeft = state_.round ? state_.round->shoe.count() : shoe_.count();
    s.watching = watching;
    s.queued = queued;
    return s;
}

void BlackjackSession::applyRemoteAction(const std::string& peer, const Bytes& bytes)
{
    if (!isHost() || isGuest()) return;
    const int core = coreSeatOfPeer(peer);
    if (core < 0) return;
    const auto action = decodeAction(bytes);
    if (!action || core > 2) return;
    const int s = coreToSession[static_cast<std::size_t>(core)];
    if (coreSeatOfPeer(peer) != sessionToCore[static_cast<std::size_t>(s)]) return;

    const auto& round = state_.round;
    const bool onTurn = state_.stage == Stage::playing && round && round->phase.isPlaying() && round->phase.seat == s;
    switch (action->kind) {
    case BlackjackAction::Kind::ready:
        // A repeated Deal is ignored because the ready flag is already set.
        if (isBetweenRounds(state_.stage) && !state_.ready[static_cast<std::size_t>(s)] && action->bet == 1) {
            placeBet(s, 1);
        }
        break;
    case BlackjackAction::Kind::act: {
        if (!onTurn) break;
        // The hand comes from the round, not from the message, and the move must be in its legal
        // list.
        const int h = round->phase.hand;
        const auto legal = round->legalActions(s, h);
        if (std::find(legal.begin(), legal.end(), action->action) == legal.end()) break;
        // Stopped first, so a time-out cannot add a stand to a turn already answered.
        net_.remoteClock().stop();
        applyAction(action->action, s, h);
        break;
    }
    case BlackjackAction::Kind::moreTime:
        // Only the friend whose turn it is may stretch the clock that is running for that turn.
        if (onTurn) net_.remoteClock().extend(15);
        break;
    }
}

void BlackjackSession::applyHostState(const Bytes& bytes)
{
    if (!isGuest()) return;
    const auto snap = decodeSnapshot(bytes);
    if (!snap) return;
    // Saved before the snapshot overwrites them; the sounds and the booking below depend on seeing
    // a change.
    const Stage previousStage = state_.stage;
    const std::int64_t previousRound = state_.roundNumber;

    state_.isWatching = snap->watching;
    state_.seatQueued = snap->queued;
    state_.names = snap->names;
    state_.seatIsBot = snap->bots;
    state_.bets = snap->bets;
    state_.ready = snap->ready;
    state_.secondsLeft = snap->secondsLeft;
    state_.shoeLeft = snap->shoeLeft;
    state_.dealt = snap->dealt;
    state_.dealerShown = snap->dealerShown;
    state_.roundNumber = snap->roundNumber;
    state_.round = snap->round ? std::optional(BlackjackRound::fromView(*snap->round)) : std::nullopt;
    state_.stage = snap->stage;
    state_.resultsBySeat = snap->results;
    state_.results = snap->results.size() >= 2 ? snap->results[1] : std::vector<BJResult>{};
    if (snap->roundNumber != previousRound) state_.notice.reset();
    // A paid Deal whose seat went to somebody else before a round was dealt with it (the
    // friend said yes to a seat request while waiting for the others) is in no round any more:
    // the stake comes back. A seat given up during a round is kept until that round is booked.
    if (state_.isWatching) refundStake();

    if (state_.stage != previousStage && state_.stage == Stage::dealing) {
        services_.play(BlackjackServices::Cue::deal, 0, 0.6);
    } else if (state_.stage != previousStage && state_.stage == Stage::playing && !state_.isWatching) {
        services_.play(BlackjackServices::Cue::turn, 0, 1);
    }

    if (canAct()) {
        // Several snapshots can arrive in one turn, so a running clock is left alone and the sound
        // is not repeated. The callback is empty because the host's clock makes the seat stand.
        if (!clock_.isRunning()) {
            services_.play(BlackjackServices::Cue::turn, 0, 1);
            clock_.start(0, true, [] {});
        }
    } else {
        clock_.stop();
    }

    if (state_.stage != previousStage && state_.stage == Stage::settled && state_.round) {
        const int total = BJ::total(state_.round->dealer).total;
        if (total >= 22) {
            say(tr("Dealer busts."));
            state_.dealerMood = Mood::surprised;
        } else {
            say(trf("Dealer has %lld.", {static_cast<long long>(total)}));
        }
        // settledRound_ holds the last round booked, so a later settled snapshot with the same
        // number cannot pay twice.
        if (!state_.isWatching && settledRound_ != snap->roundNumber && snap->nets.size() >= 2) {
            settledRound_ = snap->roundNumber;
            bookRound(snap->nets[1]);
        }
    }
    notify();
}

// Serves the queue in order of arrival. An entry with a seat number gets that seat, others the
// first free computer seat, and those left without one wait for the next round's end.
void BlackjackSession::seatQueuedPlayers()
{
    if (!isHost() || isGuest()) return;
    std::vector<QueueEntry> stayed;
    for (const QueueEntry& e : queue_) {
        std::optional<int> seat = e.coreSeat;
        if (!seat) {
            const auto freeSeats = net_.freeBotSeats();
            if (!freeSeats.empty()) seat = static_cast<int>(freeSeats.front());
        }
        if (!seat || *seat < 0 || *seat > 2) {
            stayed.push_back(e);
            continue;
        }
        sitDown(*seat, e.peer, e.name);
    }
    queue_ = std::move(stayed);
}

} // namespace parlorix
