/*
 * Sets a table up, turns the local player's driver calls into calls for that player's seat, and
 * publishes the table's pictures. create() builds the session and then connects its seat desk,
 * whose callbacks come back here to seat people, pass messages on and show the host's prompt.
 * After a change to the game, republish() saves, rebuilds the local picture and sends the remote
 * players and spectators theirs. stop() calls off the pending steps, and restart() relies on it
 * before it resets the table and deals again.
 */
#include "table/table_session.hpp"

#include "core/localizer.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/stats_store.hpp"
#include "play/watch_play.hpp"

#include <algorithm>

namespace parlorix {

TableSession::Services TableSession::Services::shared()
{
    return {&SettingsStore::shared(), &StatsStore::shared(), &ProgressStore::shared()};
}

std::shared_ptr<TableSession> TableSession::create(Scheduler& scheduler, GameMode mode,
                                                   std::vector<Player> players, bool multiplayer,
                                                   std::optional<std::uint64_t> seed, Services services)
{
    std::shared_ptr<TableSession> s(
        new TableSession(scheduler, std::move(mode), std::move(players), multiplayer, seed, services));
    // The desk's callbacks need weak_from_this(), which gives an empty pointer until a shared_ptr
    // owns the session. That is why this step cannot move into the constructor.
    s->wireDesk();
    return s;
}

TableSession::TableSession(Scheduler& scheduler, GameMode m, std::vector<Player> ps, bool mp,
                           std::optional<std::uint64_t> seed, Services svc)
    : mode(std::move(m)), multiplayer(mp), players(std::move(ps)), desk(scheduler), services(svc),
      scheduler_(scheduler), state_(TableState::initial(mode))
{
    receivedAt_ = scheduler_.now();
    rng = SeededGenerator(seedOrRandom(seed));
    level = mode.isSitAndGo() ? BlindLevel::levels().front() : BlindLevel{5, 10};
    // The bound is kept at 1 or more, so a table without players still gets a valid draw, button
    // 0. The button is drawn from the seeded generator, so the same seed and player count start
    // with the same button.
    const auto n = players.empty() ? std::uint64_t{1} : static_cast<std::uint64_t>(players.size());
    button = static_cast<std::int64_t>(rng.nextBelow(n));
}

std::uint64_t TableSession::seedOrRandom(std::optional<std::uint64_t> seed)
{
    if (seed) {
        return *seed;
    }
    SystemGenerator system;
    // The draw runs from 0 to 2^64 - 2, so adding 1 gives 1 to 2^64 - 1: it neither overflows nor
    // yields 0.
    return 1 + system.nextBelow(~std::uint64_t{0});
}

TableSession::~TableSession()
{
    task_.cancel();
    timeoutTask_.cancel();
}

std::optional<std::int64_t> TableSession::localSeat() const
{
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].kind.isLocal()) {
            return static_cast<std::int64_t>(i);
        }
    }
    return std::nullopt;
}

bool TableSession::isPaused() const { return watch_ && watch_->paused(); }

void TableSession::setWatch(std::shared_ptr<WatchPlay> watch)
{
    watch_ = std::move(watch);
    // A restart after the game's end is meant for watched tables, so one still pending is called
    // off when the watch goes.
    if (!watch_) {
        restartTask_.cancel();
    }
    changed();
}

void TableSession::setPhase(Phase p)
{
    phase_ = p;
    // Reaching the end of the game on a watched table books the next game by itself. Without a
    // watch the table stays over until restart() is called.
    if (phase_.kind == Phase::Case::gameOver && watch_) {
        scheduleRestart();
    }
}

void TableSession::scheduleRestart()
{
    restartTask_.cancel();
    // Reads watch_ unchecked, so callers must make sure that a watch is set.
    const double delay = watch_->scaledDelay(kRestartPause);
    restartTask_ = startTask(
        scheduler_, seconds(delay),
        [this] {
            // Both conditions are tested again when the delay is over, as the watch may have gone
            // or a new game may have begun meanwhile.
            if (watch_ && phase_.kind == Phase::Case::gameOver) {
                restart();
            }
        },
        this, weak(), WatchPlay::pollInterval);
}

// TableDriver

void TableSession::start()
{
    if (started) {
        return;
    }
    started = true;
    startHand();
}

void TableSession::stop()
{
    restartTask_.cancel();
    task_.cancel();
    timeoutTask_.cancel();
    // Walks a copy, because removing a request changes the desk's own list.
    const auto open = desk.open();
    for (const auto& r : open) {
        desk.removeRequest(r);
    }
}

void TableSession::act(const PokerAction& action)
{
    const auto me = localSeat();
    // An action that arrives outside the local player's turn, such as a late press, is dropped
    // without a word. The checks on hand and seat also protect the reads that follow.
    if (phase_.kind != Phase::Case::humanTurn || !hand || !me || hand->toAct != *me) {
        return;
    }
    applyAction(action);
}

void TableSession::rebuy()
{
    if (const auto me = localSeat()) {
        rebuy(*me);
    }
}

void TableSession::useTimeBank()
{
    if (const auto me = localSeat()) {
        useTimeBank(*me);
    }
}

void TableSession::sendEmote(std::int64_t code)
{
    if (const auto me = localSeat()) {
        postEmote(*me, code);
    }
}

void TableSession::tipDealer()
{
    if (const auto me = localSeat()) {
        tipDealer(*me);
    }
}

bool TableSession::canTakeSeat() const { return !localSeat() && !openSeats().empty(); }

