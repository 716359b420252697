/*
 * Manages who sits where: people take over bot seats, leave them to bots, watch, or return to a
 * seat by name; emotes and dealer tips are handled here as well. When a player leaves, a bot plays
 * on under the same name and vacated remembers whose seat it is; openSeats withholds it for a
 * while, and reclaimSeat gives it back. A change at the seat to act must not renew its clock, so
 * playerLeft stores the rest of the turn in leftTurn_ and takeOverTurn picks it up.
 */
#include "table/table_session.hpp"

#include "core/localizer.hpp"
#include "core/name_form.hpp"
#include "table/table_texts.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"

#include <algorithm>

namespace parlorix {

std::optional<std::int64_t> TableSession::seatOfPeer(const std::string& peer) const
{
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].kind.isPeer(peer)) {
            return static_cast<std::int64_t>(i);
        }
    }
    return std::nullopt;
}

// A sit-and-go seat needs chips and no finishing place. Elsewhere a broke bot's seat will do,
// because seatPlayer refills an empty stack.
std::vector<std::int64_t> TableSession::takeableBotSeats() const
{
    std::vector<std::int64_t> seats;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto& p = players[i];
        if (p.kind.isBot() && !p.place && (!mode.isSitAndGo() || p.stack >= 1)) {
            seats.push_back(static_cast<std::int64_t>(i));
        }
    }
    return seats;
}

// The hold only keeps others out. Once it has run out, the absent player can still use reclaimSeat
// until someone else sits down, since that method does not look at the time.
bool TableSession::seatIsHeld(std::int64_t seat) const
{
    if (!vacated.contains(seat)) {
        return false;
    }
    const auto it = vacatedAt.find(seat);
    return it != vacatedAt.end() && scheduler_.now() - it->second <= seconds(kSeatHoldSeconds);
}

std::vector<std::int64_t> TableSession::openSeats() const
{
    std::vector<std::int64_t> seats;
    for (const auto s : takeableBotSeats()) {
        if (!seatIsHeld(s)) {
            seats.push_back(s);
        }
    }
    return seats;
}

// Narrows the open seats by two preferences and draws one at random. Each filter runs only when at
// least one seat survives it, so the list is not empty at the draw.
std::optional<std::int64_t> TableSession::pickOpenSeat()
{
    auto seats = openSeats();
    if (seats.empty()) {
        return std::nullopt;
    }
    // Seats nobody has a claim to go first; a vacated one is given away only when there is no
    // other.
    if (std::any_of(seats.begin(), seats.end(), [&](std::int64_t s) { return !vacated.contains(s); })) {
        std::erase_if(seats, [&](std::int64_t s) { return vacated.contains(s); });
    }
    if (handRunning()) {
        auto playing = [&](std::int64_t s) {
            const auto& hs = hand->seats[static_cast<std::size_t>(s)];
            return hs.inHand && !hs.folded;
        };
        // Prefers seats that are out of the current hand, so the newcomer need not take over cards
        // in play. If 1, 3 and 5 are open and only 3 has folded, 3 is chosen.
        if (!std::all_of(seats.begin(), seats.end(), playing)) {
            std::erase_if(seats, playing);
        }
    }
    return seats[rng.nextBelow(seats.size())];
}

// Guests cut every seat name they are shown to kSeatNameCharacters: a numbered name fits.
static_assert(kSeatNameCharacters >= TableSession::kNameLimit + 2);

// Numbers a taken name from 2 upward: with "Sam" and "Sam 2" seated, the next becomes "Sam 3". The
// number is added after the cut to kNameLimit, so the result can be longer than that limit. The
// name of the seat about to be taken counts as taken too, because seatPlayer calls this before
// renaming it.
std::string TableSession::uniqueName(const std::string& name) const
{
    std::string base = cleanName(name, kNameLimit);
    if (base.empty()) {
        base = "Player";
    }
    // Look-alikes count as taken: a seat named like another one would pass for its player.
    std::vector<std::string> forms;
    forms.reserve(players.size());
    for (const auto& p : players) {
        forms.push_back(nameForm(p.name));
    }
    auto taken = [&](const std::string& n) { return std::find(forms.begin(), forms.end(), nameForm(n)) != forms.end(); };
    if (!taken(base)) {
        return base;
    }
    for (std::int64_t k = 2;; ++k) {
        std::string candidate = base + " " + std::to_string(k);
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

// Finds the seat by the form of the name, so spelling variants that nameForm treats as equal
// match. Returns false and changes nothing when no vacated seat matches, a person already sits
// there, or the peer has a seat.
bool TableSession::reclaimSeat(const std::string& name, const std::string& peer)
{
    const std::string form = nameForm(name);
    const auto found =
        std::find_if(vacated.begin(), vacated.end(), [&](const auto& kv) { return nameForm(kv.second) == form; });
    if (found == vacated.end()) {
        return false;
    }
    const std::int64_t seat = found->first;
    // The seat's own name, kept before the entry that holds it goes.
    const std::string heldName = found->second;
    auto& p = players[static_cast<std::size_t>(seat)];
    if (!p.kind.isBot() || seatOfPeer(peer)) {
        return false;
    }
    clearVacated(seat);
    // Copied before the kind is replaced, because takeOverTurn needs the style if the bot was in
    // the middle of its turn.
    const BotProfile computer = p.kind.profile;
    p.kind = Kind::remote(peer);
    appendLog(trf("%@ is back at the table.", {heldName}));
    coachCache.erase(seat);
    if (seatIsToAct(seat)) {
        takeOverTurn(seat, computer);
    } else {
        republish();
    }
    return true;
}

void TableSession::takeOverTurn(std::int64_t seat, std::optional<BotProfile> computer)
{
    // Whoever sits down in a seat that is to act gets what is left of that turn, never a fresh
    // clock: otherwise taking the seat as it comes to act and leaving before the deadline,
    // again and again, would hold the table up without end.
    std::optional<LeftTurn> running;
    // A live deadline means a person's clock is running. Failing that, leftTurn_ counts only if
    // its token is still current, which ties it to this very turn.
    if (turnDeadline) {
        running = LeftTurn{seat, turnToken, *turnDeadline, turnTotal};
    } else if (leftTurn_ && leftTurn_->seat == seat && leftTurn_->token == turnToken) {
        running = leftTurn_;
    }
    if (running) {
        task_.cancel();
        timeoutTask_.cancel();
        // advance starts a full clock and raises the token, so the saved deadline has to be put
        // back after it. If 12 seconds were left, the newcomer gets those 12.
        advance();
        resumeTurnClock(seat, running->deadline, running->total);
        return;
    }
    // The computer was deciding this turn: its decision stands unless the newcomer acts first.
    if (computer) {
        // The token stays as it is here, so the bot move already scheduled still matches, and this
        // record lets botAct accept it although the seat now belongs to a person.
        computerTurn_ = ComputerTurn{seat, turnToken, *computer};
    }
    republish();
}

void TableSession::seatPlayer(std::int64_t seat, const Person& person, const std::string& givenName)
{
    if (seat < 0 || seat >= static_cast<std::int64_t>(players.size())) {
        return;
    }
    // Nobody may hold two seats: a local person is refused while a local seat exists, a peer while
    // it sits anywhere.
    if (person.isLocal() ? localSeat().has_value() : seatOfPeer(*person.peer).has_value()) {
        return;
    }
    const std::string name = uniqueName(person.isLocal() ? services.settings->displayName() : givenName);
    if (person.peer) {
        std::erase(spectators, *person.peer);
    }
    auto& p = players[static_cast<std::size_t>(seat)];
    const std::optional<BotProfile> computer = p.kind.isBot() ? std::optional(p.kind.profile) : std::nullopt;
    // A remote player whose seat is taken over stays on as a spectator, listed once.
    if (p.kind.isRemote() && std::find(spectators.begin(), spectators.end(), p.kind.peer) == spectators.end()) {
        spectators.push_back(p.kind.peer);
    }
    if (person.isLocal()) {
        p.kind = Kind::local();
        setWatch(nullptr);
    } else {
        p.kind = Kind::remote(*person.peer);
    }
    const std::string previous = p.name;
    p.name = name;
    if (!mode.isSitAndGo() && p.stack == 0) {
        p.stack = kTopUp;
    }
    // The seat's time banks stay as they are: they belong to the seat for the whole game, so
    // sitting down again does not buy more time.
    clearVacated(seat);
    // Advice and the last action shown belonged to the previous occupant.
    coachCache.erase(seat);
    lastActions.erase(seat);
    appendLog(trf("%@ takes %@'s seat.", {name, previous}));
    if (seatIsToAct(seat)) {
        takeOverTurn(seat, computer);
    } else {
        republish();
    }
}

// A spectator is simply dropped. For a seated player a bot with a randomly drawn style takes over,
// and the seat keeps its name and chips.
void TableSession::playerLeft(const std::string& peer)
{
    desk.dropRequests(peer);
    if (std::find(spectators.begin(), spectators.end(), peer) != spectators.end()) {
        std::erase(spectators, peer);
        republish();
        return;
    }
    const auto seat = seatOfPeer(peer);
    if (!seat) {
        return;
    }
    auto roster = BotProfile::roster();
    rng.shuffle(roster);
    auto& p = players[static_cast<std::size_t>(*seat)];
    p.kind = Kind::bot(roster.front());
    setVacated(*seat, p.name);
    appendLog(trf("%@ left. A bot takes the seat.", {p.name}));
    coachCache.erase(*seat);
    if (seatIsToAct(*seat)) {
        // Copied first, because advance clears the deadline for a bot's turn. leftTurn_ is written
        // after it so that it carries the new token, the one takeOverTurn will compare.
        const auto deadline = turnDeadline;
        const std::int64_t total = turnTotal;
        timeoutTask_.cancel();
        turnDeadline.reset();
        advance();
        if (deadline) {
            leftTurn_ = LeftTurn{*seat, turnToken, *deadline, total};
        }
        return;
    }
    if (phase_.kind == Phase::Case::gameOver && !mode.isSitAndGo() && shouldKeepDealing()) {
        startHand();
        return;
    }
    republish();
}

void TableSession::addSpectator(const std::string& peer)
{
    if (std::find(spectators.begin(), spectators.end(), peer) != spectators.end() || seatOfPeer(peer)) {
        return;
    }
    spectators.push_back(peer);
    republish();
}

// Unknown codes are ignored, and a seat gets one emote a second: after one at 10.0, another at
// 10.6 is dropped without extending the wait, and one at 11.0 passes. The rising emoteSeq tells
// two equal emotes apart.
void TableSession::postEmote(std::int64_t seat, std::int64_t code)
{
    if (seat < 0 || seat >= static_cast<std::int64_t>(players.size())) {
        return;
    }
    const auto& all = Emote::all();
    if (std::none_of(all.begin(), all.end(), [&](const Emote& e) { return e.code == code; })) {
        return;
    }
    const TimePoint now = scheduler_.now();
    if (auto it = lastEmoteAt.find(seat); it != lastEmoteAt.end() && now - it->second < seconds(1)) {
        return;
    }
    lastEmoteAt[seat] = now;
    ++emoteSeq;
    lastEmote = EmoteInfo{emoteSeq, seat, code};
    republish();
}

bool TableSession::canTip(std::int64_t seat) const
{
    if (phase_.kind != Phase::Case::handOver || seat < 0 || seat >= static_cast<std::int64_t>(players.size())) {
        return false;
    }
    const auto& p = players[static_cast<std::size_t>(seat)];
    const auto it = tipAdjust.find(seat);
    const std::int64_t adjust = it == tipAdjust.end() ? 0 : it->second;
    return !p.kind.isBot() && 3 * level.big < p.stack - adjust;
}

// A tip is one big blind and comes straight off the stack. Only the local player's tips reach the
// progress store.
void TableSession::tipDealer(std::int64_t seat)
{
    if (!canTip(seat)) {
        return;
    }
    const std::int64_t amount = level.big;
    players[static_cast<std::size_t>(seat)].stack -= amount;
    tipAdjust[seat] += amount;
    ++tipSeq;
    lastTip = TipInfo{tipSeq, seat, amount};
    if (players[static_cast<std::size_t>(seat)].kind.isLocal()) {
        services.progress->recordTip();
    }
    republish();
}

// Bots react only to pots of at least six big blinds: with a big blind of 20, a pot of 119 is
// ignored and 120 is enough. There are at most two reactions, one from the first winner if it is a
// bot and one from a bot that did not win.
void TableSession::botReactions(const std::vector<std::int64_t>& winningSeats, std::int64_t pot)
{
    std::vector<std::int64_t> candidates;
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].kind.isBot() && (players[i].stack > 0 || !mode.isSitAndGo())) {
            candidates.push_back(static_cast<std::int64_t>(i));
        }
    }
    if (candidates.empty() || pot < 6 * level.big) {
        return;
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> reactions;
    static constexpr std::int64_t kWinnerCodes[] = {3, 5, 6, 10};
    static constexpr std::int64_t kOtherCodes[] = {2, 4, 8, 1};
    if (!winningSeats.empty() && players[static_cast<std::size_t>(winningSeats.front())].kind.isBot()) {
        if (rng.nextDouble(0, 1) < 0.5) {
            reactions.emplace_back(winningSeats.front(), kWinnerCodes[rng.nextBelow(4)]);
        }
    }
    if (rng.nextDouble(0, 1) < 0.35) {
        std::vector<std::int64_t> others;
        for (const auto c : candidates) {
            // Leaving out all winners also keeps the two reactions on different seats, so the
            // limit in postEmote does not swallow the second.
            if (std::find(winningSeats.begin(), winningSeats.end(), c) == winningSeats.end()) {
                others.push_back(c);
            }
        }
        if (!others.empty()) {
            const auto who = others[rng.nextBelow(others.size())];
            reactions.emplace_back(who, kOtherCodes[rng.nextBelow(4)]);
        }
    }
    std::weak_ptr<TableSession> w = weak();
    for (std::size_t k = 0; k < reactions.size(); ++k) {
        // The first reaction comes after 0.9 to 1.4 seconds and a second after 1.6 to 2.1, so
        // their order is fixed.
        const double delay = 0.9 + 0.7 * static_cast<double>(k) + rng.nextDoubleClosed(0, 0.5);
        const auto [seat, code] = reactions[k];
        // Cosmetic: held nowhere, never cancelled, and harmless once the table is gone.
        scheduler_.schedule(seconds(delay), [w, seat = seat, code = code] {
            if (auto s = w.lock()) {
                s->postEmote(seat, code);
            }
        });
    }
}

} // namespace parlorix