void TableSession::takeSeat()
{
    if (localSeat()) {
        return;
    }
    if (const auto seat = pickOpenSeat()) {
        seatPlayer(*seat, Person::local(), services.settings->displayName());
    }
}

void TableSession::requestSeat(std::int64_t seat)
{
    if (localSeat()) {
        return;
    }
    // Cleared before the desk is asked, since the desk may refuse during the call and set a new
    // notice through its send callback. Clearing it afterwards would wipe that answer.
    seatNotice_.reset();
    desk.requestSeat(Person::local(), services.settings->displayName(), seat);
    changed();
}

void TableSession::answerSeatPrompt(bool accept) { desk.answerHost(accept); }

void TableSession::republish()
{
    autosave();
    // A table without a local player gives no seat here, so the local picture is then the one a
    // watcher gets.
    state_ = stateForViewer(localSeat());
    receivedAt_ = scheduler_.now();
    if (onState) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            if (players[i].kind.isRemote()) {
                // Remote players get a picture built for their own seat, not a copy of the local
                // one.
                onState(players[i].kind.peer, stateForViewer(static_cast<std::int64_t>(i)));
            }
        }
        for (const auto& peer : spectators) {
            onState(peer, stateForViewer(std::nullopt));
        }
    }
    // Comes after state_ and receivedAt_ are set, so a listener that reads them now gets the new
    // picture.
    changed();
}

void TableSession::restart()
{
    // Goes first, so that no step left from the old game can act on the cleared table.
    stop();
    // A seat without an entry counts as having all its time banks, so emptying the map refills
    // everyone.
    timeBanks.clear();
    for (auto& p : players) {
        p.stack = mode.startingStack();
        p.place.reset();
    }
    // Places are counted down from the number of players, so this must return to 0 for the first
    // player out to come last again.
    placed = 0;
    handNumber = 0;
    log.clear();
    hand.reset();
    winners.clear();
    bannerReady = false;
    statsRecordedFor.clear();
    startHand();
}

// The desk and the vacated seats.

void TableSession::wireDesk()
{
    // The session owns the desk and the desk owns these callbacks. A shared pointer in them would
    // form a cycle and keep the session alive for good.
    std::weak_ptr<TableSession> w = weak();
    desk.holderOf = [w](std::int64_t seat) {
        auto s = w.lock();
        return s ? s->seatHolder(seat) : SeatHolder::none();
    };
    desk.send = [w](const NetMessage& message, const Person& to) {
        auto s = w.lock();
        if (!s) {
            return;
        }
        // The local person has no connection to send to. A refusal becomes the notice on the
        // screen, and other messages to them are dropped.
        if (to.isLocal()) {
            if (const auto* d = message.as<NetMessage::SeatDeclined>()) {
                s->seatNotice_ = localizedReason(d->reason);
                s->changed();
            }
            return;
        }
        if (s->onMessage) {
            s->onMessage(*to.peer, message);
        }
    };
    desk.perform = [w](const SeatDesk::Request& r) {
        if (auto s = w.lock()) {
            s->seatPlayer(r.seat, r.requester, r.requesterName);
        }
    };
    desk.onHostPromptChange = [w] {
        if (auto s = w.lock()) {
            const auto& prompt = s->desk.hostPrompt();
            s->seatPrompt_ = prompt ? std::optional<std::string>(prompt->requesterName) : std::nullopt;
            s->changed();
        }
    };
}

SeatHolder TableSession::seatHolder(std::int64_t seat) const
{
    if (seat < 0 || seat >= static_cast<std::int64_t>(players.size())) {
        return SeatHolder::none();
    }
    const auto& p = players[static_cast<std::size_t>(seat)];
    switch (p.kind.kind) {
    case Kind::Case::remote: return SeatHolder::guest(p.kind.peer);
    // A seat held for a person who dropped is nobody's to give until its hold ends: the
    // person comes back to it with their chips.
    case Kind::Case::bot: return p.place || seatIsHeld(seat) ? SeatHolder::none() : SeatHolder::bot();
    case Kind::Case::local: return SeatHolder::host();
    }
    return SeatHolder::none();
}

void TableSession::vacatedChanged(const std::map<std::int64_t, std::string>& before)
{
    // Stamps the time just for seats missing from the earlier map. If seat 2 is vacated at 100 s
    // and given another name at 130 s, its hold still counts from 100 s.
    for (const auto& [seat, name] : vacated) {
        if (!before.contains(seat)) {
            vacatedAt[seat] = scheduler_.now();
        }
    }
    if (onVacatedChange) {
        onVacatedChange();
    }
}

void TableSession::setVacated(std::int64_t seat, std::string name)
{
    const auto before = vacated;
    vacated[seat] = std::move(name);
    vacatedChanged(before);
}

void TableSession::clearVacated(std::int64_t seat)
{
    // Returns early so that onVacatedChange is not called when nothing changed.
    if (!vacated.contains(seat)) {
        return;
    }
    const auto before = vacated;
    vacated.erase(seat);
    vacatedChanged(before);
}

// The cap holds at every line, not only at the end of a hand: seats changing hands between
// hands (a guest leaving and greeting again in a loop) write lines too.
void TableSession::appendLog(std::string line)
{
    log.push_back(std::move(line));
    trimLog();
}

void TableSession::trimLog()
{
    if (log.size() > kLogLimit) {
        // Drops the oldest lines: with 203 in the log the first 3 go and 200 stay.
        log.erase(log.begin(), log.end() - static_cast<std::ptrdiff_t>(kLogLimit));
    }
}

} // namespace parlorix
